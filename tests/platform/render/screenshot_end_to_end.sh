#!/bin/sh
# Usage: screenshot_end_to_end.sh SHARK
# Writes frame 5 of the render sandbox at 320x480 off-screen and checks the PNG's size; under Xvfb the
# same frame must give the same file. Exit 77 when this machine cannot draw off-screen at all.
shark="$1"
# Mesa's driver frees a few blocks only when it is unloaded, after which a leak report cannot name it;
# leaks of our own drawing code are checked by gfx_tests on the recording back-end.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT

SDL_VIDEODRIVER=offscreen "$shark" --screenshot "$d/offscreen.png" --frames 5 --window 320x480 --sandbox \
  --profile "$d/profile" >"$d/log" 2>&1
rc=$?
if [ $rc -eq 3 ]; then
  echo "no off-screen OpenGL here:"; cat "$d/log"; exit 77
fi
[ $rc -eq 0 ] || { echo "shark exited with $rc"; cat "$d/log"; exit 1; }
[ -f "$d/offscreen.png" ] || { echo "no screenshot written"; exit 1; }

# PNG: 8-byte signature, then the IHDR chunk whose data starts with width and height (big-endian).
set -- $(od -An -tu1 -j16 -N8 "$d/offscreen.png")
w=$(( ($1 << 24) | ($2 << 16) | ($3 << 8) | $4 ))
h=$(( ($5 << 24) | ($6 << 16) | ($7 << 8) | $8 ))
[ "$w" -eq 320 ] && [ "$h" -eq 480 ] || { echo "screenshot is ${w}x${h}, expected 320x480"; exit 1; }
echo "off-screen: 320x480 written"

if command -v xvfb-run >/dev/null 2>&1; then
  env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1024x768x24" "$shark" --screenshot "$d/xvfb.png" --frames 5 \
    --window 320x480 --sandbox --profile "$d/profile" >"$d/xlog" 2>&1
  rc=$?
  [ $rc -eq 0 ] || { echo "under Xvfb shark exited with $rc"; cat "$d/xlog"; exit 1; }
  cmp -s "$d/offscreen.png" "$d/xvfb.png" || { echo "Xvfb and off-screen frames differ"; exit 1; }
  echo "xvfb: same pixels"
fi
exit 0
