#!/usr/bin/env python3
"""Draws the sea-floor pieces (art/env/) and the effect sprites (art/fx/) as SVGs, with their frame
lists.

Run: `python3 tools/art/make_env.py` (Python 3 standard library only). The SVGs are committed.

Floor pieces are seen from straight above, far below the swimming sharks. They are drawn in light
greys with darker details: the templates tint them with the deep-water colour and a low alpha, so
the same drawing reads as a dark shape through the water whatever the theme. Shapes are jittered
from a fixed seed per piece, so a rerun writes the same files.

Effect sprites are white on transparent so the effects colour them (gold, power, the yellow target).
"""

import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (BACK, BODY, DARK, DETAIL, LINE, MID, SHADE, WHITE, Drawing, arc, cubic, ellipse_pts, fit_frame,
                    lerp, quad, rotate, svg_document, translate)

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def blob(rng, cx, cy, r, jitter=0.25, n=18, squash=1.0, rot=0.0):
    pts = []
    phase = rng.uniform(0, 6.28)
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + jitter * (0.6 * math.sin(3 * a + phase) + 0.4 * rng.uniform(-1, 1))
        pts.append((cx + r * k * math.cos(a), cy + r * k * squash * math.sin(a)))
    return rotate(pts, rot, cx, cy)


def smooth(pts, n=4):
    """Chaikin corner cutting: rounds a jittered outline."""
    for _ in range(n):
        out = []
        for i in range(len(pts)):
            a, b = pts[i], pts[(i + 1) % len(pts)]
            out += [(lerp(a[0], b[0], 0.25), lerp(a[1], b[1], 0.25)), (lerp(a[0], b[0], 0.75), lerp(a[1], b[1], 0.75))]
        pts = out
    return pts


# --- floor pieces -------------------------------------------------------------------------------------

def rock(d, rng, cx=0, cy=0, r=1.0, cracks=3):
    outline = smooth(blob(rng, cx, cy, r, 0.22, 14))
    d.poly(outline, fill=BODY, stroke=LINE, width=0.06)
    cid = d.clip(outline)
    # the lit top and the shaded side: the light comes from the upper left
    d.poly(smooth(blob(rng, cx - r * 0.15, cy + r * 0.15, r * 0.65, 0.2, 10)), fill=WHITE, stroke="none", clip=cid,
           extent=False)
    d.poly(translate(outline, r * 0.25, -r * 0.25), fill=SHADE, stroke="none", clip=cid, opacity=0.9, extent=False)
    for _ in range(cracks):
        a = rng.uniform(0, 6.28)
        p0 = (cx + r * 0.2 * math.cos(a), cy + r * 0.2 * math.sin(a))
        p1 = (cx + r * 0.8 * math.cos(a + 0.3), cy + r * 0.8 * math.sin(a + 0.3))
        d.line(quad(p0, ((p0[0] + p1[0]) / 2 + rng.uniform(-0.1, 0.1) * r, (p0[1] + p1[1]) / 2), p1, 4),
               stroke=DETAIL, width=0.04, clip=cid, extent=False)


def rocks(d, rng, n=4):
    spots = [(0, 0, 1.0)] + [(rng.uniform(-1.3, 1.3), rng.uniform(-1.3, 1.3), rng.uniform(0.35, 0.6)) for _ in range(n - 1)]
    for x, y, r in sorted(spots, key=lambda s: s[2]):
        rock(d, rng, x, y, r, 2)


def branch(d, rng, x, y, a, length, depth, width):
    x1, y1 = x + length * math.cos(a), y + length * math.sin(a)
    d.line([(x, y), ((x + x1) / 2 + rng.uniform(-0.05, 0.05), (y + y1) / 2), (x1, y1)], stroke=LINE, width=width + 0.06)
    d.line([(x, y), ((x + x1) / 2, (y + y1) / 2), (x1, y1)], stroke=BODY, width=width)
    if depth > 0:
        for da in (-0.45, 0.4):
            branch(d, rng, x1, y1, a + da + rng.uniform(-0.15, 0.15), length * rng.uniform(0.6, 0.8), depth - 1,
                   width * 0.72)
    else:
        d.circle(x1, y1, width * 0.7, fill=WHITE, stroke=LINE, width=0.04)


