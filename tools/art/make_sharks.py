#!/usr/bin/env python3
"""Draws every shark skin as three parts (body, jaw, tail) plus the direction arrow, as SVGs in
art/sharks/, and writes art/sharks/frames.txt and art/sharks/parts.json.

Run: `python3 tools/art/make_sharks.py` (Python 3 standard library only). The SVGs are committed.

A skin is drawn seen from straight above with the head towards +y, in model units (a skin at scale 1
is about 4.5 units long). The three parts meet at two joints:

- the jaw turns about the hinge (the neck). Its back is a disc around the hinge, so it covers the seam
  at any angle, and the body's front ends in a short cap hidden under it;
- the tail turns about the tail joint. It lies under the body, its front is a disc around the joint,
  and the body's back ends in a half disc over it.

Each part's frame is fitted around that part alone; parts.json records each frame's centre and edge in
model units, so the templates (tools/art/make_templates.py) place the sprites where they were drawn.
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (BACK, BODY, DARK, DETAIL, FIN, LINE, MID, SHADE, WHITE, Drawing, Profile, arc, cubic,
                    ellipse_pts, fit_frame, lerp, mirror, quad, svg_document)

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "art", "sharks")


# --- the parts -------------------------------------------------------------------------------------

def torso_outline(s):
    """Body from the hinge cap to the tail joint's half disc: (fill points, right side, left side)."""
    H, P, w = s["hinge"], s["pivot"], s["torso"]
    wh, wp = w(H), w(P)
    right = w.side(H, P)
    rear = arc(0, P, wp, 0, -180, 14)[1:-1]
    left = mirror(list(reversed(right)))
    # a flat front cap: well inside the jaw's disc at any swing
    front = [(wh * math.cos(math.radians(a)), H + 0.45 * wh * math.sin(math.radians(a)))
             for a in range(170, 0, -10)]
    return right + rear + left + front, right, left


def snout_side(s, n=30):
    """Right side of a profile-shaped head from the hinge to the nose."""
    H, N = s["hinge"], s["nose"]
    wh = s["torso"](H)
    a, b = s.get("snout", (2.0, 2.0))
    pts = []
    for i in range(n + 1):
        u = i / n
        y = lerp(H, N, u)
        k = max(0.0, 1 - u ** a) ** (1 / b)
        pts.append((wh * k * s.get("snout_bulge", 1.0) ** (u * (1 - u) * 4), y))
    pts[0] = (wh, H)
    return pts


def head_piece(d, s, side):
    """Fills and strokes a head whose right side is `side` (from (wh, H) to the nose on x = 0)."""
    H = s["hinge"]
    wh = s["torso"](H)
    left = mirror(list(reversed(side)))
    disc = arc(0, H, wh, 180, 360, 16)[1:-1]
    fill = side + left[1:] + disc
    d.poly(fill, fill=BODY, stroke="none")
    cid = d.clip(fill)
    d.poly(ellipse_pts(0, H - 0.1, wh * 0.55, (s["nose"] - H) * 0.8), fill=BACK, stroke="none", clip=cid,
           extent=False)
    d.line(side + left[1:])
    return cid


def eyes(d, s, y, inset=0.1, r=0.075, side=None):
    x = (side(y) if side else s["torso"](y)) - inset
    for sx in (1, -1):
        d.circle(sx * x, y, r, fill=DARK)
        d.circle(sx * x + 0.022, y + 0.025, r * 0.35, fill=WHITE)


def width_at(side, y):
    """x of a head side (list from the hinge forward) at height y."""
    for (x0, y0), (x1, y1) in zip(side, side[1:]):
        if min(y0, y1) <= y <= max(y0, y1) and y1 != y0:
            return lerp(x0, x1, (y - y0) / (y1 - y0))
    return side[-1][0]


def fin(d, base_y, s, span, chord, sweep, fill=FIN, curve=0.25, xoff=0.0, both=True, tip_round=0.0):
    """A swept pectoral-like fin on each side: root on the body edge at base_y."""
    x = s["torso"](base_y) - 0.06 + xoff
    p0 = (x, base_y)
    tip = (x + span, base_y - sweep)
    p2 = (x, base_y - chord)
    lead = quad(p0, (x + span * 0.55, base_y + curve * 0.3), tip, 10)
    trail = quad(tip, (x + span * 0.45, base_y - sweep * (0.5 + curve)), p2, 10)
    pts = lead + trail[1:]
    if tip_round:
        pts = lead[:-1] + arc(tip[0] - tip_round, tip[1], tip_round, 60, -60, 6) + trail[1:]
    for m in ((1, -1) if both else (1,)):
        q = [(m * px, py) for px, py in pts]
        d.poly(q, fill=fill)


def dorsal(d, y, length, width, fill=SHADE):
    """The dorsal fin, seen edge-on from above: a narrow teardrop along the spine."""
    pts = quad((0, y + length * 0.45), (width, y), (0.01, y - length * 0.55), 10)
    pts = pts + mirror(list(reversed(pts)))[1:-1]
    d.poly(pts, fill=fill, width=0.05)
    d.line([(0, y + length * 0.35), (0, y - length * 0.45)], stroke=WHITE, width=0.025, opacity=0.6)


def gills(d, s, y0, n=4, step=0.07):
    w = s["torso"]
    for i in range(n):
        y = y0 - i * step
        x = w(y)
        for m in (1, -1):
            d.line([(m * (x - 0.05), y + 0.03), (m * (x - 0.15), y - 0.03)], stroke=DETAIL, width=0.03)


def peduncle_and_fin(d, s, fin_pts_right, y_k, w_k, stroke=True):
    """The tail part: front disc at the joint, peduncle down to y_k, then the fin outline given by its
    right half (from (w_k, y_k) round to the centre line)."""
    P = s["pivot"]
    wp = s["torso"](P)
    ped = Profile([(y_k, w_k), (lerp(y_k, P, 0.5), lerp(w_k, wp, 0.6)), (P, wp)])
    right_side = list(reversed(ped.side(y_k, P, 16)))  # from the joint down
    right = right_side + fin_pts_right
    left = mirror(list(reversed(right)))
    outline = right + left[1:]
    disc = arc(0, P, wp, 180, 0, 14)[1:-1]
    d.poly(outline + disc, fill=BODY, stroke="none")
    if stroke:
        d.line(outline)
    return outline


# --- tails ------------------------------------------------------------------------------------------

