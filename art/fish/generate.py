#!/usr/bin/env python3
"""Draws every fish frame of the Units atlas as an SVG, seen from straight above, nose up.

Run it from anywhere: `python3 art/fish/generate.py` rewrites the SVGs next to this script. The
frames are computed rather than drawn by hand so that a swim cycle is one travelling wave along the
spine and every frame of a cycle is the same fish at a different phase.

Colours: the game tints each fish per instance, so bodies are white or very light grey and details
(outline, fins, eyes, stripes) are darker greys. At 20 pixels on screen the outline and the eyes are
what remain, so both are drawn heavy.
"""

import math
import os

SIZE = 64
HERE = os.path.dirname(os.path.abspath(__file__))

BODY = "#f7f7f7"
BELLY = "#e4e4e4"
FIN = "#c9c9c9"
LINE = "#6e6e6e"
DARK = "#3c3c3c"
STRIPE = "#a8a8a8"


def fmt(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


def path_d(points, closed=True):
    d = "M " + " L ".join(f"{fmt(x)} {fmt(y)}" for x, y in points)
    return d + (" Z" if closed else "")


class Spine:
    """A centre line from the nose (s = 0) to the tail root (s = 1) that carries a lateral wave.

    The wave travels from head to tail; its amplitude grows towards the tail, so the head stays
    nearly still, as in a real swimming fish. The whole line is shifted so that its mean lateral
    offset is zero: the fish swings about its centre and never leaves its frame.
    """

    def __init__(self, top, bottom, amp_head, amp_tail, waves, phase, samples=40):
        self.top, self.bottom = top, bottom
        self.samples = samples
        raw = []
        for i in range(samples + 1):
            s = i / samples
            amp = amp_head + (amp_tail - amp_head) * s * s
            raw.append(amp * math.sin(2 * math.pi * waves * s - phase))
        mean = sum(raw) / len(raw)
        self.offsets = [r - mean for r in raw]

    def point(self, s):
        s = min(max(s, 0.0), 1.0)
        f = s * self.samples
        i = min(int(f), self.samples - 1)
        t = f - i
        x = SIZE / 2 + self.offsets[i] * (1 - t) + self.offsets[i + 1] * t
        y = self.top + (self.bottom - self.top) * s
        return x, y

    def frame(self, s):
        """Point, unit tangent (towards the tail) and unit normal (to the fish's right) at s."""
        a = self.point(s - 0.01)
        b = self.point(s + 0.01)
        tx, ty = b[0] - a[0], b[1] - a[1]
        n = math.hypot(tx, ty) or 1.0
        tx, ty = tx / n, ty / n
        return self.point(s), (tx, ty), (-ty, tx)

    def at(self, s, lateral, along=0.0):
        """A point `lateral` units to the side of the spine at s and `along` units tailwards."""
        (x, y), (tx, ty), (nx, ny) = self.frame(s)
        return x + nx * lateral + tx * along, y + ny * lateral + ty * along


def outline(spine, width, steps=32):
    """Closed body outline: right side from nose to tail root, then the left side back."""
    right, left = [], []
    for i in range(steps + 1):
        s = i / steps
        w = width(s)
        right.append(spine.at(s, w))
        left.append(spine.at(s, -w))
    return right + left[::-1]


def fork_tail(spine, span, depth, notch):
    root = spine.at(1.0, 0.0, -1.0)
    lt = spine.at(1.0, -span, depth)
    mid = spine.at(1.0, 0.0, depth * notch)
    rt = spine.at(1.0, span, depth)
    return [root, spine.at(1.0, -span * 0.35, depth * 0.45), lt, mid, rt, spine.at(1.0, span * 0.35, depth * 0.45)]


def round_tail(spine, span, depth):
    pts = []
    for i in range(13):
        a = math.pi * i / 12
        pts.append(spine.at(1.0, -math.cos(a) * span, math.sin(a) * depth - 0.5))
    return pts


def side_fin(spine, s, side, length, width, sweep):
    base_a = spine.at(s, side * width(s) * 0.8)
    base_b = spine.at(s + 0.08, side * width(s + 0.08) * 0.8)
    tip = spine.at(s + sweep, side * (width(s) + length))
    return [base_a, tip, base_b]


def eyes(spine, s, spread, r):
    out = []
    for side in (-1, 1):
        x, y = spine.at(s, side * spread)
        out.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="{DARK}"/>')
    return out


def poly(points, fill, stroke=LINE, width=1.6, extra=""):
    return (f'<path d="{path_d(points)}" fill="{fill}" stroke="{stroke}" stroke-width="{fmt(width)}" '
            f'stroke-linejoin="round"{extra}/>')


def line(points, stroke, width):
    return (f'<path d="{path_d(points, closed=False)}" fill="none" stroke="{stroke}" '
            f'stroke-width="{fmt(width)}" stroke-linecap="round" stroke-linejoin="round"/>')


def spine_line(spine, s0, s1, lateral=0.0, steps=12):
    return [spine.at(s0 + (s1 - s0) * i / steps, lateral) for i in range(steps + 1)]


def svg(elements):
    body = "\n  ".join(elements)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
            f'viewBox="0 0 {SIZE} {SIZE}">\n  {body}\n</svg>\n')


