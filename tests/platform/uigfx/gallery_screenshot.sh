#!/bin/sh
# Usage: gallery_screenshot.sh SHARK
# Frame 5 of the UI gallery at 540x960 off-screen: the PNG must have that size and show more than the
# background (the UI reached the frame). Exit 77 when this machine cannot draw off-screen at all.
shark="$1"
# Mesa's driver frees a few blocks only when it is unloaded, after which a leak report cannot name it.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT

SDL_VIDEODRIVER=offscreen "$shark" --scene ui_gallery --screenshot "$d/gallery.png" --frames 5 --window 540x960 \
  --profile "$d/profile" >"$d/log" 2>&1
rc=$?
if [ $rc -eq 3 ]; then
  echo "no off-screen OpenGL here:"; cat "$d/log"; exit 77
fi
[ $rc -eq 0 ] || { echo "shark exited with $rc"; cat "$d/log"; exit 1; }
[ -f "$d/gallery.png" ] || { echo "no screenshot written"; exit 1; }
if grep -q "^error:.*\(ui_gallery\|\[ui\]\)" "$d/log"; then
  echo "the gallery scene did not load cleanly:"; cat "$d/log"; exit 1
fi

set -- $(od -An -tu1 -j16 -N8 "$d/gallery.png")
w=$(( ($1 << 24) | ($2 << 16) | ($3 << 8) | $4 ))
h=$(( ($5 << 24) | ($6 << 16) | ($7 << 8) | $8 ))
[ "$w" -eq 540 ] && [ "$h" -eq 960 ] || { echo "screenshot is ${w}x${h}, expected 540x960"; exit 1; }
# An empty scene's frame at this size compresses to about 22 kB, the gallery's panels and labels to
# about 90 kB: a file far below that means the UI did not reach the frame.
size=$(wc -c <"$d/gallery.png")
[ "$size" -gt 50000 ] || { echo "screenshot is only $size bytes: no UI drawn?"; cat "$d/log"; exit 1; }
echo "gallery: 540x960, $size bytes"
exit 0