def tail_crescent(d, s, spread=0.95, length=1.25, notch=0.38, asym=0.25, keel=0.09):
    P = s["pivot"]
    y_k = P - length * 0.42
    T = P - length
    rt = (spread * (1 - asym * 0.5), T + length * 0.12 - asym * 0.1)
    lt = (spread * (1 + asym * 0.3), T - asym * 0.25)
    right = quad((keel, y_k), (spread * 0.35, y_k - 0.1), rt, 10)
    right += quad(rt, (spread * 0.3, T + notch * 0.6), (0.0, T + notch), 10)[1:]
    # the upper lobe (seen on the left from above) is the longer one, like a real shark's
    left_lobe = quad((keel, y_k), (lt[0] * 0.35, y_k - 0.1), lt, 10)
    left_lobe += quad(lt, (lt[0] * 0.3, T + notch * 0.6), (0.0, T + notch), 10)[1:]
    P_ = s["pivot"]
    wp = s["torso"](P_)
    ped = Profile([(y_k, keel), (lerp(y_k, P_, 0.5), lerp(keel, wp, 0.6)), (P_, wp)])
    rs = list(reversed(ped.side(y_k, P_, 16)))
    right_full = rs + right[1:]
    left_full = [(-x, y) for x, y in rs + left_lobe[1:]]
    outline = right_full + list(reversed(left_full))[1:]
    disc = arc(0, P_, wp, 180, 0, 14)[1:-1]
    d.poly(outline + disc, fill=BODY, stroke="none")
    cid = d.clip(outline + disc)
    d.poly([(0, P_ + 0.2), (0.14, y_k), (0.0, T + notch * 0.9), (-0.14, y_k)], fill=BACK, stroke="none",
           clip=cid, extent=False)
    d.line(outline)
    d.line([(0, y_k + 0.05), (0, T + notch + 0.05)], stroke=DETAIL, width=0.035)
    return y_k


def tail_thresher(d, s, whip=2.6, width=0.2, lower=0.45, side_bend=0.55):
    """A long whip-like upper lobe and a small lower one."""
    P = s["pivot"]
    wp = s["torso"](P)
    y_k = P - 0.45
    k = 0.085
    T = y_k - whip
    # right: small lower lobe
    rt = (lower * 0.9, y_k - lower * 0.9)
    right = quad((k, y_k), (lower * 0.5, y_k - 0.05), rt, 8)
    right += quad(rt, (lower * 0.3, y_k - lower * 0.6), (0.0, y_k - lower * 0.55), 8)[1:]
    # left: the whip curving a little to the side
    tipx = -side_bend
    whip_out = cubic((-k, y_k), (-width * 1.6, y_k - whip * 0.3), (tipx - width, T + whip * 0.25), (tipx, T), 20)
    whip_in = cubic((tipx, T), (tipx + width * 0.4, T + whip * 0.3), (-0.02, y_k - whip * 0.35),
                    (0.0, y_k - lower * 0.55), 20)
    ped = Profile([(y_k, k), (lerp(y_k, P, 0.5), lerp(k, wp, 0.6)), (P, wp)])
    rs = list(reversed(ped.side(y_k, P, 16)))
    ls = mirror(rs)
    outline = rs + right[1:] + list(reversed(whip_in))[1:] + list(reversed(whip_out))[1:] + list(reversed(ls))[1:]
    disc = arc(0, P, wp, 180, 0, 14)[1:-1]
    # outline runs right side down, round the fin, up the left side: fill needs it closed with the disc
    d.poly(outline + disc, fill=BODY, stroke="none")
    d.line(outline)
    d.line(cubic((-0.05, y_k - 0.1), (-0.12, y_k - whip * 0.3), (tipx * 0.8, T + whip * 0.3), (tipx + 0.02, T + 0.12),
                 16), stroke=DETAIL, width=0.03)
    return y_k


def tail_flukes(d, s, span=1.0, length=1.0, notch=0.12, dark=False):
    """Horizontal flukes of a whale (orca)."""
    P = s["pivot"]
    y_k = P - length * 0.55
    T = P - length
    k = 0.1
    tip = (span, T + 0.05)
    right = cubic((k, y_k), (span * 0.45, y_k + 0.05), (span * 0.95, T + 0.35), tip, 14)
    right += cubic(tip, (span * 0.8, T - 0.05), (span * 0.25, T - 0.02), (0.0, T + notch), 14)[1:]
    outline = peduncle_and_fin(d, s, right[1:], y_k, k, stroke=False)
    if dark:
        cid = d.clip(outline)
        d.poly(outline, fill=DETAIL, stroke="none", clip=cid, extent=False)
    d.line(outline)
    d.line([(0, y_k), (0, T + notch + 0.02)], stroke=DETAIL, width=0.03)
    return y_k


def tail_seal(d, s, spread=0.6, length=1.0):
    """Two hind flippers."""
    P = s["pivot"]
    wp = s["torso"](P)
    y_k = P - 0.25
    T = P - length
    for m in (1, -1):
        root = (m * 0.08, y_k + 0.05)
        tip_a = (m * (spread + 0.12), T + 0.05)
        tip_b = (m * (spread * 0.45), T - 0.08)
        flip = quad(root, (m * spread * 0.7, y_k - 0.1), tip_a, 10)
        flip += [(lerp(tip_a[0], tip_b[0], t / 4), lerp(tip_a[1], tip_b[1], t / 4) + 0.06 * math.sin(t * math.pi))
                 for t in range(1, 5)]
        flip += quad(tip_b, (m * 0.12, T + 0.2), (0, y_k - 0.1), 10)[1:]
        d.poly(flip, fill=FIN)
        for t in (0.3, 0.6):
            a = (m * lerp(0.1, spread * 0.75, t), y_k - 0.05)
            b = (m * lerp(spread * 0.45, spread + 0.12, t), T + 0.05)
            d.line([a, b], stroke=DETAIL, width=0.03)
    ped = Profile([(y_k, 0.14), (P, wp)])
    rs = list(reversed(ped.side(y_k, P, 10)))
    outline = rs + [(0.08, y_k - 0.08), (0, y_k - 0.12)]
    outline = outline + mirror(list(reversed(outline)))[1:]
    disc = arc(0, P, wp, 180, 0, 14)[1:-1]
    d.poly(outline + disc, fill=BODY, stroke="none")
    d.line(outline)
    return y_k


def tail_long(d, s, length=2.0, ridge="scutes", tipw=0.02, spade=False, fin_pair=False):
    """A long tapering reptile tail (croco, dyno, dragon)."""
    P = s["pivot"]
    wp = s["torso"](P)
    T = P - length
    prof = Profile([(T, tipw), (lerp(T, P, 0.45), wp * 0.45), (lerp(T, P, 0.8), wp * 0.8), (P, wp)])
    rs = list(reversed(prof.side(T, P, 30)))
    if spade:
        right = rs[:-1] + quad((tipw, T + 0.02), (0.4, T + 0.25), (0.3, T - 0.08), 6)[1:] + \
            quad((0.3, T - 0.08), (0.15, T - 0.25), (0.0, T - 0.5), 6)[1:]
    else:
        right = rs[:-1] + [(0.0, T - 0.06)]
    outline = right + mirror(list(reversed(right)))[1:]
    disc = arc(0, P, wp, 180, 0, 14)[1:-1]
    d.poly(outline + disc, fill=BODY, stroke="none")
    cid = d.clip(outline + disc)
    d.poly([(x * 0.5, y) for x, y in outline], fill=BACK, stroke="none", clip=cid, extent=False)
    if ridge == "scutes":
        n = 9
        for i in range(n):
            y = lerp(P - 0.15, T + 0.25, i / (n - 1))
            r = prof(y) * 0.55
            for m in (1, -1):
                d.poly(ellipse_pts(m * r * 0.55, y, r * 0.45, 0.07, 0, 10), fill=SHADE, stroke=DETAIL, width=0.025,
                       clip=cid, extent=False)
    elif ridge == "plates":
        n = 7
        for i in range(n):
            y = lerp(P - 0.1, T + 0.3, i / (n - 1))
            r = prof(y) * 0.85
            d.poly([(0, y + 0.16), (r, y - 0.02), (0, y - 0.1), (-r, y - 0.02)], fill=SHADE, stroke=DETAIL,
                   width=0.03, extent=False)
    elif ridge == "spikes":
        n = 6
        for i in range(n):
            y = lerp(P - 0.1, T + 0.35, i / (n - 1))
            r = prof(y)
            for m in (1, -1):
                d.poly([(m * (r - 0.03), y + 0.1), (m * (r + 0.16), y - 0.08), (m * (r - 0.04), y - 0.06)],
                       fill=FIN, width=0.04)
            d.poly([(0, y + 0.1), (0.05, y - 0.05), (0, y - 0.12), (-0.05, y - 0.05)], fill=MID, stroke="none",
                   extent=False)
    if fin_pair:
        for m in (1, -1):
            d.poly([(m * 0.05, T + 0.9), (m * 0.38, T + 0.55), (m * 0.05, T + 0.45)], fill=FIN, width=0.04)
    d.line(outline)
    return T