def phase_of(i, n):
    return 2 * math.pi * i / n


# ---- The fish --------------------------------------------------------------------------------------


def simple(i, n):
    """Plain fish: spindle body, forked tail, two pectoral fins."""
    sp = Spine(8, 46, 0.3, 4.5, 0.9, phase_of(i, n))
    width = lambda s: 9.0 * math.sin(math.pi * min(1.0, 0.08 + s * 0.95)) ** 0.8 + 1.0
    e = []
    e.append(poly(fork_tail(sp, 10, 13, 0.45), FIN))
    for side in (-1, 1):
        e.append(poly(side_fin(sp, 0.3, side, 6, width, 0.22), FIN, width=1.3))
    e.append(poly(outline(sp, width), BODY, width=2.0))
    e.append(line(spine_line(sp, 0.18, 0.85), STRIPE, 1.6))
    e += eyes(sp, 0.12, 4.4, 1.9)
    return e


def marlin(i, n):
    """Marlin: long spear, slim body, tall sail folded along the back, sickle tail."""
    # Played from the last frame to the first, so the wave runs the other way round here.
    sp = Spine(14, 48, 0.2, 3.5, 0.8, phase_of(n - 1 - i, n))
    width = lambda s: 6.5 * math.sin(math.pi * min(1.0, 0.1 + s * 0.92)) ** 0.7 + 0.8
    e = []
    # Sickle tail: swept-back points, a shallow notch.
    root = sp.at(1.0, 0, -1.5)
    e.append(poly([root, sp.at(1.0, -5, 3), sp.at(1.0, -13, 12), sp.at(1.0, -3, 6.5), sp.at(1.0, 0, 5.5),
                   sp.at(1.0, 3, 6.5), sp.at(1.0, 13, 12), sp.at(1.0, 5, 3)], FIN))
    for side in (-1, 1):
        e.append(poly(side_fin(sp, 0.28, side, 8, width, 0.3), FIN, width=1.2))
    e.append(poly(outline(sp, width), BODY, width=1.9))
    # The spear, pointing straight ahead from the nose.
    nx, ny = sp.point(0.0)
    e.append(line([(nx, ny + 1), (nx, 2.5)], LINE, 2.2))
    # The folded sail reads as a dark band along the back.
    e.append(line(spine_line(sp, 0.1, 0.75), DARK, 2.4))
    e += eyes(sp, 0.1, 3.2, 1.5)
    return e


def bob(i, n):
    """Massive-school fish: short deep body, small fork tail, two dark bands across the back."""
    sp = Spine(10, 44, 0.4, 4.0, 0.8, phase_of(i, n))
    width = lambda s: 12.0 * math.sin(math.pi * min(1.0, 0.1 + s * 0.9)) ** 0.6 + 1.2
    e = []
    e.append(poly(fork_tail(sp, 9, 11, 0.5), FIN))
    for side in (-1, 1):
        e.append(poly(side_fin(sp, 0.35, side, 5, width, 0.2), FIN, width=1.2))
    e.append(poly(outline(sp, width), BODY, width=2.0))
    for s in (0.35, 0.6):
        e.append(line([sp.at(s, -width(s) * 0.85), sp.at(s - 0.04, 0), sp.at(s, width(s) * 0.85)], STRIPE, 2.2))
    e += eyes(sp, 0.13, 5.5, 2.0)
    return e


