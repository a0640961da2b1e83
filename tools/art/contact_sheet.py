#!/usr/bin/env python3
"""Renders a contact sheet of the art for a look by eye: every skin assembled from its parts (as the
templates place them, tail under body under jaw), optionally with the jaw and tail swung, and every
floor piece and effect sprite on a sea-coloured ground.

    python3 tools/art/contact_sheet.py /tmp/art_contact.png [--swing DEG] [--only sharks|env|fx]

Needs rsvg-convert (Debian's librsvg2-bin); writes an SVG of <image> tiles next to the PNG and
rasterises it.
"""

import base64
import json
import os
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def tile_image(href, x, y, w, h, rotate=None):
    # inline the picture: rsvg-convert will not read files outside the sheet's own folder
    with open(href, "rb") as fh:
        href = "data:image/svg+xml;base64," + base64.b64encode(fh.read()).decode()
    t = f' transform="rotate({rotate[0]} {rotate[1]} {rotate[2]})"' if rotate else ""
    return f'<image href="{href}" x="{x:.3f}" y="{y:.3f}" width="{w:.3f}" height="{h:.3f}"{t}/>'


def shark_tiles(cell, cols, swing):
    parts = json.load(open(os.path.join(ROOT, "art/sharks/parts.json")))
    names = [n for n in parts if not n.startswith("_")]
    out = []
    span = 7.0  # model units shown per cell
    k = cell / span
    for i, name in enumerate(names):
        p = parts[name]
        ox, oy = (i % cols) * cell + cell / 2, (i // cols) * cell + cell * 0.45
        out.append(f'<text x="{(i % cols) * cell + 6}" y="{(i // cols) * cell + 16}" font-size="13" '
                   f'font-family="sans-serif" fill="#ffffff">{name}</text>')
        for part, sign in (("tail", 1), ("body", 0), ("jaw", -1)):
            f = p[part]
            cx, cy = f["centre"]
            e = f["edge"]
            x = ox + (cx - e / 2) * k
            y = oy - (cy + e / 2) * k
            rot = None
            if sign and swing:
                piv = p["pivot"] if part == "tail" else p["hinge"]
                rot = (swing * sign, ox + piv[0] * k, oy - piv[1] * k)
            out.append(tile_image(os.path.join(ROOT, "art/sharks", f["frame"] + ".svg"), x, y, e * k, e * k, rot))
    return out, (len(names) + cols - 1) // cols


def frame_tiles(folder, cell, cols, y0):
    frames = [l.strip() for l in open(os.path.join(ROOT, folder, "frames.txt")) if l.strip() and l[0] != "#"]
    out = []
    for i, name in enumerate(frames):
        x, y = (i % cols) * cell, y0 + (i // cols) * cell
        out.append(tile_image(os.path.join(ROOT, folder, name + ".svg"), x + 4, y + 18, cell - 8, cell - 22))
        out.append(f'<text x="{x + 6}" y="{y + 14}" font-size="12" font-family="sans-serif" fill="#ffffff">{name}</text>')
    return out, (len(frames) + cols - 1) // cols


def main():
    args = sys.argv[1:]
    png = args[0] if args else "/tmp/art_contact.png"
    swing = float(args[args.index("--swing") + 1]) if "--swing" in args else 0.0
    only = args[args.index("--only") + 1] if "--only" in args else None
    cols, cell = 6, 200
    if "--cell" in args:
        cell = int(args[args.index("--cell") + 1])
        cols = max(1, 1200 // cell)
    items, y = [], 0
    if only in (None, "sharks"):
        tiles, rows = shark_tiles(cell, cols, swing)
        items += tiles
        y += rows * cell
    for folder, bg in (("art/env", "#24506e"), ("art/fx", "#3a8fc4")):
        if only not in (None, folder.split("/")[1]) or not os.path.exists(os.path.join(ROOT, folder, "frames.txt")):
            continue
        tiles, rows = frame_tiles(folder, 150, 8, y)
        items.append(f'<rect x="0" y="{y}" width="{cols * cell}" height="{rows * 150}" fill="{bg}"/>')
        items += tiles
        y += rows * 150
    width = max(cols * cell, 8 * 150)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{y}">'
           f'<rect width="100%" height="100%" fill="#3d8fd0"/>' + "".join(items) + "</svg>")
    src = os.path.splitext(png)[0] + ".svg"
    open(src, "w").write(svg)
    subprocess.run(["rsvg-convert", "-o", png, src], check=True)
    print(png)


if __name__ == "__main__":
    main()
