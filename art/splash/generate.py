#!/usr/bin/env python3
"""Draws the splash picture as splash.svg (512 x 512 units) and writes frames.txt.

Run `python3 art/splash/generate.py` after changing it and commit the SVG with it; `shark_pack_atlas(Splash
splash ...)` packs it into resources/Atlas/Splash. The picture is the one the player sees while the game
starts: the player's grey shark bursting out of a round patch of sunlit sea after a school of fish. It
uses the outline ink and the grey-blue shark of the UI atlas, so the splash and the game look alike.
"""
import math
import os

OUT = os.path.dirname(os.path.abspath(__file__))
S = 512
INK = "#1d2b3a"
CX, CY, R = 256, 256, 206  # the round patch of sea


def f(x):
    return f"{x:.2f}".rstrip("0").rstrip(".")


def path(d, fill, stroke=INK, width=6, extra=""):
    return (f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{f(width)}" stroke-linejoin="round" '
            f'stroke-linecap="round" {extra}/>')


def circle(cx, cy, r, fill, stroke=INK, width=6, extra=""):
    return (f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}" stroke="{stroke}" '
            f'stroke-width="{f(width)}" {extra}/>')


def fish(cx, cy, size, body, fin, angle=0.0, flip=False):
    """A small round fish nose to the right (to the left when flipped), `size` long."""
    s = size / 64.0
    sx = -s if flip else s
    g = [f'<g transform="translate({f(cx)} {f(cy)}) rotate({f(angle)}) scale({f(sx)} {f(s)})">']
    g.append(path("M -18 0 L -34 -14 L -29 0 L -34 14 Z", fin, INK, 4 / s))
    g.append(path("M 30 0 C 22 -20, -8 -20, -20 0 C -8 20, 22 20, 30 0 Z", body, INK, 4.5 / s))
    g.append(path("M -2 -15 Q 4 -26 14 -13", fin, INK, 3.5 / s))
    g.append(path("M 4 -4 Q 0 3 6 10", "none", INK, 3 / s))
    g.append(circle(17, -4, 4.6, "#ffffff", INK, 2.5 / s))
    g.append(circle(18.2, -4, 2.2, INK, "none", 0))
    g.append("</g>")
    return "".join(g)


def bubble(cx, cy, r):
    return (circle(cx, cy, r, "#ffffff", "#ffffff", max(1.5, r * 0.22), 'fill-opacity="0.18" stroke-opacity="0.85"')
            + circle(cx - r * 0.35, cy - r * 0.35, r * 0.22, "#ffffff", "none", 0))


def sea():
    """The round patch of sea: sunlit water, rays, the sandy floor with weed and coral, all inside a disc."""
    out = ['<defs>',
           f'<clipPath id="disc"><circle cx="{CX}" cy="{CY}" r="{R}"/></clipPath>',
           '<linearGradient id="water" x1="0" y1="0" x2="0" y2="1">'
           '<stop offset="0" stop-color="#7fe3f0"/><stop offset="0.45" stop-color="#2fa6d4"/>'
           '<stop offset="1" stop-color="#145a92"/></linearGradient>',
           '<linearGradient id="ray" x1="0" y1="0" x2="0" y2="1">'
           '<stop offset="0" stop-color="#ffffff" stop-opacity="0.55"/>'
           '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>',
           '<linearGradient id="sand" x1="0" y1="0" x2="0" y2="1">'
           '<stop offset="0" stop-color="#f7dc96"/><stop offset="1" stop-color="#d9a95a"/></linearGradient>',
           '</defs>']
    out.append(circle(CX, CY + 8, R + 10, "#0b2740", "none", 0, 'fill-opacity="0.35"'))  # soft drop shadow
    out.append(f'<g clip-path="url(#disc)">')
    out.append(f'<rect x="0" y="0" width="{S}" height="{S}" fill="url(#water)"/>')
    for x0, w, tilt in ((120, 34, 70), (190, 22, 60), (262, 40, 50), (348, 26, 40)):
        out.append(f'<path d="M {x0} 40 L {x0 + w} 40 L {x0 + w + tilt} 430 L {x0 + tilt - w} 430 Z" '
                   'fill="url(#ray)"/>')
    # the far dune, then the near one
    out.append(path("M 40 392 C 110 356, 170 372, 236 384 C 300 396, 380 352, 480 372 L 480 480 L 40 480 Z",
                    "#e3bd72", "none", 0, 'fill-opacity="0.8"'))
    # sea weed, swaying
    for x, h, lean in ((92, 118, -14), (112, 84, 12), (404, 128, 16), (426, 92, -10), (384, 70, 8)):
        out.append(path(f"M {x} 440 C {x + lean} {440 - h * 0.35}, {x - lean} {440 - h * 0.65}, {x + lean * 0.5} {440 - h}",
                        "none", "#2f9e44", 14))
        out.append(path(f"M {x} 440 C {x + lean} {440 - h * 0.35}, {x - lean} {440 - h * 0.65}, {x + lean * 0.5} {440 - h}",
                        "none", "#69db7c", 5))
    # coral: a trunk and its branches, drawn twice for the ink outline
    for x, h in ((148, 1.0), (392, 0.7)):
        d = (f"M {x} 440 L {x} {440 - 44 * h} M {x} {440 - 24 * h} Q {x - 20 * h} {440 - 30 * h} {x - 22 * h} {440 - 58 * h} "
             f"M {x} {440 - 36 * h} Q {x + 20 * h} {440 - 44 * h} {x + 20 * h} {440 - 70 * h} "
             f"M {x + 12 * h} {440 - 44 * h} Q {x + 30 * h} {440 - 46 * h} {x + 34 * h} {440 - 58 * h} "
             f"M {x} {440 - 44 * h} L {x + 2 * h} {440 - 64 * h}")
        out.append(path(d, "none", INK, 15 * h))
        out.append(path(d, "none", "#ff6b8a", 8 * h))
    out.append(path("M 40 420 C 120 396, 200 404, 262 416 C 330 428, 400 400, 480 410 L 480 480 L 40 480 Z",
                    "url(#sand)", INK, 6))
    for x, y in ((196, 428), (228, 440), (322, 432), (350, 446), (120, 444)):
        out.append(circle(x, y, 3.2, "#c48f3e", "none", 0))
    # a starfish on the sand
    pts = []
    for i in range(10):
        r = 17 if i % 2 == 0 else 7.5
        a = math.radians(-90 + i * 36 + 8)
        pts.append((300 + r * math.cos(a), 440 + r * math.sin(a)))
    out.append(path("M " + " L ".join(f"{f(x)} {f(y)}" for x, y in pts) + " Z", "#ff922b", INK, 4))
    out.append("</g>")
    # the rim: a pale ring inside an ink ring
    out.append(circle(CX, CY, R - 7, "none", "#c5f6fa", 8, 'stroke-opacity="0.8"'))
    out.append(circle(CX, CY, R, "none", INK, 10))
    return "".join(out)