def m(i, n):
    """School fish: slim mackerel with wavy bars on the back and a deep fork."""
    sp = Spine(7, 47, 0.3, 5.0, 1.0, phase_of(i, n))
    width = lambda s: 7.0 * math.sin(math.pi * min(1.0, 0.07 + s * 0.95)) ** 0.8 + 0.8
    e = []
    e.append(poly(fork_tail(sp, 11, 13, 0.3), FIN))
    for side in (-1, 1):
        e.append(poly(side_fin(sp, 0.27, side, 5, width, 0.25), FIN, width=1.2))
    e.append(poly(outline(sp, width), BODY, width=1.9))
    for k in range(5):
        s = 0.3 + k * 0.11
        w = width(s) * 0.75
        e.append(line([sp.at(s, -w), sp.at(s + 0.04, -w * 0.3), sp.at(s - 0.02, w * 0.3), sp.at(s + 0.02, w)],
                      STRIPE, 1.3))
    e += eyes(sp, 0.11, 3.6, 1.6)
    return e


def eel(i, n):
    """Eel: a long ribbon that carries more than one wave, fin fringe along the back half."""
    sp = Spine(3, 61, 1.0, 6.0, 1.6, phase_of(i, n), samples=60)
    width = lambda s: 3.6 * (1 - s) ** 0.5 * min(1.0, 0.45 + s * 8) + 0.6
    fringe = lambda s: width(s) + (1.6 if s > 0.35 else 0.0) * min(1.0, (s - 0.35) * 6 if s > 0.35 else 0)
    e = []
    e.append(poly(outline(sp, fringe, steps=48), FIN, width=1.2))
    e.append(poly(outline(sp, width, steps=48), BODY, width=1.8))
    e.append(line(spine_line(sp, 0.12, 0.9, steps=30), STRIPE, 1.2))
    e += eyes(sp, 0.04, 2.2, 1.3)
    return e


def puffer(i, n):
    """Puffer: a round ball with spikes and a tiny tail; its pulse comes from the sprite scale."""
    cx, cy, r = 32, 30, 17
    e = []
    tail = [(cx, cy + r - 2), (cx - 7, cy + r + 9), (cx, cy + r + 6), (cx + 7, cy + r + 9)]
    e.append(poly(tail, FIN))
    spikes = []
    for k in range(18):
        a = 2 * math.pi * k / 18
        spikes.append(line([(cx + math.cos(a) * (r - 1), cy + math.sin(a) * (r - 1)),
                            (cx + math.cos(a) * (r + 5), cy + math.sin(a) * (r + 5))], LINE, 1.8))
    e += spikes
    e.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{BODY}" stroke="{LINE}" stroke-width="2.2"/>')
    for side in (-1, 1):
        e.append(poly([(cx + side * (r - 1), cy + 1), (cx + side * (r + 6), cy - 3), (cx + side * (r + 5), cy + 6)],
                      FIN, width=1.2))
    e.append(f'<circle cx="{cx}" cy="{cy + 4}" r="{r * 0.55:.2f}" fill="{BELLY}"/>')
    for k in range(4):
        a = math.pi * (0.2 + 0.2 * k)
        x, y = cx + math.cos(a) * r * 0.55, cy + 4 + math.sin(a) * r * 0.3
        e.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="1.3" fill="{STRIPE}"/>')
    for side in (-1, 1):
        e.append(f'<circle cx="{cx + side * 7}" cy="{cy - 9}" r="2.6" fill="{DARK}"/>')
    return e


def crescent(i, n):
    """Crescent ray: a wide crescent of wings swept back from a small head; the wings beat."""
    beat = math.cos(phase_of(i, n))  # 1 = wings up and spread, -1 = wings down and folded
    span = 25 + 4 * beat  # the wing tips look farther apart when the wings are level
    sweep = 18 - 5 * beat
    head_y, cx = 16, 32
    e = []
    tail = [(cx - 1.2, 36), (cx + 1.5 * math.sin(phase_of(i, n)), 60), (cx + 1.2, 36)]
    e.append(poly(tail, FIN, width=1.2))
    outer, inner = [], []
    for k in range(13):
        t = (k - 6) / 6  # -1 … 1 from the left tip to the right tip
        x = cx + t * span
        outer.append((x, head_y - 3 + abs(t) ** 1.6 * sweep - (1 - t * t) * 4))
        inner.append((x, head_y + 10 + abs(t) ** 1.2 * (sweep - 1) - (1 - t * t) * 1))
    e.append(poly(outer + inner[::-1], BODY, width=2.0))
    e.append(line([(cx - span * 0.55, head_y + 4 + 0.3 * sweep), (cx, head_y + 3), (cx + span * 0.55, head_y + 4 + 0.3 * sweep)],
                  STRIPE, 1.6))
    for side in (-1, 1):
        e.append(f'<circle cx="{cx + side * 4}" cy="{head_y + 1}" r="1.8" fill="{DARK}"/>')
    return e


