#!/usr/bin/env python3
"""Draws the sea creatures, the submarine and the landmark pieces of the Creatures atlas as SVGs.

Run it from anywhere: `python3 art/creatures/generate.py` rewrites the SVGs next to this script.
Everything is seen from straight above with the head towards the top of the image. Tails are
separate frames whose joint is the top centre of the image, so a tail object at the joint can swing
them. Pictures the templates tint (jellyfish, sea butterflies, whirl) are white-based; the others
carry their own colours. Shapes are bold, with a dark outline, because the creatures are 30 to 60
pixels on screen.
"""

import os

SIZE = 128
HERE = os.path.dirname(os.path.abspath(__file__))
OUTLINE = "#2b2f36"


def svg(body):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
        f'viewBox="0 0 {SIZE} {SIZE}">\n{body}\n</svg>\n'
    )


def line_style(width=3, colour=OUTLINE):
    return f'stroke="{colour}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


FRAMES = {}

# Stingray: a broad rounded diamond, sandy with dark spots; eyes and spiracles near the front.
FRAMES["stingray_body"] = svg(f"""
<path d="M64 10 C92 18 120 46 122 64 C116 84 86 102 64 112 C42 102 12 84 6 64 C8 46 36 18 64 10 Z"
      fill="#a38b6d" {line_style()}/>
<path d="M64 22 C84 30 104 50 106 64 C100 78 80 92 64 98 C48 92 28 78 22 64 C24 50 44 30 64 22 Z"
      fill="#b89e7c"/>
<g fill="#6f5a44">
  <circle cx="40" cy="62" r="4"/><circle cx="88" cy="62" r="4"/><circle cx="52" cy="80" r="3.5"/>
  <circle cx="76" cy="80" r="3.5"/><circle cx="64" cy="90" r="3"/><circle cx="30" cy="72" r="3"/>
  <circle cx="98" cy="72" r="3"/><circle cx="64" cy="64" r="3"/>
</g>
<ellipse cx="55" cy="36" rx="4" ry="5" fill="#1d1f24"/><ellipse cx="73" cy="36" rx="4" ry="5" fill="#1d1f24"/>
<ellipse cx="55" cy="45" rx="2.5" ry="2" fill="#5a4837"/><ellipse cx="73" cy="45" rx="2.5" ry="2" fill="#5a4837"/>
<path d="M54 104 C58 114 70 114 74 104" fill="#8f785d" {line_style(2)}/>
""")

# Its whip tail: thin, tapering, with a barb a third of the way down.
FRAMES["stingray_tail"] = svg(f"""
<path d="M59 0 L69 0 C68 40 66 90 64.8 126 L63.2 126 C62 90 60 40 59 0 Z" fill="#8f785d" {line_style(2)}/>
<path d="M66 38 L74 50 L67 46 Z" fill="#e8dcc8" {line_style(1.5)}/>
""")

# Orca: black torpedo, grey saddle behind the dorsal fin, white eye patches at the sides, black
# paddle flippers.
FRAMES["orca_body"] = svg(f"""
<path d="M40 56 C24 62 14 76 12 88 C24 86 36 78 44 70 Z" fill="#15171b" {line_style(2.5)}/>
<path d="M88 56 C104 62 114 76 116 88 C104 86 92 78 84 70 Z" fill="#15171b" {line_style(2.5)}/>
<path d="M64 4 C82 6 90 28 90 56 C90 86 78 112 64 126 C50 112 38 86 38 56 C38 28 46 6 64 4 Z"
      fill="#15171b" {line_style(3, "#000000")}/>
<path d="M40 30 C42 20 46 16 50 16 C47 24 46 30 46 36 Z" fill="#f4f6f8"/>
<path d="M88 30 C86 20 82 16 78 16 C81 24 82 30 82 36 Z" fill="#f4f6f8"/>
<path d="M52 74 C56 68 72 68 76 74 C74 86 54 86 52 74 Z" fill="#8c939c"/>
<path d="M64 56 L64 82" {line_style(4, "#3a3f47")}/>
<path d="M44 64 C40 80 44 96 52 108 C48 92 46 80 48 66 Z" fill="#e9edf1" opacity="0.85"/>
<path d="M84 64 C88 80 84 96 76 108 C80 92 82 80 80 66 Z" fill="#e9edf1" opacity="0.85"/>
""")