def shark():
    """The player's shark, mouth open, swimming up and to the right out of the disc."""
    body, belly, fins = "#7d98b3", "#eef3f8", "#5f7b96"
    g = ['<g transform="translate(232 290) rotate(-16) scale(3.0) translate(-64 -62)">']
    # tail (upper and lower lobes)
    g.append(path("M 30 60 C 22 50, 12 38, 2 28 C 8 42, 12 54, 16 64 Z", fins, INK, 2))
    g.append(path("M 26 68 C 18 74, 12 82, 6 94 C 16 88, 26 80, 34 72 Z", fins, INK, 2))
    # dorsal fin
    g.append(path("M 54 48 Q 52 34 44 22 Q 64 32 76 46 Z", fins, INK, 2))
    # the open mouth behind the jaws
    g.append(path("M 123 64 L 96 72 L 119 82 Z", "#9b2c3a", INK, 1.8))
    g.append(path("M 118 74 L 106 73 L 116 79 Z", "#e8596e", "none", 0))
    # body: nose, back, belly, the dropped lower jaw, the mouth's corner, the upper lip
    g.append(path("M 124 60 C 112 44, 86 40, 62 44 C 44 47, 32 54, 24 60 L 24 68 C 40 80, 66 88, 90 86 "
                  "C 104 85, 113 84, 119 81 L 97 72 L 123 65 Z", body, INK, 2.2))
    g.append(path("M 116 82 C 96 88, 64 86, 34 70 C 60 80, 88 82, 100 77 Z", belly, "none", 0))
    # teeth: along the upper lip pointing down, along the lower jaw pointing up
    for i in range(4):
        x, y = 119 - i * 5.4, 65.6 + i * 1.55
        g.append(path(f"M {f(x - 2)} {f(y + 0.2)} L {f(x - 0.4)} {f(y + 4.4)} L {f(x + 1.6)} {f(y - 0.8)} Z",
                      "#ffffff", INK, 0.8))
    for i in range(3):
        x, y = 114 - i * 5.4, 79.6 - i * 2.2
        g.append(path(f"M {f(x - 2)} {f(y + 0.6)} L {f(x - 0.2)} {f(y - 3.8)} L {f(x + 1.8)} {f(y + 1)} Z",
                      "#ffffff", INK, 0.8))
    # pectoral fin
    g.append(path("M 74 80 Q 66 94 56 104 Q 82 98 90 82 Z", fins, INK, 2))
    # gills
    g.append(path("M 80 56 Q 78 63 80 70 M 85 56 Q 83 63 85 70 M 90 57 Q 88 63 90 69", "none", INK, 1.3))
    # eye: white, pupil looking ahead at the fish, spark
    g.append(circle(103, 55, 4.6, "#ffffff", INK, 1.5))
    g.append(circle(104.6, 54.8, 2.6, INK, "none", 0))
    g.append(circle(105.4, 53.8, 0.9, "#ffffff", "none", 0))
    g.append(path("M 97 48.5 Q 103 45.5 109 48", "none", INK, 1.5))
    g.append("</g>")
    return "".join(g)


def picture():
    out = [sea()]
    for x, y, r in ((74, 236, 9), (88, 204, 6), (80, 180, 4), (470, 300, 7), (456, 330, 4.5), (300, 110, 5),
                    (318, 84, 3.5)):
        out.append(bubble(x, y, r))
    out.append(shark())
    # the school it is after, fleeing to the right ahead of its nose
    for x, y, size, a in ((436, 196, 56, -14), (466, 246, 46, -4), (426, 140, 42, -20), (380, 112, 34, -24)):
        out.append(fish(x, y, size, "#ffd43b", "#f08c00", a))
    out.append(fish(344, 392, 34, "#74c0fc", "#1c7ed6", 6, flip=True))
    out.append(fish(372, 410, 26, "#74c0fc", "#1c7ed6", 10, flip=True))
    return "".join(out)


def main():
    with open(os.path.join(OUT, "splash.svg"), "w") as fh:
        fh.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{S}" height="{S}" viewBox="0 0 {S} {S}">\n'
                 + picture() + "\n</svg>\n")
    with open(os.path.join(OUT, "frames.txt"), "w") as fh:
        fh.write("# The splash atlas: one picture; written by generate.py with the SVG.\nsplash\n")


if __name__ == "__main__":
    main()