# --- skins ------------------------------------------------------------------------------------------

def classic_body(s, d, pect=(0.8, 0.55, 0.55), pect_y=0.45, dorsal_y=0.05, dorsal_len=0.6, dorsal_w=0.13,
                 pelvic=True, gill=True, back=True):
    if pelvic:
        fin(d, s["pivot"] + 0.45, s, 0.28, 0.22, 0.25, curve=0.1)
    if pect:
        fin(d, pect_y, s, pect[0], pect[1], pect[2])
    fill, right, left = torso_outline(s)
    d.poly(fill, fill=BODY, stroke="none")
    cid = d.clip(fill)
    if back:
        H, P = s["hinge"], s["pivot"]
        band = [(s["torso"](y) * 0.55, y) for y in [lerp(H + 0.3, P - 0.2, i / 20) for i in range(21)]]
        d.poly(band + mirror(list(reversed(band))), fill=BACK, stroke="none", clip=cid, extent=False)
    d.line(right)
    d.line(left)
    if gill:
        gills(d, s, s["hinge"] - 0.28)
    return cid


def finish_body(s, d, dorsal_y=0.05, dorsal_len=0.6, dorsal_w=0.13, fill=SHADE):
    if dorsal_len:
        dorsal(d, dorsal_y, dorsal_len, dorsal_w, fill)


def make_shark():
    s = dict(name="shark", nose=2.25, hinge=1.05, pivot=-1.05, snout=(1.9, 1.6),
             torso=Profile([(-1.05, 0.16), (-0.5, 0.33), (0.25, 0.52), (0.75, 0.5), (1.05, 0.42)]))

    def body(d):
        classic_body(s, d)
        finish_body(s, d)

    def jaw(d):
        side = snout_side(s)
        head_piece(d, s, side)
        eyes(d, s, 1.55, side=lambda y: width_at(side, y))
        for m in (1, -1):
            d.circle(m * 0.12, 2.05, 0.025, fill=MID)

    def tail(d):
        tail_crescent(d, s)

    return s, body, jaw, tail


def make_hammerhead():
    s = dict(name="hammerhead", nose=1.75, hinge=1.0, pivot=-1.1,
             torso=Profile([(-1.1, 0.15), (-0.5, 0.31), (0.25, 0.48), (0.7, 0.44), (1.0, 0.3)]))

    def body(d):
        classic_body(s, d, pect=(0.75, 0.5, 0.55), dorsal_len=0.7)
        finish_body(s, d, dorsal_len=0.7, dorsal_w=0.15)

    def jaw(d):
        H = s["hinge"]
        wh = s["torso"](H)
        bar_y0, bar_y1, half = 1.45, 1.78, 1.05
        side = [(wh, H)] + quad((wh, H), (wh * 0.85, 1.3), (0.36, bar_y0), 6)[1:]
        side += quad((0.36, bar_y0), (half * 0.7, bar_y0 - 0.05), (half, bar_y0 + 0.02), 6)[1:]
        side += arc(half - 0.02, (bar_y0 + bar_y1) / 2 + 0.01, (bar_y1 - bar_y0) / 2, -80, 80, 8)[1:]
        side += quad((half - 0.02, bar_y1), (half * 0.55, bar_y1 + 0.04), (0.0, bar_y1 + 0.08), 8)[1:]
        head_piece(d, s, side)
        for m in (1, -1):
            x = m * (half - 0.1)
            d.circle(x, (bar_y0 + bar_y1) / 2, 0.08, fill=DARK)
            d.circle(x + 0.02 * m, (bar_y0 + bar_y1) / 2 + 0.025, 0.028, fill=WHITE)
            d.line([(m * 0.25, bar_y1 + 0.0), (m * 0.7, bar_y1 - 0.04)], stroke=DETAIL, width=0.03)

    def tail(d):
        tail_crescent(d, s, spread=0.85, length=1.2)

    return s, body, jaw, tail


def make_bonnethead():
    s = dict(name="bonnethead", nose=1.85, hinge=1.0, pivot=-1.0,
             torso=Profile([(-1.0, 0.15), (-0.45, 0.3), (0.2, 0.46), (0.7, 0.45), (1.0, 0.36)]))

    def body(d):
        classic_body(s, d, pect=(0.62, 0.45, 0.5))
        finish_body(s, d, dorsal_len=0.55)
        for y in (0.4, 0.0, -0.4):  # a few freckles
            for m in (1, -1):
                d.circle(m * 0.24, y, 0.035, fill=DETAIL, extent=False)

    def jaw(d):
        H = s["hinge"]
        wh = s["torso"](H)
        # a round shovel, wider than the neck
        side = [(wh, H)] + cubic((wh, H), (0.5, 1.25), (0.62, 1.45), (0.56, 1.62), 8)[1:]
        side += cubic((0.56, 1.62), (0.5, 1.8), (0.25, 1.88), (0.0, 1.88), 10)[1:]
        head_piece(d, s, side)
        for m in (1, -1):
            d.circle(m * 0.48, 1.52, 0.075, fill=DARK)
            d.circle(m * 0.48 + 0.02 * m, 1.545, 0.026, fill=WHITE)
        d.line(quad((-0.35, 1.78), (0, 1.84), (0.35, 1.78), 6), stroke=DETAIL, width=0.03)

    def tail(d):
        tail_crescent(d, s, spread=0.8, length=1.15)

    return s, body, jaw, tail


