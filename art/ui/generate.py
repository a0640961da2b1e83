#!/usr/bin/env python3
"""Draws every picture of the UI atlas as <name>.svg (128 x 128) and writes frames.txt.

Run `python3 art/ui/generate.py` after changing it and commit the SVGs with it; `shark_pack_atlas(UI ui
...)` packs them into resources/Atlas/UI. Shapes (button, panel, ...) are white so the UI's colour tints
them; icons carry their own colours. Creature pictures serve both as mission icons and as the creature
previews of the level track, so each creature has one sprite under its own name.
"""
import math
import os

OUT = os.path.dirname(os.path.abspath(__file__))
S = 128
INK = "#1d2b3a"  # outline of every coloured icon
pictures = {}


def svg(body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{S}" height="{S}" viewBox="0 0 {S} {S}">\n'
            + body + "\n</svg>\n")


def pic(name):
    def register(fn):
        pictures[name] = fn
        return fn
    return register


def f(x):
    return f"{x:.2f}".rstrip("0").rstrip(".")


def poly(points, fill, stroke=INK, width=4, extra=""):
    d = "M " + " L ".join(f"{f(x)} {f(y)}" for x, y in points) + " Z"
    return f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{width}" stroke-linejoin="round" {extra}/>'


def path(d, fill, stroke=INK, width=4, extra=""):
    return (f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{width}" stroke-linejoin="round" '
            f'stroke-linecap="round" {extra}/>')


def circle(cx, cy, r, fill, stroke=INK, width=4):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}" stroke="{stroke}" stroke-width="{width}"/>'