# Orca flukes: a short tail stock that spreads into two broad lobes.
FRAMES["orca_tail"] = svg(f"""
<path d="M56 0 L72 0 C72 30 70 56 68 70 C86 80 108 96 118 116 C100 116 80 106 64 94
         C48 106 28 116 10 116 C20 96 42 80 60 70 C58 56 56 30 56 0 Z" fill="#15171b" {line_style(3, "#000000")}/>
<path d="M64 94 L64 80" {line_style(2, "#3a3f47")}/>
""")

# Humpback whale: long blue-grey body with knobs on the head and the long white-edged flippers.
FRAMES["whale_body"] = svg(f"""
<path d="M44 44 C24 52 8 72 4 96 C14 92 30 74 48 58 Z" fill="#e6ecf2" {line_style(2.5)}/>
<path d="M84 44 C104 52 120 72 124 96 C114 92 98 74 80 58 Z" fill="#e6ecf2" {line_style(2.5)}/>
<path d="M44 48 C30 58 18 74 12 90 C22 82 34 68 46 58 Z" fill="#566a80"/>
<path d="M84 48 C98 58 110 74 116 90 C106 82 94 68 82 58 Z" fill="#566a80"/>
<path d="M64 2 C80 4 86 24 86 48 C86 82 76 110 64 126 C52 110 42 82 42 48 C42 24 48 4 64 2 Z"
      fill="#4a5d73" {line_style(3)}/>
<g fill="#7d92a8">
  <circle cx="58" cy="14" r="2.5"/><circle cx="70" cy="14" r="2.5"/><circle cx="56" cy="24" r="2.5"/>
  <circle cx="72" cy="24" r="2.5"/><circle cx="64" cy="20" r="2.5"/><circle cx="60" cy="32" r="2"/>
  <circle cx="68" cy="32" r="2"/>
</g>
<ellipse cx="61" cy="40" rx="2" ry="3" fill="#20262e"/><ellipse cx="67" cy="40" rx="2" ry="3" fill="#20262e"/>
<path d="M64 88 L64 104" {line_style(3, "#3a4a5c")}/>
""")

# Whale flukes, dark above with pale trailing edges.
FRAMES["whale_tail"] = svg(f"""
<path d="M56 0 L72 0 C72 34 70 58 68 70 C88 76 112 92 124 114 C112 118 92 112 78 104 L64 96
         L50 104 C36 112 16 118 4 114 C16 92 40 76 60 70 C58 58 56 34 56 0 Z" fill="#4a5d73" {line_style(3)}/>
<path d="M78 104 C92 112 112 118 124 114 C112 110 96 106 84 100 Z" fill="#e6ecf2"/>
<path d="M50 104 C36 112 16 118 4 114 C16 110 32 106 44 100 Z" fill="#e6ecf2"/>
""")

# Sea turtle: patterned green shell, head in front, four flippers.
FRAMES["turtle"] = svg(f"""
<path d="M44 46 C28 36 12 34 4 40 C12 50 28 58 44 60 Z" fill="#6f8f4e" {line_style(2.5)}/>
<path d="M84 46 C100 36 116 34 124 40 C116 50 100 58 84 60 Z" fill="#6f8f4e" {line_style(2.5)}/>
<path d="M46 90 C36 96 30 106 30 114 C40 110 48 102 52 96 Z" fill="#6f8f4e" {line_style(2.5)}/>
<path d="M82 90 C92 96 98 106 98 114 C88 110 80 102 76 96 Z" fill="#6f8f4e" {line_style(2.5)}/>
<ellipse cx="64" cy="22" rx="11" ry="14" fill="#7f9f5c" {line_style(2.5)}/>
<circle cx="58" cy="18" r="2.5" fill="#1d1f24"/><circle cx="70" cy="18" r="2.5" fill="#1d1f24"/>
<ellipse cx="64" cy="68" rx="32" ry="38" fill="#7a5c32" {line_style(3)}/>
<g fill="#a07a42" stroke="#5a4222" stroke-width="2" stroke-linejoin="round">
  <path d="M64 44 L76 52 L76 66 L64 74 L52 66 L52 52 Z"/>
  <path d="M64 74 L76 82 L74 96 L64 102 L54 96 L52 82 Z"/>
  <path d="M52 52 L40 46 L34 58 L38 70 L52 66 Z"/>
  <path d="M76 52 L88 46 L94 58 L90 70 L76 66 Z"/>
  <path d="M52 66 L38 70 L40 86 L52 82 Z"/>
  <path d="M76 66 L90 70 L88 86 L76 82 Z"/>
</g>
<path d="M60 104 L64 114 L68 104 Z" fill="#6f8f4e" {line_style(2)}/>
""")