def make_tigershark():
    s = dict(name="tigershark", nose=2.1, hinge=1.1, pivot=-1.1, snout=(2.3, 1.8),
             torso=Profile([(-1.1, 0.17), (-0.5, 0.36), (0.3, 0.56), (0.8, 0.54), (1.1, 0.46)]))

    def body(d):
        cid = classic_body(s, d, pect=(0.85, 0.55, 0.55))
        for i, y in enumerate([0.85, 0.55, 0.25, -0.05, -0.35, -0.65, -0.9]):
            w = s["torso"](y)
            k = 0.08 if i % 2 else 0.0
            bar = quad((-w - 0.1, y + 0.05 + k), (0, y - 0.12), (w + 0.1, y + 0.05 - k), 8)
            bar2 = quad((w + 0.1, y - 0.04 - k), (0, y - 0.24), (-w - 0.1, y - 0.04 + k), 8)
            d.poly(bar + bar2, fill=MID, stroke="none", clip=cid, extent=False, opacity=0.75)
        finish_body(s, d)

    def jaw(d):
        side = snout_side(s)
        cid = head_piece(d, s, side)
        for y in (1.35, 1.6):
            d.poly(ellipse_pts(0, y, 0.28, 0.04, 0, 12), fill=MID, stroke="none", clip=cid, extent=False, opacity=0.7)
        eyes(d, s, 1.6, side=lambda y: width_at(side, y))

    def tail(d):
        tail_crescent(d, s)
        P = s["pivot"]
        for y in (P - 0.2, P - 0.4):
            d.line([(-0.09, y), (0.09, y - 0.03)], stroke=MID, width=0.06, extent=False)

    return s, body, jaw, tail


def make_whaleshark():
    s = dict(name="whaleshark", nose=2.2, hinge=1.3, pivot=-1.2, snout=(3.2, 3.0),
             torso=Profile([(-1.2, 0.2), (-0.5, 0.45), (0.4, 0.68), (1.0, 0.7), (1.3, 0.66)]))

    def body(d):
        cid = classic_body(s, d, pect=(0.95, 0.6, 0.55), pect_y=0.6)
        for m in (0.0, 0.3, -0.3):  # ridges
            line = [(m * s["torso"](y) / 0.7 * 0.7, y) for y in [lerp(1.2, -1.1, i / 12) for i in range(13)]]
            d.line(line, stroke=DETAIL, width=0.03, clip=cid, extent=False)
        for row in range(9):
            y = 1.05 - row * 0.26
            w = s["torso"](y)
            n = 4 if row % 2 else 5
            for i in range(n):
                x = lerp(-w * 0.85, w * 0.85, (i + (0.5 if row % 2 else 0)) / (n - (0 if row % 2 else 1)) if n > 1 else 0.5)
                d.circle(x, y, 0.05, fill=DETAIL, clip=cid, extent=False)
        finish_body(s, d, dorsal_y=-0.1, dorsal_len=0.6, dorsal_w=0.14)

    def jaw(d):
        side = snout_side(s)
        cid = head_piece(d, s, side)
        for i in range(7):
            for j in range(3):
                x = -0.5 + i * 0.165 + (0.08 if j % 2 else 0)
                y = 1.45 + j * 0.2
                d.circle(x, y, 0.04, fill=DETAIL, clip=cid, extent=False)
        # the wide mouth along the front edge
        d.line(quad((-0.45, 2.08), (0, 2.16), (0.45, 2.08), 8), stroke=LINE, width=0.045)
        for m in (1, -1):
            d.circle(m * 0.55, 1.75, 0.055, fill=DARK)

    def tail(d):
        tail_crescent(d, s, spread=1.05, length=1.35, asym=0.35)

    return s, body, jaw, tail


def make_threshershark():
    s = dict(name="threshershark", nose=2.05, hinge=1.0, pivot=-0.95, snout=(1.8, 1.7),
             torso=Profile([(-0.95, 0.15), (-0.4, 0.32), (0.25, 0.48), (0.7, 0.46), (1.0, 0.38)]))

    def body(d):
        classic_body(s, d, pect=(0.95, 0.45, 0.7))
        finish_body(s, d)

    def jaw(d):
        side = snout_side(s)
        head_piece(d, s, side)
        eyes(d, s, 1.45, r=0.1, side=lambda y: width_at(side, y))  # big eyes

    def tail(d):
        tail_thresher(d, s, whip=2.5)

    return s, body, jaw, tail


def make_foxshark():
    s = dict(name="foxshark", nose=2.3, hinge=1.05, pivot=-0.95, snout=(1.4, 1.2),
             torso=Profile([(-0.95, 0.13), (-0.4, 0.27), (0.25, 0.41), (0.75, 0.4), (1.05, 0.32)]))

    def body(d):
        classic_body(s, d, pect=(0.8, 0.35, 0.75))
        for m in (1, -1):  # the fox's pale flank stripe
            d.line([(m * s["torso"](y) * 0.72, y) for y in [lerp(0.8, -0.8, i / 10) for i in range(11)]],
                   stroke=DETAIL, width=0.04, extent=False)
        finish_body(s, d, dorsal_len=0.55, dorsal_w=0.1)

    def jaw(d):
        side = snout_side(s)
        head_piece(d, s, side)
        eyes(d, s, 1.5, r=0.08, side=lambda y: width_at(side, y))
        for m in (1, -1):  # ears of a fox: two tufts behind the eyes
            d.poly([(m * 0.12, 1.2), (m * 0.3, 1.45), (m * 0.25, 1.15)], fill=MID, width=0.03)

    def tail(d):
        tail_thresher(d, s, whip=1.7, width=0.17, lower=0.35, side_bend=0.35)

    return s, body, jaw, tail


def make_sawfish():
    s = dict(name="sawfish", nose=1.65, hinge=0.95, pivot=-1.1, snout=(2.0, 1.6),
             torso=Profile([(-1.1, 0.13), (-0.6, 0.25), (0.0, 0.42), (0.6, 0.44), (0.95, 0.34)]))

    def body(d):
        # broad, ray-like pectorals close behind the head
        fin(d, 0.75, s, 0.85, 0.8, 0.55, curve=0.35)
        fin(d, -0.35, s, 0.35, 0.3, 0.25, curve=0.1)
        fill, right, left = torso_outline(s)
        d.poly(fill, fill=BODY, stroke="none")
        cid = d.clip(fill)
        d.poly([(s["torso"](y) * 0.5, y) for y in [lerp(0.8, -1.0, i / 16) for i in range(17)]] +
               [(-s["torso"](y) * 0.5, y) for y in [lerp(-1.0, 0.8, i / 16) for i in range(17)]],
               fill=BACK, stroke="none", clip=cid, extent=False)
        d.line(right)
        d.line(left)
        dorsal(d, -0.05, 0.45, 0.1)
        dorsal(d, -0.7, 0.35, 0.08)

    def jaw(d):
        side = snout_side(s)
        head_piece(d, s, side)
        # the saw: a long flat blade with teeth on both edges
        y0, y1, hw = s["nose"] - 0.1, s["nose"] + 1.55, 0.1
        blade = [(hw, y0), (hw * 0.8, y1 - 0.05), (0.0, y1 + 0.04)]
        blade = blade + mirror(list(reversed(blade)))[1:]
        for i in range(9):
            y = lerp(y0 + 0.12, y1 - 0.1, i / 8)
            for m in (1, -1):
                d.poly([(m * (hw * 0.85), y + 0.05), (m * (hw + 0.11), y + 0.01), (m * (hw * 0.85), y - 0.04)],
                       fill=WHITE, width=0.025)
        d.poly(blade, fill=SHADE, width=0.05)
        d.line([(0, y0), (0, y1 - 0.05)], stroke=DETAIL, width=0.03)
        eyes(d, s, 1.2, r=0.065, side=lambda y: width_at(side, y))

    def tail(d):
        tail_crescent(d, s, spread=0.55, length=1.0, asym=0.5, notch=0.25)

    return s, body, jaw, tail