def coral(d, rng, arms=5, length=0.55, depth=3):
    d.circle(0, 0, 0.25, fill=SHADE, stroke=LINE, width=0.05)
    for i in range(arms):
        a = 2 * math.pi * i / arms + rng.uniform(-0.2, 0.2)
        branch(d, rng, 0, 0, a, length, depth, 0.16)


def brain(d, rng, r=1.0):
    outline = smooth(blob(rng, 0, 0, r, 0.1, 16))
    d.poly(outline, fill=BODY, stroke=LINE, width=0.07)
    cid = d.clip(outline)
    for k in range(7):  # the meandering grooves
        y = -r + (k + 0.5) * 2 * r / 7
        pts = [(x, y + 0.08 * math.sin(x * 9 + k * 1.7)) for x in [lerp(-r, r, i / 30) for i in range(31)]]
        d.line(pts, stroke=DETAIL, width=0.05, clip=cid, extent=False)
    d.poly(translate(outline, r * 0.2, -r * 0.2), fill=SHADE, stroke="none", clip=cid, opacity=0.5, extent=False)


def fan(d, rng, r=1.2):
    # a sea fan: a lattice spread from a foot
    outline = [(0, -r * 0.9)] + arc(0, -r * 0.9, r * 1.6, 55, 125, 18)
    d.poly(outline, fill=BACK, stroke=LINE, width=0.06)
    cid = d.clip(outline)
    for i in range(9):
        a = math.radians(lerp(58, 122, i / 8))
        d.line([(0, -r * 0.9), (r * 1.6 * math.cos(a), -r * 0.9 + r * 1.6 * math.sin(a))], stroke=DETAIL, width=0.05,
               clip=cid, extent=False)
    for k in range(1, 6):
        d.line(arc(0, -r * 0.9, r * 1.6 * k / 6, 55, 125, 12), stroke=DETAIL, width=0.035, clip=cid, extent=False)


def weed(d, rng, blades=6, length=1.6):
    for i in range(blades):
        a = math.radians(90 + lerp(-70, 70, i / (blades - 1)) + rng.uniform(-8, 8))
        l = length * rng.uniform(0.7, 1.1)
        bend = rng.uniform(-0.4, 0.4)
        tip = (l * math.cos(a), l * math.sin(a) - 0.8)
        mid = (tip[0] * 0.5 + bend, tip[1] * 0.5 - 0.4)
        left = quad((-0.06, -0.8), (mid[0] - 0.14, mid[1]), tip, 10)
        right = quad(tip, (mid[0] + 0.14, mid[1]), (0.06, -0.8), 10)[1:]
        d.poly(left + right, fill=BODY if i % 2 else BACK, stroke=LINE, width=0.05)
        d.line(quad((0, -0.8), mid, tip, 8), stroke=DETAIL, width=0.03)
        for t in (0.35, 0.6, 0.85):  # floats along the frond
            p = quad((0, -0.8), mid, tip, 20)[int(t * 20)]
            d.circle(p[0], p[1], 0.07, fill=SHADE, stroke=LINE, width=0.03)


def anemone(d, rng, r=0.9, n=16):
    for i in range(n):
        a = 2 * math.pi * i / n
        tip = (r * math.cos(a), r * math.sin(a))
        base = rotate([(r * 0.35, -0.08), (r * 0.35, 0.08)], math.degrees(a))
        d.poly([base[0], (tip[0] * 1.05, tip[1] * 1.05), base[1]], fill=BODY, stroke=LINE, width=0.04)
        d.circle(tip[0], tip[1], 0.08, fill=WHITE, stroke=LINE, width=0.035)
    d.circle(0, 0, r * 0.4, fill=SHADE, stroke=LINE, width=0.05)
    d.circle(0, 0, r * 0.15, fill=MID)


def shell(d, rng, r=1.0):
    outline = [(0, -r * 0.8)] + arc(0, -r * 0.2, r, 15, 165, 20)
    d.poly(outline, fill=BODY, stroke=LINE, width=0.07)
    for i in range(9):
        a = math.radians(lerp(22, 158, i / 8))
        d.line([(0, -r * 0.8), (r * math.cos(a), -r * 0.2 + r * math.sin(a))], stroke=DETAIL, width=0.045)
    d.poly([(-0.25, -0.75), (0.25, -0.75), (0.15, -0.95), (-0.15, -0.95)], fill=SHADE, stroke=LINE, width=0.05)