# Mobula ray: swept delta wings, dark blue-grey back with pale edges, two head fins, thin tail.
FRAMES["mobula"] = svg(f"""
<path d="M64 112 L64 126" {line_style(3, "#2f3a48")}/>
<path d="M64 24 C76 26 84 40 92 50 C104 60 116 64 124 70 C110 80 90 82 76 86 C72 96 68 104 64 112
         C60 104 56 96 52 86 C38 82 18 80 4 70 C12 64 24 60 36 50 C44 40 52 26 64 24 Z"
      fill="#3d4b5e" {line_style(3)}/>
<path d="M92 50 C104 60 116 64 124 70 C112 74 100 74 90 72 Z" fill="#dfe6ee" opacity="0.9"/>
<path d="M36 50 C24 60 12 64 4 70 C16 74 28 74 38 72 Z" fill="#dfe6ee" opacity="0.9"/>
<path d="M56 26 C52 18 52 10 56 6 C58 14 60 20 60 25 Z" fill="#3d4b5e" {line_style(2)}/>
<path d="M72 26 C76 18 76 10 72 6 C70 14 68 20 68 25 Z" fill="#3d4b5e" {line_style(2)}/>
<ellipse cx="56" cy="34" rx="2" ry="2.5" fill="#11151a"/><ellipse cx="72" cy="34" rx="2" ry="2.5" fill="#11151a"/>
""")

# Sea butterfly: a small body with two broad rounded wing lobes, white-based for tinting.
FRAMES["butterfly"] = svg(f"""
<path d="M60 56 C44 24 12 20 8 44 C6 66 34 78 60 70 Z" fill="#f4f4f4" {line_style(3)}/>
<path d="M68 56 C84 24 116 20 120 44 C122 66 94 78 68 70 Z" fill="#f4f4f4" {line_style(3)}/>
<path d="M60 74 C40 80 28 96 34 108 C46 112 58 96 62 80 Z" fill="#e2e2e2" {line_style(3)}/>
<path d="M68 74 C88 80 100 96 94 108 C82 112 70 96 66 80 Z" fill="#e2e2e2" {line_style(3)}/>
<g fill="none" stroke="#9c9c9c" stroke-width="2" stroke-linecap="round">
  <path d="M58 60 C44 46 30 40 18 42"/><path d="M58 64 C44 62 30 64 20 60"/>
  <path d="M70 60 C84 46 98 40 110 42"/><path d="M70 64 C84 62 98 64 108 60"/>
</g>
<circle cx="30" cy="46" r="6" fill="#b5b5b5"/><circle cx="98" cy="46" r="6" fill="#b5b5b5"/>
<ellipse cx="64" cy="66" rx="6" ry="22" fill="#5a5a5a" {line_style(2)}/>
<path d="M61 46 C58 36 54 30 50 28 M67 46 C70 36 74 30 78 28" fill="none" {line_style(2)}/>
""")

# Moon jelly from above: a translucent bell, the four-leaf pattern and a frilled rim; white-based.
FRAMES["jelly_bell"] = svg(f"""
<circle cx="64" cy="64" r="56" fill="#ffffff" fill-opacity="0.55" {line_style(3, "#9aa3ad")}/>
<circle cx="64" cy="64" r="44" fill="#ffffff" fill-opacity="0.5"/>
<g fill="#d9d9d9" stroke="#8e8e8e" stroke-width="2.5">
  <ellipse cx="64" cy="46" rx="9" ry="13"/><ellipse cx="64" cy="82" rx="9" ry="13"/>
  <ellipse cx="46" cy="64" rx="13" ry="9"/><ellipse cx="82" cy="64" rx="13" ry="9"/>
</g>
<g stroke="#b8bec5" stroke-width="1.5">
  <path d="M64 8 L64 26 M64 102 L64 120 M8 64 L26 64 M102 64 L120 64"/>
  <path d="M24 24 L37 37 M104 24 L91 37 M24 104 L37 91 M104 104 L91 91"/>
</g>
<circle cx="64" cy="64" r="56" fill="none" stroke="#ffffff" stroke-width="4" stroke-dasharray="4 5"/>
""")