def make_megalodon():
    s = dict(name="megalodon", nose=2.2, hinge=1.15, pivot=-1.1, snout=(2.1, 1.7),
             torso=Profile([(-1.1, 0.2), (-0.5, 0.45), (0.3, 0.66), (0.8, 0.63), (1.15, 0.54)]))

    def body(d):
        cid = classic_body(s, d, pect=(1.05, 0.65, 0.6))
        for a, b in (((0.15, 0.5), (0.4, 0.2)), ((-0.3, -0.1), (-0.05, -0.45)), ((0.2, -0.5), (0.35, -0.75))):
            d.line([a, b], stroke=MID, width=0.04, clip=cid, extent=False)  # old scars
        finish_body(s, d, dorsal_len=0.75, dorsal_w=0.17)

    def jaw(d):
        side = snout_side(s)
        head_piece(d, s, side)
        # teeth peeking out along the snout
        for i in range(5):
            y = lerp(1.5, 2.0, i / 4)
            x = width_at(side, y)
            for m in (1, -1):
                d.poly([(m * (x - 0.03), y + 0.05), (m * (x + 0.08), y - 0.02), (m * (x - 0.03), y - 0.05)],
                       fill=WHITE, width=0.025)
        d.line(side[1:-1], stroke=LINE, width=0.07)
        eyes(d, s, 1.6, r=0.08, side=lambda y: width_at(side, y))
        for m in (1, -1):
            d.line([(m * 0.18, 1.72), (m * 0.4, 1.64)], stroke=DARK, width=0.04)  # brows

    def tail(d):
        tail_crescent(d, s, spread=1.1, length=1.3)

    return s, body, jaw, tail


def make_seal(name="seal", scale=1.0, pup=False):
    s = dict(name=name, nose=1.95, hinge=1.2, pivot=-1.1, snout=(2.0, 2.0),
             torso=Profile([(-1.1, 0.2), (-0.6, 0.42), (0.1, 0.57), (0.8, 0.51), (1.2, 0.4)]))

    def body(d):
        for m in (1, -1):  # fore flippers
            root = (m * 0.42, 0.45)
            tip = (m * 1.0, -0.15)
            pts = quad(root, (m * 0.9, 0.45), tip, 10) + quad(tip, (m * 0.72, 0.0), (m * 0.4, 0.1), 10)[1:]
            d.poly(pts, fill=FIN)
            for t in (0.35, 0.65):
                d.line([(m * lerp(0.5, 0.8, t), lerp(0.35, 0.05, t)), (m * lerp(0.85, 0.95, t), lerp(0.05, -0.12, t))],
                       stroke=DETAIL, width=0.03)
        fill, right, left = torso_outline(s)
        d.poly(fill, fill=BODY, stroke="none")
        cid = d.clip(fill)
        if not pup:
            for (x, y, r) in ((0.2, 0.5, 0.09), (-0.25, 0.2, 0.11), (0.15, -0.2, 0.08), (-0.1, -0.55, 0.07),
                              (0.3, -0.5, 0.06), (-0.32, 0.65, 0.06)):
                d.poly(ellipse_pts(x, y, r, r * 0.75, 30, 12), fill=DETAIL, stroke="none", clip=cid, extent=False)
        else:
            for (x, y) in ((0.2, 0.4), (-0.2, 0.1), (0.15, -0.3), (-0.25, -0.5)):  # fluff
                d.line(quad((x - 0.08, y), (x, y + 0.06), (x + 0.08, y), 4), stroke=SHADE, width=0.035, clip=cid,
                       extent=False)
        d.line(right)
        d.line(left)

    def jaw(d):
        side = snout_side(s)
        head_piece(d, s, side)
        r = 0.1 if pup else 0.085
        for m in (1, -1):
            d.circle(m * 0.2, 1.62, r, fill=DARK)
            d.circle(m * 0.2 + 0.03, 1.65, r * 0.38, fill=WHITE)
            for k in (-1, 0, 1):
                d.line([(m * 0.1, 1.82 + k * 0.02), (m * 0.42, 1.79 + k * 0.07)], stroke=MID, width=0.018)
        d.poly(ellipse_pts(0, 1.86, 0.07, 0.05), fill=DARK, stroke="none")

    def tail(d):
        tail_seal(d, s)

    return s, body, jaw, tail


def make_crescshark():
    s = dict(name="crescshark", nose=2.15, hinge=1.05, pivot=-1.05, snout=(1.9, 1.6),
             torso=Profile([(-1.05, 0.16), (-0.5, 0.34), (0.25, 0.52), (0.75, 0.5), (1.05, 0.42)]))

    def body(d):
        cid = classic_body(s, d, pect=(0.9, 0.5, 0.75))
        for y, r in ((0.6, 0.22), (0.05, 0.2), (-0.5, 0.15)):  # crescent moons along the back
            outer = arc(0, y, r, 200, 340, 10)
            inner = list(reversed(arc(0, y - 0.08, r * 0.85, 205, 335, 10)))
            d.poly(outer + inner, fill=MID, stroke="none", clip=cid, extent=False)
        finish_body(s, d, dorsal_y=-0.2, dorsal_len=0.4, dorsal_w=0.1)

    def jaw(d):
        side = snout_side(s)
        head_piece(d, s, side)
        eyes(d, s, 1.55, side=lambda y: width_at(side, y))
        outer = arc(0, 1.75, 0.16, 200, 340, 8)
        inner = list(reversed(arc(0, 1.69, 0.14, 205, 335, 8)))
        d.poly(outer + inner, fill=MID, stroke="none", extent=False)

    def tail(d):
        tail_crescent(d, s, spread=1.15, length=1.3, notch=0.6, asym=0.0)

    return s, body, jaw, tail