def star(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ---- shapes (white, tinted by the UI)

@pic("button")
def _():
    return ('<rect x="4" y="14" width="120" height="104" rx="26" fill="#cfd8e0"/>'
            '<rect x="4" y="8" width="120" height="102" rx="26" fill="#ffffff"/>')


@pic("button_round")
def _():
    return '<circle cx="64" cy="68" r="58" fill="#cfd8e0"/><circle cx="64" cy="62" r="58" fill="#ffffff"/>'


@pic("panel")
def _():
    return '<rect x="2" y="2" width="124" height="124" rx="22" fill="#ffffff"/>'


@pic("panel_frame")
def _():
    return ('<rect x="2" y="2" width="124" height="124" rx="22" fill="#ffffff" fill-opacity="0.35"/>'
            '<rect x="6" y="6" width="116" height="116" rx="19" fill="none" stroke="#ffffff" stroke-width="8"/>')


@pic("circle")
def _():
    return '<circle cx="64" cy="64" r="62" fill="#ffffff"/>'


@pic("glow")
def _():
    return ('<defs><radialGradient id="g"><stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
            '<stop offset="0.55" stop-color="#ffffff" stop-opacity="0.45"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>'
            '<circle cx="64" cy="64" r="64" fill="url(#g)"/>')


# ---- icons

@pic("coin")
def _():
    return (circle(64, 64, 54, "#f6c232", "#9a6a00", 6) + circle(64, 64, 38, "#ffd95a", "#c98f00", 4)
            + poly(star(64, 64, 26, 11), "#fff0a8", "#c98f00", 3)
            + '<path d="M 30 40 A 40 40 0 0 1 58 22" fill="none" stroke="#fff8d8" stroke-width="6" '
              'stroke-linecap="round"/>')


@pic("energy")
def _():
    return poly([(76, 6), (26, 72), (58, 72), (46, 122), (102, 50), (68, 50), (86, 6)], "#ffd43b", "#8a5a00", 5)


def fish_shape(cx, cy, size, body, fin, eye=True, stroke=INK, width=4):
    s = size / 40.0
    def p(x, y):
        return (cx + x * s, cy + y * s)
    d = []
    body_pts = "M {} {} C {} {}, {} {}, {} {} C {} {}, {} {}, {} {} Z".format(
        *map(f, (*p(26, 0), *p(14, -20), *p(-14, -18), *p(-22, 0), *p(-14, 18), *p(14, 20), *p(26, 0))))
    tail = poly([p(-20, 0), p(-38, -16), p(-32, 0), p(-38, 16)], fin, stroke, width)
    d.append(tail)
    d.append(path(body_pts, body, stroke, width))
    d.append(path("M {} {} Q {} {} {} {}".format(*map(f, (*p(-2, -17), *p(2, -28), *p(10, -16)))), fin, stroke,
                  width * 0.8))
    if eye:
        d.append(circle(*p(14, -4), 3.2 * s, "#ffffff", stroke, width * 0.6))
        d.append(circle(*p(15, -4), 1.4 * s, INK, INK, 0))
    return "".join(d)


@pic("shoal")
def _():
    return (fish_shape(44, 40, 26, "#7fd3ff", "#3b9bd6") + fish_shape(86, 64, 26, "#7fd3ff", "#3b9bd6")
            + fish_shape(46, 92, 26, "#7fd3ff", "#3b9bd6"))


@pic("bonus")
def _():
    return (poly(star(64, 64, 58, 26, 8, -90), "#ff8a3d", "#8a3200", 5)
            + circle(64, 64, 26, "#f6c232", "#9a6a00", 4)
            + path("M 64 50 L 64 78 M 50 64 L 78 64", "none", "#8a3200", 8))


@pic("video")
def _():
    return ('<rect x="8" y="26" width="112" height="76" rx="18" fill="#e63946" stroke="#6b0f16" stroke-width="5"/>'
            + poly([(52, 44), (52, 84), (86, 64)], "#ffffff", "#6b0f16", 3))


@pic("check")
def _():
    return (circle(64, 64, 56, "#38c172", "#14532d", 5)
            + path("M 36 66 L 56 86 L 94 44", "none", "#ffffff", 14))


@pic("lock")
def _():
    return (path("M 40 60 L 40 42 A 24 24 0 0 1 88 42 L 88 60", "none", "#51606e", 12)
            + '<rect x="24" y="56" width="80" height="62" rx="12" fill="#f0b429" stroke="#6b4a00" stroke-width="5"/>'
            + circle(64, 80, 8, INK, INK, 0) + '<rect x="60" y="84" width="8" height="18" rx="3" fill="#1d2b3a"/>')


@pic("question")
def _():
    return (circle(64, 64, 56, "#4dabf7", "#0b3a66", 5)
            + path("M 44 48 A 20 20 0 1 1 72 66 Q 64 70 64 80 L 64 84", "none", "#ffffff", 13)
            + circle(64, 102, 7.5, "#ffffff", "#ffffff", 0))


@pic("arrow_left")
def _():
    return poly([(84, 10), (28, 64), (84, 118), (100, 102), (62, 64), (100, 26)], "#ffffff", INK, 5)


@pic("arrow_right")
def _():
    return poly([(44, 10), (100, 64), (44, 118), (28, 102), (66, 64), (28, 26)], "#ffffff", INK, 5)


@pic("close")
def _():
    return (circle(64, 64, 56, "#e63946", "#6b0f16", 5)
            + path("M 42 42 L 86 86 M 86 42 L 42 86", "none", "#ffffff", 13))


@pic("play")
def _():
    return poly([(34, 16), (34, 112), (110, 64)], "#38c172", "#14532d", 6)


@pic("boss")
def _():
    return (poly([(14, 100), (10, 36), (40, 64), (64, 22), (88, 64), (118, 36), (114, 100)], "#f6c232",
                 "#7a4f00", 5)
            + '<rect x="12" y="98" width="104" height="18" rx="6" fill="#e0a800" stroke="#7a4f00" stroke-width="5"/>'
            + circle(64, 76, 8, "#e63946", "#7a0f16", 3))


@pic("sound_on")
def _():
    return (poly([(14, 48), (38, 48), (66, 22), (66, 106), (38, 80), (14, 80)], "#ffffff", INK, 5)
            + path("M 80 46 Q 92 64 80 82 M 92 32 Q 114 64 92 96", "none", "#ffffff", 8))


@pic("sound_off")
def _():
    return (poly([(14, 48), (38, 48), (66, 22), (66, 106), (38, 80), (14, 80)], "#ffffff", INK, 5)
            + path("M 82 46 L 114 82 M 114 46 L 82 82", "none", "#e63946", 10))


def phone(extra):
    return ('<rect x="40" y="14" width="48" height="100" rx="10" fill="#ffffff" stroke="#1d2b3a" stroke-width="5"/>'
            '<rect x="48" y="26" width="32" height="66" rx="3" fill="#9fd3ff"/>' + extra)


@pic("vibrate_on")
def _():
    return phone(path("M 26 40 L 18 52 L 26 64 L 18 76 L 26 88 M 102 40 L 110 52 L 102 64 L 110 76 L 102 88",
                      "none", "#ffffff", 6))


@pic("vibrate_off")
def _():
    return phone(path("M 18 22 L 110 106", "none", "#e63946", 10))


@pic("quality_hi")
def _():
    return "".join(poly(star(x, 70, 22, 9), "#f6c232", "#7a4f00", 3) for x in (24, 64, 104))


@pic("quality_lo")
def _():
    return (poly(star(24, 70, 22, 9), "#f6c232", "#7a4f00", 3)
            + "".join(poly(star(x, 70, 22, 9), "#c5ced6", "#5c6b78", 3) for x in (64, 104)))


@pic("settings")
def _():
    pts = []
    for i in range(48):
        a = math.radians(i * 7.5)
        r = 56 if (i // 3) % 2 == 0 else 42
        pts.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
    return poly(pts, "#c5ced6", "#3d4a56", 5) + circle(64, 64, 18, "#3d4a56", "#3d4a56", 0)


# ---- mission icons and creatures (one sprite per creature: mission icon and level-track preview)

@pic("fish")
def _():
    return fish_shape(68, 64, 46, "#7fd3ff", "#3b9bd6")


@pic("gold")
def _():
    return fish_shape(68, 64, 46, "#ffd43b", "#f08c00") + poly(star(100, 26, 14, 6), "#fff3bf", "#f08c00", 3)


@pic("blue")
def _():
    return (circle(64, 64, 60, "#1c7ed6", "none", 0).replace('fill="#1c7ed6"', 'fill="#1c7ed6" fill-opacity="0.25"')
            + fish_shape(68, 64, 44, "#339af0", "#1864ab"))


@pic("distance")
def _():
    return (path("M 18 110 C 40 84, 20 64, 50 56 S 84 40, 70 20", "none", "#4dabf7", 8,
                 'stroke-dasharray="2 14"')
            + path("M 92 96 C 92 80, 76 72, 76 56 A 16 16 0 0 1 108 56 C 108 72, 92 80, 92 96 Z", "#e63946",
                   "#6b0f16", 5)
            + circle(92, 56, 6, "#ffffff", "#6b0f16", 2))


@pic("puffer")
def _():
    spikes = []
    for i in range(16):
        a = math.radians(i * 22.5)
        spikes.append(poly([(64 + 36 * math.cos(a - 0.14), 64 + 36 * math.sin(a - 0.14)),
                            (64 + 56 * math.cos(a), 64 + 56 * math.sin(a)),
                            (64 + 36 * math.cos(a + 0.14), 64 + 36 * math.sin(a + 0.14))], "#f2e394", INK, 3))
    return ("".join(spikes) + circle(64, 64, 40, "#ffe066", INK, 5)
            + path("M 30 74 Q 64 100 98 74 Q 64 90 30 74 Z", "#fff9db", "none", 0)
            + circle(80, 54, 7, "#ffffff", INK, 3) + circle(82, 54, 3, INK, INK, 0)
            + path("M 98 68 Q 104 70 98 74", "none", INK, 4))


@pic("eel")
def _():
    pts = [(10 + i * 5.4, 64 + 20 * math.sin(i * 0.42)) for i in range(19)]
    d = "M " + " L ".join(f"{f(x)} {f(y)}" for x, y in pts)
    return (path(d, "none", INK, 22) + path(d, "none", "#69db7c", 14)
            + circle(pts[-1][0], pts[-1][1], 12, "#69db7c", INK, 4)
            + circle(pts[-1][0] + 3, pts[-1][1] - 4, 3, INK, INK, 0))


@pic("cresc")
def _():
    return (path("M 100 22 A 48 48 0 1 0 100 106 A 38 38 0 1 1 100 22 Z", "#b197fc", "#3b2a7a", 5)
            + circle(34, 52, 5, "#ffffff", "#3b2a7a", 2) + circle(34, 52, 2, INK, INK, 0))


@pic("flounder")
def _():
    return (poly([(18, 64), (6, 46), (6, 82)], "#d9a066", INK, 4)
            + '<ellipse cx="66" cy="64" rx="50" ry="36" fill="#e8b982" stroke="#1d2b3a" stroke-width="5"/>'
            + "".join(circle(x, y, 4, "#b07a45", "none", 0) for x, y in ((50, 56), (62, 78), (76, 52), (44, 74)))
            + circle(92, 50, 6, "#ffffff", INK, 3) + circle(100, 58, 6, "#ffffff", INK, 3)
            + circle(93, 50, 2.5, INK, INK, 0) + circle(101, 58, 2.5, INK, INK, 0))


@pic("stingray")
def _():
    return (path("M 64 96 Q 66 112 58 124", "none", INK, 5)
            + poly([(64, 14), (116, 62), (64, 98), (12, 62)], "#a0aec0", INK, 5)
            + path("M 64 22 Q 60 60 64 92", "none", "#cbd5e0", 4)
            + circle(54, 40, 4, INK, INK, 0) + circle(74, 40, 4, INK, INK, 0))


@pic("manta")
def _():
    return (path("M 64 92 L 64 122", "none", INK, 5)
            + path("M 64 30 C 84 30, 96 44, 122 58 C 96 70, 80 90, 64 94 C 48 90, 32 70, 6 58 C 32 44, 44 30, 64 30 Z",
                   "#364fc7", INK, 5)
            + path("M 52 32 Q 46 18 54 12 M 76 32 Q 82 18 74 12", "none", "#364fc7", 8)
            + path("M 64 38 Q 58 62 64 86", "none", "#748ffc", 4)
            + circle(50, 44, 3.5, "#ffffff", "none", 0) + circle(78, 44, 3.5, "#ffffff", "none", 0))


@pic("turtle")
def _():
    legs = "".join(f'<ellipse cx="{x}" cy="{y}" rx="12" ry="18" fill="#8ce99a" stroke="#1d2b3a" stroke-width="4" '
                   f'transform="rotate({r} {x} {y})"/>' for x, y, r in ((30, 36, -45), (98, 36, 45), (30, 96, 45),
                                                                      (98, 96, -45)))
    return (legs + '<ellipse cx="64" cy="18" rx="14" ry="14" fill="#8ce99a" stroke="#1d2b3a" stroke-width="4"/>'
            + '<ellipse cx="64" cy="68" rx="40" ry="46" fill="#2f9e44" stroke="#1d2b3a" stroke-width="5"/>'
            + poly([(64, 44), (84, 58), (78, 84), (50, 84), (44, 58)], "#51cf66", "#1d5e2a", 3)
            + circle(58, 14, 2.5, INK, INK, 0) + circle(70, 14, 2.5, INK, INK, 0))


@pic("whale")
def _():
    return (path("M 46 30 Q 40 12 30 10 M 46 30 Q 52 12 62 10", "none", "#74c0fc", 5)
            + path("M 10 70 C 10 40, 50 34, 80 44 C 100 50, 106 66, 116 56 L 124 40 L 120 72 L 124 96 "
                   "L 112 82 C 100 92, 70 104, 40 100 C 20 98, 10 86, 10 70 Z", "#4c6ef5", INK, 5)
            + path("M 14 78 C 30 96, 70 96, 100 84", "none", "#bac8ff", 6)
            + circle(30, 64, 4, INK, INK, 0))


@pic("orca")
def _():
    return (poly([(56, 44), (62, 10), (76, 46)], "#212529", INK, 4)
            + path("M 8 70 C 10 48, 50 40, 84 48 C 100 52, 106 62, 114 54 L 124 38 L 120 70 L 124 98 "
                   "L 112 82 C 96 94, 60 104, 34 98 C 18 94, 8 84, 8 70 Z", "#212529", INK, 4)
            + path("M 12 78 C 30 98, 66 98, 96 84 C 70 86, 40 86, 12 78 Z", "#ffffff", "none", 0)
            + '<ellipse cx="32" cy="60" rx="10" ry="5" fill="#ffffff" transform="rotate(-15 32 60)"/>')


@pic("squid")
def _():
    arms = "".join(path(f"M {x} 78 Q {x + w} 100 {x + 2 * w} 122", "none", "#f783ac", 7)
                   for x, w in ((44, -6), (54, -3), (64, 0), (74, 3), (84, 6)))
    return (arms + path("M 64 6 C 90 30, 92 60, 86 82 L 42 82 C 36 60, 38 30, 64 6 Z", "#f06595", INK, 5)
            + poly([(42, 30), (24, 44), (40, 50)], "#f06595", INK, 4) + poly([(86, 30), (104, 44), (88, 50)],
                                                                             "#f06595", INK, 4)
            + circle(52, 68, 6, "#ffffff", INK, 3) + circle(76, 68, 6, "#ffffff", INK, 3)
            + circle(52, 69, 2.5, INK, INK, 0) + circle(76, 69, 2.5, INK, INK, 0))


@pic("buterfly")
def _():
    return (poly([(22, 64), (6, 44), (6, 84)], "#ffd43b", INK, 4)
            + path("M 60 14 C 96 14, 118 44, 118 64 C 118 84, 96 114, 60 114 C 34 114, 20 88, 20 64 "
                   "C 20 40, 34 14, 60 14 Z", "#ffe066", INK, 5)
            + path("M 44 20 Q 34 64 44 108", "none", "#212529", 8)
            + path("M 70 16 Q 62 64 70 112", "none", "#ffffff", 6)
            + circle(56, 80, 8, "#212529", "none", 0)
            + circle(100, 56, 5, "#ffffff", INK, 3) + circle(101, 56, 2, INK, INK, 0)
            + path("M 116 66 L 124 68", "none", INK, 4))


@pic("shark")
def _():
    return (path("M 6 96 Q 22 86 38 96 T 70 96 T 102 96 T 126 96", "none", "#74c0fc", 7)
            + path("M 30 90 C 44 62, 58 30, 88 14 C 80 44, 84 70, 98 90 Z", "#868e96", INK, 5)
            + path("M 6 112 Q 22 102 38 112 T 70 112 T 102 112 T 126 112", "none", "#4dabf7", 7))


# ---- skin icons: a side view of each skin's shark, nose to the right

SKINS = {
    # body, belly, fins, extras
    "shark": ("#7d98b3", "#eef3f8", "#5f7b96", []),
    "hammerhead": ("#8a9aa8", "#eef2f5", "#6b7b89", ["hammer"]),
    "bonnethead": ("#a59a84", "#f4efe4", "#857a64", ["bonnet"]),
    "crescshark": ("#3bc9db", "#e3fafc", "#1098ad", ["crescents"]),
    "seal": None,
    "worca": ("#1f2328", "#ffffff", "#111315", ["orca"]),
    "ancient": ("#8d8a80", "#c8c3b4", "#6c695f", ["runes", "glow_eye"]),
    "dragon": ("#d9480f", "#ffd43b", "#a93a0a", ["horns", "spikes"]),
    "fang": ("#7048e8", "#e5dbff", "#5233b8", ["fangs"]),
    "croco": ("#5c940d", "#d8f5a2", "#3f6a08", ["snout", "scales"]),
    "dyno": ("#f08c00", "#fff3bf", "#c06c00", ["plates"]),
    "tigershark": ("#a0a85a", "#f6f7e6", "#7c8340", ["stripes"]),
    "whaleshark": ("#2b4c7e", "#e7eef8", "#1c3660", ["spots", "flat"]),
    "foxshark": ("#e8590c", "#fff4e6", "#b84306", ["longtail", "ears"]),
    "sawfish": ("#b5a27a", "#f5efe0", "#8f7e58", ["saw"]),
    "threshershark": ("#6f5f90", "#f1edf8", "#54467a", ["longtail"]),
    "megalodon": ("#495057", "#dee2e6", "#343a40", ["jaws", "scar"]),
}


def shark_icon(body, belly, fins, extras):
    out = []
    tail_top = (4, 14) if "longtail" in extras else (10, 36)
    nose = (118, 64) if "flat" not in extras else (116, 60)
    # tail
    if "longtail" in extras:
        out.append(path("M 28 60 C 20 44, 10 26, 2 8 C 14 26, 26 44, 34 62 Z", fins, INK, 4))
    else:
        out.append(poly([(28, 60), tail_top, (18, 64)], fins, INK, 4))
    out.append(poly([(26, 66), (16, 64), (12, 92), (32, 70)], fins, INK, 4))
    # dorsal fin
    if "orca" in extras:
        out.append(poly([(56, 48), (52, 8), (74, 46)], fins, INK, 4))
    elif "plates" in extras:
        for x, h in ((40, 18), (54, 26), (68, 24), (82, 16)):
            out.append(poly([(x - 8, 52), (x, 52 - h), (x + 8, 50)], "#fab005", INK, 3))
    else:
        out.append(path("M 54 50 Q 52 34 44 22 Q 64 32 76 48 Z", fins, INK, 4))
    if "spikes" in extras:
        for x in (34, 44, 84, 94):
            out.append(poly([(x - 5, 56 if x < 60 else 52), (x, 42 if x < 60 else 40), (x + 5, 55 if x < 60 else 53)],
                            "#ffd43b", INK, 3))
    # body
    nx, ny = nose
    d = (f"M {nx} {ny} C 106 48, 84 44, 62 46 C 46 48, 34 54, 26 60 L 26 68 C 40 78, 68 84, 92 80 "
         f"C 106 78, 114 72, {nx} {ny} Z")
    out.append(path(d, body, INK, 5))
    out.append(path(f"M {nx - 2} {ny + 3} C 104 76, 72 82, 34 70 C 60 76, 92 76, {nx - 2} {ny + 3} Z", belly, "none", 0))
    # pectoral fin
    out.append(path("M 76 76 Q 68 92 58 104 Q 82 94 90 78 Z", fins, INK, 4))
    # patterns
    if "stripes" in extras:
        for x in (44, 56, 68, 80):
            out.append(path(f"M {x} 52 L {x - 4} 64", "none", "#4a4f1c", 5))
    if "spots" in extras:
        for x, y in ((44, 58), (56, 54), (68, 52), (80, 54), (50, 66), (64, 62), (76, 62), (90, 58), (38, 62)):
            out.append(circle(x, y, 2.8, "#ffffff", "none", 0))
    if "crescents" in extras:
        for x in (50, 72):
            out.append(path(f"M {x} 52 A 7 7 0 1 0 {x} 66 A 5 5 0 1 1 {x} 52 Z", "#fff3bf", "none", 0))
    if "runes" in extras:
        out.append(path("M 46 56 L 52 62 L 46 68 M 60 54 L 60 66 M 56 60 L 64 60 M 72 54 L 78 60 L 72 64",
                        "none", "#5c5a52", 3))
    if "scales" in extras:
        for x in (40, 52, 64, 76):
            out.append(path(f"M {x - 6} 52 Q {x} 44 {x + 6} 51", "none", "#2b4a04", 4))
    if "orca" in extras:
        out.append('<ellipse cx="94" cy="56" rx="8" ry="4" fill="#ffffff" transform="rotate(-10 94 56)"/>')
    if "scar" in extras:
        out.append(path("M 70 50 L 82 62 M 74 50 L 70 56", "none", "#c92a2a", 3))
    # head features
    if "hammer" in extras:
        out.append('<rect x="104" y="46" width="16" height="38" rx="8" fill="%s" stroke="%s" stroke-width="5"/>'
                   % (body, INK))
        out.append(circle(112, 51, 3.5, INK, INK, 0))
    elif "bonnet" in extras:
        out.append('<ellipse cx="110" cy="66" rx="12" ry="14" fill="%s" stroke="%s" stroke-width="5"/>' % (body, INK))
        out.append(circle(108, 60, 3.5, INK, INK, 0))
    else:
        out.append(circle(98, 58, 4.2, "#7df9ff" if "glow_eye" in extras else INK, INK, 2 if "glow_eye" in extras else 0))
    if "saw" in extras:
        out.append('<rect x="112" y="60" width="16" height="7" rx="2" fill="%s" stroke="%s" stroke-width="3"/>'
                   % (fins, INK))
        for x in (114, 119, 124):
            out.append(poly([(x, 60), (x + 2, 55), (x + 4, 60)], "#ffffff", INK, 1.5))
            out.append(poly([(x, 67), (x + 2, 72), (x + 4, 67)], "#ffffff", INK, 1.5))
    if "snout" in extras:
        out.append(path("M 104 58 L 127 60 L 127 70 L 104 72 Z", body, INK, 4))
        for x in (110, 116, 122):
            out.append(poly([(x, 70), (x + 2, 76), (x + 4, 70)], "#ffffff", INK, 1.5))
        out.append(circle(108, 56, 3, "#ffd43b", INK, 2))
    if "ears" in extras:
        out.append(poly([(84, 47), (88, 30), (96, 48)], body, INK, 4))
        out.append(poly([(94, 49), (100, 34), (104, 52)], body, INK, 4))
    if "horns" in extras:
        out.append(path("M 92 50 Q 90 34 80 26 M 102 52 Q 106 36 100 26", "none", "#fff3bf", 6))
    if "jaws" in extras:
        out.append(path("M 118 66 L 92 72 L 112 84 Z", "#7a1f1f", INK, 4))
        for i in range(4):
            x = 96 + i * 5
            out.append(poly([(x, 72 - i * 0.3), (x + 2, 77), (x + 4, 72 - i * 0.4)], "#ffffff", "none", 0))
    elif "fangs" in extras:
        out.append(path("M 112 70 Q 104 74 96 72", "none", INK, 3))
        out.append(poly([(100, 72), (103, 84), (106, 73)], "#ffffff", INK, 2))
        out.append(poly([(108, 71), (110, 80), (112, 70)], "#ffffff", INK, 2))
    elif "snout" not in extras and "hammer" not in extras and "bonnet" not in extras:
        out.append(path(f"M {nx - 6} {ny + 6} Q 104 72 94 71", "none", INK, 3))
    # gills
    out.append(path("M 82 58 Q 80 64 82 70 M 87 58 Q 85 64 87 70", "none", INK, 2.5))
    return "".join(out)


def seal_icon():
    return (path("M 20 70 L 4 56 L 8 74 L 2 90 Z", "#7f8c99", INK, 4)
            + path("M 18 74 C 20 54, 52 46, 84 44 C 104 42, 120 50, 120 62 C 120 74, 106 80, 88 82 "
                   "C 60 88, 30 94, 18 74 Z", "#9aa7b4", INK, 5)
            + path("M 24 80 C 50 90, 80 86, 100 78 C 80 84, 50 86, 24 80 Z", "#dde3e9", "none", 0)
            + path("M 66 78 Q 58 96 48 106 Q 74 98 80 80 Z", "#7f8c99", INK, 4)
            + circle(100, 54, 5, INK, INK, 0) + circle(101.5, 52.5, 1.6, "#ffffff", "none", 0)
            + circle(118, 60, 3.5, INK, INK, 0)
            + path("M 110 64 L 126 60 M 110 66 L 126 68 M 110 68 L 124 74", "none", INK, 2))


for skin, style in SKINS.items():
    name = skin + "_icon"
    if style is None:
        pictures[name] = seal_icon
    else:
        pictures[name] = (lambda s=style: shark_icon(*s))


def main():
    for old in os.listdir(OUT):
        if old.endswith(".svg"):
            os.remove(os.path.join(OUT, old))
    for name, fn in pictures.items():
        with open(os.path.join(OUT, name + ".svg"), "w") as fh:
            fh.write(svg(fn()))
    with open(os.path.join(OUT, "frames.txt"), "w") as fh:
        fh.write("# Every picture of the UI atlas, one per line; written by generate.py with the SVGs.\n")
        for name in pictures:
            fh.write(name + "\n")


if __name__ == "__main__":
    main()