def starfish(d, rng, r=1.0):
    pts = []
    for i in range(10):
        a = math.radians(90 + i * 36)
        rr = r if i % 2 == 0 else r * 0.4
        pts.append((rr * math.cos(a), rr * math.sin(a)))
    d.poly(smooth(pts, 2), fill=BODY, stroke=LINE, width=0.07)
    for i in range(5):
        a = math.radians(90 + i * 72)
        for k in range(1, 5):
            d.circle(r * 0.18 * k * math.cos(a), r * 0.18 * k * math.sin(a), 0.05, fill=DETAIL)


def sponge(d, rng, n=5):
    for _ in range(n):
        x, y, r = rng.uniform(-0.8, 0.8), rng.uniform(-0.8, 0.8), rng.uniform(0.25, 0.45)
        d.circle(x, y, r, fill=BODY, stroke=LINE, width=0.06)
        d.circle(x, y, r * 0.55, fill=MID, stroke=DETAIL, width=0.03)


def anchor(d, rng):
    d.line([(0, 1.0), (0, -0.9)], stroke=LINE, width=0.28)
    d.line([(0, 1.0), (0, -0.9)], stroke=BODY, width=0.16)
    d.line([(-0.5, 0.6), (0.5, 0.6)], stroke=LINE, width=0.24)
    d.line([(-0.5, 0.6), (0.5, 0.6)], stroke=BODY, width=0.12)
    hook = arc(0, -0.35, 0.75, 200, 340, 16)
    d.line(hook, stroke=LINE, width=0.28)
    d.line(hook, stroke=BODY, width=0.16)
    d.circle(0, 1.15, 0.2, fill="none", stroke=LINE, width=0.12)
    for x in (-0.7, 0.7):
        d.poly([(x, -0.62), (x * 1.25, -0.35), (x * 0.8, -0.3)], fill=BODY, stroke=LINE, width=0.05)
    chain = [(0.1 + 0.35 * i, 1.25 + 0.12 * math.sin(i)) for i in range(5)]
    for x, y in chain:
        d.poly(ellipse_pts(x, y, 0.15, 0.08, 20, 10), fill="none", stroke=LINE, width=0.06)


def barrels(d, rng):
    for (x, y, r) in ((0, 0, 0.6), (0.9, 0.5, 0.45), (-0.7, 0.7, 0.4)):
        d.circle(x, y, r, fill=BODY, stroke=LINE, width=0.07)
        d.circle(x, y, r * 0.7, fill="none", stroke=DETAIL, width=0.05)
        d.circle(x, y, r * 0.15, fill=MID)
    plank = [(-1.2, -0.7), (0.4, -1.0), (0.45, -0.8), (-1.15, -0.5)]
    d.poly(plank, fill=BACK, stroke=LINE, width=0.05)


def urchins(d, rng, n=4):
    for _ in range(n):
        x, y, r = rng.uniform(-0.9, 0.9), rng.uniform(-0.9, 0.9), rng.uniform(0.2, 0.35)
        for i in range(14):
            a = 2 * math.pi * i / 14
            d.line([(x, y), (x + r * 1.8 * math.cos(a), y + r * 1.8 * math.sin(a))], stroke=LINE, width=0.04)
        d.circle(x, y, r, fill=MID, stroke=LINE, width=0.04)


def pebbles(d, rng, n=14):
    for _ in range(n):
        x, y, r = rng.uniform(-1.2, 1.2), rng.uniform(-1.2, 1.2), rng.uniform(0.1, 0.3)
        d.poly(smooth(blob(rng, x, y, r, 0.2, 8), 2), fill=BODY if rng.random() < 0.6 else BACK, stroke=LINE,
               width=0.04)


def tube_worms(d, rng, n=9):
    for _ in range(n):
        x, y = rng.uniform(-0.8, 0.8), rng.uniform(-0.8, 0.8)
        d.circle(x, y, 0.16, fill=BODY, stroke=LINE, width=0.05)
        for i in range(8):
            a = 2 * math.pi * i / 8
            d.line([(x + 0.16 * math.cos(a), y + 0.16 * math.sin(a)), (x + 0.36 * math.cos(a), y + 0.36 * math.sin(a))],
                   stroke=DETAIL, width=0.04)
        d.circle(x, y, 0.07, fill=DARK)