def make_worca():
    s = dict(name="worca", nose=1.95, hinge=1.1, pivot=-1.05, snout=(2.3, 1.9),
             torso=Profile([(-1.05, 0.18), (-0.5, 0.42), (0.3, 0.6), (0.8, 0.58), (1.1, 0.5)]))

    def body(d):
        for m in (1, -1):  # paddle flippers
            root = (m * 0.5, 0.55)
            tip = (m * 1.05, 0.05)
            pts = quad(root, (m * 1.0, 0.55), tip, 10) + quad(tip, (m * 0.9, -0.1), (m * 0.48, 0.25), 10)[1:]
            d.poly(pts, fill=DETAIL)
        fill, right, left = torso_outline(s)
        d.poly(fill, fill=DETAIL, stroke="none")
        cid = d.clip(fill)
        # the white flank patches and the pale saddle behind the fin
        for m in (1, -1):
            d.poly(cubic((m * 0.65, 0.1), (m * 0.25, -0.1), (m * 0.2, -0.6), (m * 0.5, -0.95), 10) +
                   cubic((m * 0.5, -0.95), (m * 0.75, -0.6), (m * 0.75, -0.2), (m * 0.65, 0.1), 10),
                   fill=BODY, stroke="none", clip=cid, extent=False)
        d.poly(ellipse_pts(0, -0.45, 0.22, 0.16), fill=SHADE, stroke="none", clip=cid, extent=False)
        d.line(right)
        d.line(left)
        dorsal(d, 0.0, 0.8, 0.16, fill=DARK)

    def jaw(d):
        side = snout_side(s)
        H = s["hinge"]
        wh = s["torso"](H)
        left = mirror(list(reversed(side)))
        disc = arc(0, H, wh, 180, 360, 16)[1:-1]
        fill = side + left[1:] + disc
        d.poly(fill, fill=DETAIL, stroke="none")
        cid = d.clip(fill)
        for m in (1, -1):  # the eye patches
            d.poly(ellipse_pts(m * 0.26, 1.45, 0.2, 0.1, -m * 25, 14), fill=BODY, stroke="none", clip=cid, extent=False)
        d.line(side + left[1:])
        for m in (1, -1):
            d.circle(m * 0.4, 1.32, 0.05, fill=DARK)

    def tail(d):
        tail_flukes(d, s, dark=True)


    return s, body, jaw, tail


def make_ancient():
    s = dict(name="ancient", nose=2.15, hinge=1.1, pivot=-1.0, snout=(2.6, 2.2),
             torso=Profile([(-1.0, 0.18), (-0.45, 0.4), (0.3, 0.58), (0.8, 0.57), (1.1, 0.5)]))

    def body(d):
        cid = classic_body(s, d, pect=(0.8, 0.6, 0.45), gill=False, back=False)
        for i in range(7):  # bony plates across the back
            y = 0.85 - i * 0.28
            w = s["torso"](y)
            plate = quad((-w * 0.9, y - 0.02), (0, y + 0.14), (w * 0.9, y - 0.02), 8) + \
                quad((w * 0.9, y - 0.18), (0, y - 0.06), (-w * 0.9, y - 0.18), 8)
            d.poly(plate, fill=BACK if i % 2 else SHADE, stroke=DETAIL, width=0.03, clip=cid, extent=False)
        for i in range(6):
            y = 0.75 - i * 0.3
            d.poly([(0, y + 0.09), (0.06, y - 0.04), (0, y - 0.09), (-0.06, y - 0.04)], fill=MID, width=0.025)

    def jaw(d):
        side = snout_side(s)
        cid = head_piece(d, s, side)
        # the armoured skull: three plates
        d.poly([(0, 2.0), (0.3, 1.7), (0.25, 1.35), (0, 1.45), (-0.25, 1.35), (-0.3, 1.7)], fill=SHADE,
               stroke=DETAIL, width=0.03, clip=cid, extent=False)
        for m in (1, -1):
            d.poly([(m * 0.28, 1.33), (m * 0.5, 1.25), (m * 0.45, 1.0), (m * 0.2, 1.15)], fill=BACK, stroke=DETAIL,
                   width=0.03, clip=cid, extent=False)
        eyes(d, s, 1.55, r=0.07, inset=0.14, side=lambda y: width_at(side, y))
        for i in range(4):  # the blade-like jaw edge
            y = lerp(1.7, 2.05, i / 3)
            x = width_at(side, y)
            for m in (1, -1):
                d.poly([(m * (x - 0.04), y + 0.04), (m * (x + 0.06), y), (m * (x - 0.04), y - 0.04)], fill=WHITE,
                       width=0.02)

    def tail(d):
        tail_crescent(d, s, spread=0.9, length=1.2, asym=0.45)
        P = s["pivot"]
        for y in (P - 0.15, P - 0.32):
            d.line(quad((-0.1, y), (0, y + 0.04), (0.1, y), 4), stroke=DETAIL, width=0.03, extent=False)

    return s, body, jaw, tail


def make_dragon():
    s = dict(name="dragon", nose=2.0, hinge=1.1, pivot=-0.85, snout=(1.8, 1.5),
             torso=Profile([(-0.85, 0.2), (-0.35, 0.38), (0.3, 0.52), (0.8, 0.5), (1.1, 0.4)]))

    def body(d):
        for m in (1, -1):  # wings: ribbed, with a scalloped trailing edge
            root_f = (m * 0.42, 0.75)
            tip = (m * 1.45, 0.15)
            lead = quad(root_f, (m * 1.1, 0.95), tip, 10)
            trail = []
            ribs = [(m * 1.45, 0.15), (m * 1.2, -0.35), (m * 0.85, -0.4), (m * 0.42, -0.1)]
            for a, b in zip(ribs, ribs[1:]):
                mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2 + 0.1)
                trail += quad(a, mid, b, 6)[1:]
            d.poly(lead + trail, fill=FIN)
            for r in ribs[1:-1]:
                d.line([(m * 0.5, 0.6), r], stroke=DETAIL, width=0.035)
        fill, right, left = torso_outline(s)
        d.poly(fill, fill=BODY, stroke="none")
        cid = d.clip(fill)
        for i in range(9):  # belly scales
            y = 0.85 - i * 0.2
            w = s["torso"](y)
            d.line(quad((-w * 0.6, y), (0, y - 0.08), (w * 0.6, y), 6), stroke=SHADE, width=0.03, clip=cid,
                   extent=False)
        d.line(right)
        d.line(left)
        for i in range(7):  # spikes along the spine
            y = 0.9 - i * 0.28
            d.poly([(0, y + 0.14), (0.08, y - 0.06), (0, y - 0.02), (-0.08, y - 0.06)], fill=MID, width=0.03)

    def jaw(d):
        side = snout_side(s)
        for m in (1, -1):  # horns swept back over the neck
            d.poly(cubic((m * 0.15, 1.45), (m * 0.35, 1.3), (m * 0.45, 1.0), (m * 0.55, 0.75), 10) +
                   cubic((m * 0.55, 0.75), (m * 0.4, 1.0), (m * 0.25, 1.25), (m * 0.05, 1.35), 10),
                   fill=SHADE, width=0.04)
        head_piece(d, s, side)
        for m in (1, -1):
            d.poly([(m * 0.3, 1.5), (m * 0.16, 1.55), (m * 0.2, 1.44)], fill=DARK, width=0.02)
            d.circle(m * 0.09, 1.9, 0.025, fill=DARK)
            # the frill of small spikes along the head
            y = 1.3
            x = width_at(side, y)
            d.poly([(m * (x - 0.02), y + 0.08), (m * (x + 0.14), y - 0.02), (m * (x - 0.02), y - 0.06)], fill=FIN,
                   width=0.03)

    def tail(d):
        tail_long(d, s, length=1.8, ridge="spikes", spade=True)

    return s, body, jaw, tail