def flounder(i, n):
    """Flounder: flat oval disc with a fin fringe that ripples round the edge, both eyes on top."""
    ph = phase_of(i, n)
    cx, cy, rx, ry = 32, 28, 14, 19
    e = []
    tail_swing = 3 * math.sin(ph)
    e.append(poly([(cx, cy + ry - 3), (cx - 8 + tail_swing, cy + ry + 12), (cx + tail_swing, cy + ry + 9),
                   (cx + 8 + tail_swing, cy + ry + 12)], FIN))
    fringe = []
    for k in range(72):
        a = 2 * math.pi * k / 72
        # The ripple runs down both sides from head to tail.
        side_pos = math.acos(max(-1.0, min(1.0, -math.sin(a))))
        ripple = 2.2 + 1.3 * math.sin(3 * side_pos - ph)
        fringe.append((cx + math.cos(a) * (rx + ripple), cy - math.sin(a) * (ry + ripple * 0.7)))
    e.append(poly(fringe, FIN, width=1.2))
    e.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{BODY}" stroke="{LINE}" stroke-width="2"/>')
    for (x, y, r) in ((cx - 5, cy + 2, 2.2), (cx + 4, cy + 7, 1.8), (cx - 2, cy + 11, 1.6), (cx + 6, cy - 1, 1.5)):
        e.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{STRIPE}"/>')
    e.append(f'<circle cx="{cx - 3}" cy="{cy - 12}" r="2.2" fill="{DARK}"/>')
    e.append(f'<circle cx="{cx + 3}" cy="{cy - 10}" r="2.2" fill="{DARK}"/>')
    return e


def bubbles(i, n):
    """Bubbles: a small cluster that swells frame by frame and bursts on the last one."""
    e = []
    seeds = [(32, 34, 7), (22, 26, 4.5), (41, 22, 5), (27, 44, 3.5), (43, 41, 3)]
    grow = 0.45 + 0.55 * i / (n - 1)
    for k, (x, y, r) in enumerate(seeds):
        rr = r * grow * (1 + 0.12 * math.sin(i + k))
        if i == n - 1 and k == 0:
            # The big bubble bursts: a broken ring.
            for a0 in range(0, 360, 60):
                a1 = math.radians(a0 + 35)
                a0r = math.radians(a0)
                p0 = (x + math.cos(a0r) * rr * 1.3, y + math.sin(a0r) * rr * 1.3)
                p1 = (x + math.cos(a1) * rr * 1.3, y + math.sin(a1) * rr * 1.3)
                e.append(line([p0, p1], LINE, 1.8))
            continue
        e.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(rr)}" fill="{BODY}" fill-opacity="0.85" '
                 f'stroke="{LINE}" stroke-width="1.6"/>')
        e.append(f'<circle cx="{fmt(x - rr * 0.35)}" cy="{fmt(y - rr * 0.35)}" r="{fmt(rr * 0.25)}" fill="#ffffff"/>')
    return e


# Frame names and how each is drawn: (prefix, first index, last index, painter).
FRAMES = [
    ("simple", 0, 7, simple),
    ("marlin", 0, 7, marlin),
    ("bob", 0, 9, bob),
    ("m", 0, 18, m),
    ("eel", 0, 13, eel),
    ("r", 0, 0, puffer),
    ("c", 0, 6, crescent),
    ("flo", 0, 7, flounder),
    ("d", 1, 6, bubbles),
]


def main():
    names = []
    for prefix, first, last, paint in FRAMES:
        count = last - first + 1
        for k in range(count):
            name = f"{prefix}_{first + k}"
            with open(os.path.join(HERE, name + ".svg"), "w", encoding="utf-8") as f:
                f.write(svg(paint(k, count)))
            names.append(name)
    print(f"generate.py: wrote {len(names)} frames")


if __name__ == "__main__":
    main()