# --- big centre pieces ---------------------------------------------------------------------------------

def reef(d, rng):
    outline = smooth(blob(rng, 0, 0, 2.0, 0.3, 20, 0.8))
    d.poly(outline, fill=BACK, stroke=LINE, width=0.08)
    cid = d.clip(outline)
    d.poly(translate(outline, 0.35, -0.3), fill=SHADE, stroke="none", clip=cid, opacity=0.7, extent=False)
    for _ in range(9):
        x, y = rng.uniform(-1.5, 1.5), rng.uniform(-1.1, 1.1)
        rock(d, rng, x, y, rng.uniform(0.25, 0.45), 1)
    for _ in range(4):
        x, y = rng.uniform(-1.3, 1.3), rng.uniform(-0.9, 0.9)
        for i in range(5):
            a = 2 * math.pi * i / 5
            branch(d, rng, x, y, a, 0.3, 2, 0.1)


def wreck(d, rng):
    hull = cubic((0, 2.2), (0.9, 1.5), (0.85, -1.4), (0.55, -2.0), 16)
    hull = hull + [(-x, y) for x, y in reversed(hull)]
    hull = rotate(hull, 20)
    d.poly(hull, fill=BODY, stroke=LINE, width=0.09)
    cid = d.clip(hull)
    deck = rotate([(x * 0.8, y * 0.9) for x, y in cubic((0, 2.0), (0.75, 1.4), (0.7, -1.3), (0.45, -1.8), 16)], 20)
    d.poly(deck + [(-x, y) for x, y in reversed(rotate(deck, -20))], fill="none", stroke="none", extent=False)
    for k in range(-9, 10):  # planks
        p = rotate([(k * 0.09, -2.2), (k * 0.09, 2.2)], 20)
        d.line(p, stroke=SHADE, width=0.03, clip=cid, extent=False)
    hole = rotate(smooth(blob(rng, 0.2, -0.6, 0.45, 0.35, 10)), 20)
    d.poly(hole, fill=MID, stroke=LINE, width=0.05, clip=cid, extent=False)
    for y in (1.1, -0.1):  # masts, fallen across the deck
        p = rotate([(-0.05, y), (1.9, y - 0.9)], 20)
        d.line(p, stroke=LINE, width=0.2)
        d.line(p, stroke=BACK, width=0.1)
        d.circle(*rotate([(0, y)], 20)[0], 0.14, fill=SHADE, stroke=LINE, width=0.05)
    cabin = rotate([(-0.35, -1.2), (0.35, -1.2), (0.35, -1.7), (-0.35, -1.7)], 20)
    d.poly(cabin, fill=BACK, stroke=LINE, width=0.06)
    for _ in range(5):
        x, y = rng.uniform(-1.6, 1.6), rng.uniform(-1.8, 1.8)
        rock(d, rng, x * 1.2, y, rng.uniform(0.15, 0.3), 0)


def arch(d, rng):
    for i in range(11):  # a ring of boulders round a sandy hollow
        a = 2 * math.pi * i / 11 + rng.uniform(-0.1, 0.1)
        rock(d, rng, 1.6 * math.cos(a), 1.6 * math.sin(a), rng.uniform(0.45, 0.7), 2)
    d.circle(0, 0, 0.9, fill=BACK, stroke=DETAIL, width=0.04, opacity=0.8)
    for _ in range(6):
        x, y = rng.uniform(-0.6, 0.6), rng.uniform(-0.6, 0.6)
        d.circle(x, y, rng.uniform(0.06, 0.12), fill=SHADE, stroke=LINE, width=0.03)


def kelp_bed(d, rng):
    for _ in range(7):
        x, y = rng.uniform(-1.3, 1.3), rng.uniform(-1.3, 1.3)
        for i in range(5):
            a = 2 * math.pi * i / 5 + rng.uniform(-0.3, 0.3)
            l = rng.uniform(0.7, 1.1)
            tip = (x + l * math.cos(a), y + l * math.sin(a))
            mid = ((x + tip[0]) / 2 + rng.uniform(-0.2, 0.2), (y + tip[1]) / 2 + rng.uniform(-0.2, 0.2))
            left = quad((x, y), (mid[0] - 0.12, mid[1] + 0.12), tip, 8)
            right = quad(tip, (mid[0] + 0.12, mid[1] - 0.12), (x, y), 8)[1:]
            d.poly(left + right, fill=BODY if i % 2 else BACK, stroke=LINE, width=0.05)
            d.line(quad((x, y), mid, tip, 6), stroke=DETAIL, width=0.03)
        d.circle(x, y, 0.15, fill=SHADE, stroke=LINE, width=0.04)