def make_fang():
    s = dict(name="fang", nose=2.15, hinge=1.1, pivot=-1.05, snout=(1.7, 1.4),
             torso=Profile([(-1.05, 0.15), (-0.5, 0.34), (0.25, 0.52), (0.75, 0.5), (1.1, 0.42)]))

    def body(d):
        # jagged, hooked fins
        for m in (1, -1):
            x = s["torso"](0.5) - 0.05
            pts = [(m * x, 0.5), (m * (x + 0.45), 0.35), (m * (x + 0.6), 0.05), (m * (x + 0.95), -0.35),
                   (m * (x + 0.5), -0.1), (m * (x + 0.35), -0.25), (m * x, 0.0)]
            d.poly(pts, fill=FIN, join="miter")
        classic_body(s, d, pect=None, gill=False)
        for y in (0.7, 0.5, 0.3):  # claw marks
            for m in (1, -1):
                d.line([(m * 0.1, y), (m * 0.32, y - 0.18)], stroke=MID, width=0.04, extent=False)
        dorsal(d, -0.1, 0.7, 0.14, fill=MID)

    def jaw(d):
        side = snout_side(s)
        for m in (1, -1):  # the fangs, hanging out past the snout
            d.poly([(m * 0.16, 1.85), (m * 0.32, 1.95), (m * 0.27, 2.4), (m * 0.2, 1.95)], fill=WHITE, width=0.035,
                   join="miter")
        head_piece(d, s, side)
        for m in (1, -1):
            d.poly([(m * 0.35, 1.6), (m * 0.14, 1.66), (m * 0.2, 1.52)], fill=DARK, width=0.02)  # slit eyes
        d.line(quad((-0.2, 1.9), (0, 1.82), (0.2, 1.9), 6), stroke=MID, width=0.03)

    def tail(d):
        tail_crescent(d, s, spread=1.0, length=1.25)
        P = s["pivot"]
        for m in (1, -1):
            d.poly([(m * 0.1, P - 0.25), (m * 0.3, P - 0.2), (m * 0.12, P - 0.35)], fill=MID, width=0.025)

    return s, body, jaw, tail


def make_croco():
    s = dict(name="croco", nose=2.35, hinge=1.0, pivot=-0.75,
             torso=Profile([(-0.75, 0.28), (-0.3, 0.46), (0.3, 0.52), (0.75, 0.48), (1.0, 0.34)]))

    def body(d):
        for y0, m in ((0.65, 1), (0.65, -1), (-0.45, 1), (-0.45, -1)):  # four splayed legs with toes
            x0 = m * (s["torso"](y0) - 0.05)
            up = 1 if y0 > 0 else -1
            knee = (x0 + m * 0.5, y0 + up * 0.12)
            foot = (knee[0] + m * 0.12, knee[1] + up * 0.3)
            for k in (-1, 0, 1):
                d.poly(ellipse_pts(foot[0] + k * 0.1, foot[1] + up * (0.1 - abs(k) * 0.04), 0.06, 0.13, -k * 25, 8),
                       fill=FIN, width=0.04)
            leg = [(x0, y0 + 0.16), (knee[0], knee[1] + 0.1), (foot[0] + m * 0.08, foot[1]),
                   (foot[0] - m * 0.1, foot[1]), (knee[0] - m * 0.05, knee[1] - 0.1), (x0, y0 - 0.16)]
            d.poly(leg, fill=FIN, width=0.05)
        fill, right, left = torso_outline(s)
        d.poly(fill, fill=BODY, stroke="none")
        cid = d.clip(fill)
        for row in range(8):  # rows of scutes
            y = 0.85 - row * 0.22
            w = s["torso"](y)
            for k in (-1, 0, 1):
                d.poly(ellipse_pts(k * w * 0.42, y, 0.1, 0.075, 0, 10), fill=SHADE, stroke=DETAIL, width=0.025,
                       clip=cid, extent=False)
        d.line(right)
        d.line(left)

    def jaw(d):
        H = s["hinge"]
        wh = s["torso"](H)
        N = s["nose"]
        side = [(wh, H)] + cubic((wh, H), (0.3, 1.25), (0.2, 1.45), (0.2, 1.7), 8)[1:]
        side += quad((0.2, 1.7), (0.19, 2.1), (0.24, 2.22), 6)[1:] + arc(0.12, 2.24, 0.12, 0, 90, 6)[1:] + [(0, N)]
        head_piece(d, s, side)
        for i in range(6):  # teeth along the long snout
            y = lerp(1.6, 2.2, i / 5)
            x = width_at(side, y)
            for m in (1, -1):
                d.poly([(m * (x - 0.02), y + 0.04), (m * (x + 0.07), y - 0.01), (m * (x - 0.02), y - 0.03)],
                       fill=WHITE, width=0.02)
        for m in (1, -1):
            d.poly(ellipse_pts(m * 0.2, 1.35, 0.1, 0.08), fill=BACK, width=0.035)  # eye bumps
            d.circle(m * 0.2, 1.36, 0.045, fill=DARK)
            d.circle(m * 0.05, 2.28, 0.02, fill=DARK)
        d.line([(0, 1.5), (0, 2.1)], stroke=SHADE, width=0.03)

    def tail(d):
        tail_long(d, s, length=2.2, ridge="scutes")

    return s, body, jaw, tail


def make_dyno():
    s = dict(name="dyno", nose=2.05, hinge=1.1, pivot=-0.8, snout=(2.0, 1.4),
             torso=Profile([(-0.8, 0.24), (-0.3, 0.44), (0.3, 0.52), (0.8, 0.46), (1.1, 0.34)]))

    def body(d):
        for y0, span in ((0.55, 0.85), (-0.4, 0.6)):  # four paddles of a sea reptile
            fin(d, y0, s, span, 0.35, 0.45, curve=0.3, tip_round=0.06)
        fill, right, left = torso_outline(s)
        d.poly(fill, fill=BODY, stroke="none")
        cid = d.clip(fill)
        for y in (0.85, 0.45, 0.05, -0.35, -0.7):
            d.poly(ellipse_pts(0, y, 0.3, 0.1), fill=BACK, stroke="none", clip=cid, extent=False)
        d.line(right)
        d.line(left)
        for i in range(6):  # plates along the back
            y = 0.85 - i * 0.3
            r = 0.16 if i in (1, 2, 3) else 0.12
            d.poly([(0, y + r * 1.3), (r, y), (0, y - r * 0.9), (-r, y)], fill=SHADE, stroke=DETAIL, width=0.035)

    def jaw(d):
        side = snout_side(s)
        head_piece(d, s, side)
        eyes(d, s, 1.4, r=0.07, side=lambda y: width_at(side, y))
        d.line([(0, 1.3), (0, 1.9)], stroke=SHADE, width=0.04)
        for i in range(4):
            y = lerp(1.6, 1.95, i / 3)
            x = width_at(side, y)
            for m in (1, -1):
                d.poly([(m * (x - 0.02), y + 0.04), (m * (x + 0.06), y), (m * (x - 0.02), y - 0.03)], fill=WHITE,
                       width=0.02)

    def tail(d):
        tail_long(d, s, length=1.8, ridge="plates", fin_pair=True)

    return s, body, jaw, tail