# The jelly's trailing tentacles, hanging from the top centre.
FRAMES["jelly_tentacles"] = svg(f"""
<g fill="none" stroke="#f2f2f2" stroke-opacity="0.85" stroke-width="4" stroke-linecap="round">
  <path d="M52 0 C44 20 58 36 50 56 C42 76 54 92 48 120"/>
  <path d="M76 0 C84 20 70 36 78 56 C86 76 74 92 80 120"/>
</g>
<g fill="none" stroke="#ffffff" stroke-opacity="0.9" stroke-width="7" stroke-linecap="round">
  <path d="M60 0 C66 22 56 40 64 60 C70 78 60 92 64 108"/>
  <path d="M68 0 C62 20 72 38 66 58"/>
</g>
<g fill="none" stroke="#9aa3ad" stroke-opacity="0.7" stroke-width="1.5">
  <path d="M60 0 C66 22 56 40 64 60 C70 78 60 92 64 108"/>
</g>
""")

# A small research submarine: yellow hull, conning tower, propeller guard, dark portholes.
FRAMES["submarine"] = svg(f"""
<path d="M40 104 L88 104 L84 118 L44 118 Z" fill="#4b5058" {line_style(2.5)}/>
<path d="M30 84 L44 92 L44 100 L28 100 Z" fill="#c99a1d" {line_style(2.5)}/>
<path d="M98 84 L84 92 L84 100 L100 100 Z" fill="#c99a1d" {line_style(2.5)}/>
<path d="M64 6 C82 6 90 26 90 52 L90 84 C90 98 80 108 64 108 C48 108 38 98 38 84 L38 52 C38 26 46 6 64 6 Z"
      fill="#f2c230" {line_style(3)}/>
<rect x="52" y="36" width="24" height="40" rx="10" fill="#d9a823" {line_style(2.5)}/>
<circle cx="64" cy="20" r="6" fill="#2e5f86" {line_style(2)}/>
<circle cx="64" cy="90" r="4" fill="#2e5f86" {line_style(2)}/>
<path d="M64 76 L64 84" {line_style(2)}/>
""")

# Atlantis: the ring city seen from above, three rings of land with canals and the temple hill.
FRAMES["atlantis_rings"] = svg(f"""
<circle cx="64" cy="64" r="60" fill="#d9c9a3" {line_style(3, "#6d5f44")}/>
<circle cx="64" cy="64" r="50" fill="#3f8fa8" stroke="#2c6f86" stroke-width="2"/>
<circle cx="64" cy="64" r="42" fill="#e6d8b5" {line_style(2.5, "#6d5f44")}/>
<circle cx="64" cy="64" r="32" fill="#3f8fa8" stroke="#2c6f86" stroke-width="2"/>
<circle cx="64" cy="64" r="24" fill="#efe3c4" {line_style(2.5, "#6d5f44")}/>
<path d="M64 2 L64 40" stroke="#3f8fa8" stroke-width="8"/>
<path d="M64 88 L64 126" stroke="#3f8fa8" stroke-width="8"/>
<g fill="#b8a57c">
  <rect x="22" y="60" width="6" height="8"/><rect x="100" y="60" width="6" height="8"/>
  <rect x="34" y="34" width="6" height="6"/><rect x="88" y="34" width="6" height="6"/>
  <rect x="34" y="88" width="6" height="6"/><rect x="88" y="88" width="6" height="6"/>
</g>
<rect x="54" y="54" width="20" height="20" fill="#f6efd9" {line_style(2.5, "#6d5f44")}/>
<path d="M54 54 L74 74 M74 54 L54 74" {line_style(1.5, "#a08c63")}/>
<circle cx="64" cy="64" r="4" fill="#e0b84a" {line_style(1.5, "#6d5f44")}/>
""")

# A fallen temple: a roof with its ridge, a ring of column tops and a broken corner.
FRAMES["atlantis_temple"] = svg(f"""
<rect x="18" y="24" width="92" height="80" fill="#cfc3a6" {line_style(3, "#6d5f44")}/>
<path d="M26 34 L102 34 L102 94 L26 94 Z" fill="#e8dfc8" {line_style(2, "#8a7b5c")}/>
<path d="M26 34 L64 64 L102 34 M26 94 L64 64 L102 94" fill="none" {line_style(2, "#8a7b5c")}/>
<g fill="#f4eedd" stroke="#6d5f44" stroke-width="2">
  <circle cx="24" cy="30" r="5"/><circle cx="44" cy="30" r="5"/><circle cx="64" cy="30" r="5"/>
  <circle cx="84" cy="30" r="5"/><circle cx="24" cy="98" r="5"/><circle cx="44" cy="98" r="5"/>
  <circle cx="64" cy="98" r="5"/><circle cx="84" cy="98" r="5"/><circle cx="104" cy="98" r="5"/>
  <circle cx="24" cy="52" r="5"/><circle cx="24" cy="76" r="5"/><circle cx="104" cy="76" r="5"/>
</g>
<path d="M92 14 L118 14 L118 44 L104 36 Z" fill="#a89a7a" {line_style(2, "#6d5f44")}/>
<path d="M40 60 C48 54 54 60 50 68" fill="none" stroke="#6f9a5a" stroke-width="3"/>
""")