def ruins(d, rng):
    floor = [(-1.9, -1.6), (1.9, -1.6), (1.9, 1.6), (-1.9, 1.6)]
    d.poly(rotate(floor, 8), fill=BACK, stroke=LINE, width=0.07)
    cid = d.clip(rotate(floor, 8))
    for k in range(-4, 5):
        d.line(rotate([(k * 0.45, -1.6), (k * 0.45, 1.6)], 8), stroke=SHADE, width=0.04, clip=cid, extent=False)
        d.line(rotate([(-1.9, k * 0.4), (1.9, k * 0.4)], 8), stroke=SHADE, width=0.04, clip=cid, extent=False)
    for i, (x, y) in enumerate(rotate([(-1.4, -1.1), (-1.4, 0.0), (-1.4, 1.1), (1.4, -1.1), (1.4, 0.0), (1.4, 1.1)], 8)):
        d.circle(x, y, 0.3, fill=BODY, stroke=LINE, width=0.06)
        d.circle(x, y, 0.2, fill="none", stroke=DETAIL, width=0.04)
    col = rotate([(-0.3, 0.2), (1.6, 0.9), (1.75, 0.55), (-0.15, -0.15)], 8)  # a fallen column
    d.poly(col, fill=BODY, stroke=LINE, width=0.06)
    for _ in range(6):
        rock(d, rng, rng.uniform(-1.6, 1.6), rng.uniform(-1.4, 1.4), rng.uniform(0.12, 0.25), 0)


def sand(d, rng):
    d.gradient_circle(0, 0, 2.0, [(0, WHITE, 0.9), (0.6, WHITE, 0.5), (1, WHITE, 0)])
    for _ in range(40):
        x, y = rng.uniform(-1.4, 1.4), rng.uniform(-1.4, 1.4)
        if x * x + y * y < 1.8:
            d.circle(x, y, rng.uniform(0.02, 0.05), fill=DETAIL, extent=False)
    for k in range(4):  # ripples
        y = -1.0 + k * 0.6
        d.line([(x, y + 0.08 * math.sin(x * 5)) for x in [lerp(-1.1, 1.1, i / 20) for i in range(21)]],
               stroke=SHADE, width=0.05, extent=False)


ENV = [
    # E pieces: small things scattered over every chunk
    ("rock_a", lambda d, r: rock(d, r)), ("rock_b", lambda d, r: rocks(d, r, 3)), ("rock_c", lambda d, r: rocks(d, r, 5)),
    ("rock_d", lambda d, r: rock(d, r, r=1.0, cracks=5)), ("coral_a", lambda d, r: coral(d, r)),
    ("coral_b", lambda d, r: coral(d, r, arms=7, length=0.45, depth=2)), ("coral_c", lambda d, r: coral(d, r, 4, 0.6, 3)),
    ("brain_a", lambda d, r: brain(d, r)), ("brain_b", lambda d, r: brain(d, r, 0.8)), ("fan_a", lambda d, r: fan(d, r)),
    ("fan_b", lambda d, r: fan(d, r, 1.0)), ("weed_a", lambda d, r: weed(d, r)), ("weed_b", lambda d, r: weed(d, r, 9, 1.3)),
    ("weed_c", lambda d, r: weed(d, r, 4, 1.8)), ("anemone_a", lambda d, r: anemone(d, r)),
    ("anemone_b", lambda d, r: anemone(d, r, 0.7, 12)), ("shell", lambda d, r: shell(d, r)),
    ("starfish", lambda d, r: starfish(d, r)), ("sponge", lambda d, r: sponge(d, r)), ("anchor", lambda d, r: anchor(d, r)),
    ("barrels", lambda d, r: barrels(d, r)), ("urchins", lambda d, r: urchins(d, r)),
    ("pebbles", lambda d, r: pebbles(d, r)), ("tubeworms", lambda d, r: tube_worms(d, r)),
    # G pieces: the big centre pieces that carry fish spawn points
    ("reef", lambda d, r: reef(d, r)), ("wreck", lambda d, r: wreck(d, r)), ("ring", lambda d, r: arch(d, r)),
    ("kelp_bed", lambda d, r: kelp_bed(d, r)), ("ruins", lambda d, r: ruins(d, r)),
    # soft sand under the chunk centre
    ("sand", lambda d, r: sand(d, r)),
]