def make_silver():
    s = dict(name="silver", nose=2.2, hinge=1.0, pivot=-1.0, snout=(1.6, 1.4),
             torso=Profile([(-1.0, 0.14), (-0.45, 0.29), (0.25, 0.44), (0.7, 0.43), (1.0, 0.36)]))

    def body(d):
        cid = classic_body(s, d, pect=(0.8, 0.45, 0.6))
        for k in range(4):  # metallic glints
            y = 0.75 - k * 0.45
            d.poly([(-0.3, y), (0.25, y + 0.22), (0.33, y + 0.14), (-0.22, y - 0.08)], fill=WHITE, stroke="none",
                   clip=cid, extent=False)
            d.line([(-0.32, y - 0.1), (0.2, y + 0.1)], stroke=SHADE, width=0.025, clip=cid, extent=False)
        finish_body(s, d, dorsal_len=0.55, dorsal_w=0.11)

    def jaw(d):
        side = snout_side(s)
        cid = head_piece(d, s, side)
        d.poly([(-0.2, 1.3), (0.15, 1.6), (0.22, 1.52), (-0.14, 1.22)], fill=WHITE, stroke="none", clip=cid,
               extent=False)
        eyes(d, s, 1.5, side=lambda y: width_at(side, y))

    def tail(d):
        tail_crescent(d, s, spread=0.95, length=1.2, notch=0.45, asym=0.15)

    return s, body, jaw, tail


def emblem(d, kind, y=0.05, r=0.3):
    d.circle(0, y, r, fill=WHITE, stroke=LINE, width=0.05)
    d.circle(0, y, r * 0.82, fill="none", stroke=SHADE, width=0.035)
    if kind == "coins":
        d.circle(0, y, r * 0.6, fill=SHADE, stroke=MID, width=0.035)
        star = []
        for i in range(10):
            a = math.radians(90 + i * 36)
            rr = r * (0.42 if i % 2 == 0 else 0.18)
            star.append((rr * math.cos(a), y + rr * math.sin(a)))
        d.poly(star, fill=MID, stroke="none")
    elif kind == "fat":
        # a bold plus: eat everything
        t, l = r * 0.17, r * 0.5
        d.poly([(-t, y + l), (t, y + l), (t, y + t), (l, y + t), (l, y - t), (t, y - t), (t, y - l), (-t, y - l),
                (-t, y - t), (-l, y - t), (-l, y + t), (-t, y + t)], fill=MID, stroke="none")
    elif kind == "stop":
        # an hourglass: time stands still
        a, b = r * 0.38, r * 0.52
        d.poly([(-a, y + b), (a, y + b), (0.03, y), (a, y - b), (-a, y - b), (-0.03, y)], fill=MID, stroke="none")
        d.line([(-a * 1.2, y + b), (a * 1.2, y + b)], stroke=DARK, width=0.04)
        d.line([(-a * 1.2, y - b), (a * 1.2, y - b)], stroke=DARK, width=0.04)


def make_bonus(kind):
    # a short, chubby carrier with its booster's badge on the back
    s = dict(name="bonus_" + kind, nose=1.95, hinge=0.95, pivot=-0.9, snout=(2.0, 1.8),
             torso=Profile([(-0.9, 0.18), (-0.45, 0.4), (0.15, 0.58), (0.6, 0.56), (0.95, 0.46)]))

    def body(d):
        classic_body(s, d, pect=(0.7, 0.45, 0.45), dorsal_y=-0.4, gill=True)
        dorsal(d, -0.55, 0.4, 0.1)
        emblem(d, kind)

    def jaw(d):
        side = snout_side(s)
        head_piece(d, s, side)
        eyes(d, s, 1.45, r=0.09, side=lambda y: width_at(side, y))
        d.line(quad((-0.15, 1.78), (0, 1.72), (0.15, 1.78), 5), stroke=MID, width=0.03)  # a grin

    def tail(d):
        tail_crescent(d, s, spread=0.8, length=1.05, notch=0.3)

    return s, body, jaw, tail


SKINS = [make_shark, make_hammerhead, make_bonnethead, make_tigershark, make_whaleshark, make_threshershark,
         make_foxshark, make_sawfish, make_megalodon, make_seal, lambda: make_seal("seal_baby", pup=True),
         make_crescshark, make_worca, make_ancient, make_dragon, make_fang, make_croco, make_dyno, make_silver,
         lambda: make_bonus("coins"), lambda: make_bonus("fat"), lambda: make_bonus("stop")]


def arrow():
    d = Drawing()
    d.poly([(0, 0.55), (0.42, 0.0), (0.2, 0.02), (0.2, -0.5), (-0.2, -0.5), (-0.2, 0.02), (-0.42, 0.0)],
           fill=WHITE, stroke=LINE, width=0.08, join="round")
    d.poly([(0, 0.4), (0.22, 0.1), (0.08, 0.1), (0.08, -0.38), (-0.08, -0.38), (-0.08, 0.1), (-0.22, 0.1)],
           fill=BACK, stroke="none")
    return d


def main():
    os.makedirs(OUT, exist_ok=True)
    for f in os.listdir(OUT):
        if f.endswith(".svg"):
            os.remove(os.path.join(OUT, f))
    frames, parts = [], {}
    for make in SKINS:
        s, body, jaw, tail = make()
        name = s["name"]
        entry = {"hinge": [0.0, s["hinge"]], "pivot": [0.0, s["pivot"]]}
        for part, draw in (("body", body), ("jaw", jaw), ("tail", tail)):
            d = Drawing()
            draw(d)
            cx, cy, e = fit_frame(d)
            if part == "body":
                cx = 0.0  # keep the spine on the model's axis
                x0, y0, x1, y1 = d.bbox()
                e = max(2 * max(abs(x0), abs(x1)), y1 - y0) * 1.08
            frame = f"{name}_{part}"
            with open(os.path.join(OUT, frame + ".svg"), "w") as fh:
                fh.write(svg_document(d, cx, cy, e))
            entry[part] = {"frame": frame, "centre": [round(cx, 4), round(cy, 4)], "edge": round(e, 4)}
            frames.append(frame)
        parts[name] = entry
    d = arrow()
    cx, cy, e = fit_frame(d)
    with open(os.path.join(OUT, "arrow.svg"), "w") as fh:
        fh.write(svg_document(d, cx, cy, e))
    frames.append("arrow")
    parts["_arrow"] = {"frame": "arrow", "centre": [round(cx, 4), round(cy, 4)], "edge": round(e, 4)}
    with open(os.path.join(OUT, "frames.txt"), "w") as fh:
        fh.write("# Written by tools/art/make_sharks.py: body, jaw and tail of every skin, and the direction arrow.\n")
        fh.write("\n".join(frames) + "\n")
    with open(os.path.join(OUT, "parts.json"), "w") as fh:
        json.dump(parts, fh, indent=1, sort_keys=True)
        fh.write("\n")
    print(f"{len(frames)} frames in {OUT}")


if __name__ == "__main__":
    main()