# A domed hall with a green patina.
FRAMES["atlantis_dome"] = svg(f"""
<circle cx="64" cy="64" r="54" fill="#cfc3a6" {line_style(3, "#6d5f44")}/>
<circle cx="64" cy="64" r="42" fill="#6fa08c" {line_style(2.5, "#3f6b5a")}/>
<g fill="none" stroke="#4f8572" stroke-width="2">
  <circle cx="64" cy="64" r="30"/><circle cx="64" cy="64" r="18"/>
  <path d="M64 22 L64 106 M22 64 L106 64 M34 34 L94 94 M94 34 L34 94"/>
</g>
<circle cx="64" cy="64" r="8" fill="#e0b84a" {line_style(2, "#6d5f44")}/>
""")

# A circle of standing and fallen columns.
FRAMES["atlantis_columns"] = svg(f"""
<circle cx="64" cy="64" r="44" fill="#b9ad90" fill-opacity="0.6" stroke="#8a7b5c" stroke-width="2"/>
<g fill="#f4eedd" stroke="#6d5f44" stroke-width="2.5">
  <circle cx="64" cy="18" r="8"/><circle cx="97" cy="31" r="8"/><circle cx="110" cy="64" r="8"/>
  <circle cx="31" cy="97" r="8"/><circle cx="18" cy="64" r="8"/><circle cx="31" cy="31" r="8"/>
</g>
<rect x="74" y="86" width="34" height="12" rx="5" transform="rotate(30 91 92)" fill="#e8dfc8"
      stroke="#6d5f44" stroke-width="2.5"/>
<rect x="50" y="58" width="28" height="12" rx="5" transform="rotate(-20 64 64)" fill="#e8dfc8"
      stroke="#6d5f44" stroke-width="2.5"/>
""")

# A marker buoy from above: red and white quarters around a lamp.
FRAMES["buoy"] = svg(f"""
<circle cx="64" cy="64" r="50" fill="#f4f4f4" {line_style(4)}/>
<path d="M64 64 L64 14 A50 50 0 0 1 114 64 Z" fill="#d63a2f"/>
<path d="M64 64 L64 114 A50 50 0 0 1 14 64 Z" fill="#d63a2f"/>
<circle cx="64" cy="64" r="50" fill="none" {line_style(4)}/>
<circle cx="64" cy="64" r="16" fill="#ffe27a" {line_style(3)}/>
<circle cx="64" cy="64" r="6" fill="#fff7d1"/>
""")

# A whirl: a white spiral that the template tints with the sea's colour.
FRAMES["whirl"] = svg(f"""
<circle cx="64" cy="64" r="60" fill="#ffffff" fill-opacity="0.18"/>
<g fill="none" stroke="#ffffff" stroke-linecap="round">
  <path d="M64 64 C64 56 74 54 78 62 C84 74 70 86 58 82 C40 76 40 50 56 42 C76 32 98 48 96 70
           C94 96 64 108 44 96 C20 82 18 48 38 30 C58 12 94 16 110 40" stroke-width="7" stroke-opacity="0.9"/>
  <path d="M64 64 C64 56 74 54 78 62 C84 74 70 86 58 82 C40 76 40 50 56 42 C76 32 98 48 96 70
           C94 96 64 108 44 96 C20 82 18 48 38 30 C58 12 94 16 110 40" stroke="#cfd8e0" stroke-width="2.5"/>
</g>
""")


def main():
    for name, text in FRAMES.items():
        with open(os.path.join(HERE, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(text.lstrip("\n"))
    with open(os.path.join(HERE, "frames.txt"), "w", encoding="utf-8") as f:
        f.write("# Every frame of the Creatures atlas, one per line (written by generate.py).\n")
        for name in FRAMES:
            f.write(name + "\n")


if __name__ == "__main__":
    main()