# --- effect sprites -------------------------------------------------------------------------------------

def sparkle(d):
    pts = []
    for i in range(8):
        a = math.radians(90 + i * 45)
        rr = 1.0 if i % 2 == 0 else 0.22
        pts.append((rr * math.cos(a), rr * math.sin(a)))
    d.gradient_circle(0, 0, 0.7, [(0, WHITE, 0.8), (1, WHITE, 0)])
    d.poly(smooth(pts, 1), fill=WHITE, stroke="none")


def bubble(d):
    d.circle(0, 0, 0.92, fill=WHITE, opacity=0.18)
    d.circle(0, 0, 0.88, fill="none", stroke=WHITE, width=0.12)
    d.poly(arc(0, 0, 0.62, 100, 170, 10) + list(reversed(arc(0, 0, 0.5, 100, 170, 10))), fill=WHITE, stroke="none")
    d.circle(0.35, -0.35, 0.08, fill=WHITE, opacity=0.7)


def glow(d):
    d.gradient_circle(0, 0, 1.0, [(0, WHITE, 1), (0.35, WHITE, 0.6), (1, WHITE, 0)])


def ring(d):
    d.circle(0, 0, 0.86, fill="none", stroke=WHITE, width=0.16)
    for i in range(12):
        a0 = i * 30 + 5
        d.line(arc(0, 0, 0.62, a0, a0 + 18, 4), stroke=WHITE, width=0.08, opacity=0.7)
    d.circle(0, 0, 1.0, fill="none", stroke="none")


def marker(d):
    # the chevron that points from the shark towards a school; a soft dot behind it
    d.gradient_circle(0, -0.15, 0.85, [(0, WHITE, 0.45), (1, WHITE, 0)])
    d.poly([(0, 0.95), (0.8, 0.05), (0.42, 0.05), (0, 0.52), (-0.42, 0.05), (-0.8, 0.05)], fill=WHITE, stroke="none")
    d.poly([(0, 0.3), (0.55, -0.35), (0.22, -0.35), (0, -0.08), (-0.22, -0.35), (-0.55, -0.35)], fill=WHITE,
           stroke="none", opacity=0.6)
    d.circle(0, -1.0, 0.01, fill="none")


def star(d):
    pts = []
    for i in range(10):
        a = math.radians(90 + i * 36)
        rr = 1.0 if i % 2 == 0 else 0.45
        pts.append((rr * math.cos(a), rr * math.sin(a)))
    d.poly(pts, fill=WHITE, stroke="none")


FX = [("sparkle", sparkle), ("bubble", bubble), ("glow", glow), ("ring", ring), ("marker", marker), ("star", star)]


def write(folder, items, seeded):
    out = os.path.join(ROOT, "art", folder)
    os.makedirs(out, exist_ok=True)
    for f in os.listdir(out):
        if f.endswith(".svg"):
            os.remove(os.path.join(out, f))
    names, edges = [], {}
    for i, (name, draw) in enumerate(items):
        d = Drawing()
        if seeded:
            draw(d, random.Random(1000 + i))
        else:
            draw(d)
        cx, cy, e = fit_frame(d, 0.03, about=(0.0, 0.0))
        with open(os.path.join(out, name + ".svg"), "w") as fh:
            fh.write(svg_document(d, cx, cy, e))
        names.append(name)
        edges[name] = round(e, 4)
    with open(os.path.join(out, "parts.json"), "w") as fh:
        json.dump(edges, fh, indent=1, sort_keys=True)
        fh.write("\n")
    with open(os.path.join(out, "frames.txt"), "w") as fh:
        fh.write("# Written by tools/art/make_env.py.\n" + "\n".join(names) + "\n")
    print(f"{len(names)} frames in {out}")


def main():
    write("env", ENV, True)
    write("fx", FX, False)


if __name__ == "__main__":
    main()
