"""Small helpers shared by the art generators: polylines, curves and SVG text in model units.

Every drawing is made in model units with +y up (the way the game's sprites stand before they are laid
flat on the sea); `svg_document` flips y so the SVG shows the picture the right way up.
"""

import math

# Greys of every picture. The game multiplies sprites by a tint (colour themes, flashes, the depth
# colour of the sea floor), so bodies stay near white and details are darker shades that keep their
# contrast under any tint.
BODY = "#f6f8f9"
BACK = "#e3e7ea"
FIN = "#d8dde1"
SHADE = "#c3cacf"
DETAIL = "#98a1a8"
MID = "#7d868d"
LINE = "#454c52"
DARK = "#262b30"
WHITE = "#ffffff"


def fmt(v):
    s = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def path(points, closed=True):
    d = "M " + " L ".join(f"{fmt(x)} {fmt(y)}" for x, y in points)
    return d + (" Z" if closed else "")


def lerp(a, b, t):
    return a + (b - a) * t


def quad(p0, p1, p2, n=12):
    """Points of a quadratic Bezier from p0 to p2 (p0 included, p2 included)."""
    out = []
    for i in range(n + 1):
        t = i / n
        a, b, c = (1 - t) ** 2, 2 * (1 - t) * t, t * t
        out.append((a * p0[0] + b * p1[0] + c * p2[0], a * p0[1] + b * p1[1] + c * p2[1]))
    return out


def cubic(p0, p1, p2, p3, n=16):
    out = []
    for i in range(n + 1):
        t = i / n
        a, b, c, d = (1 - t) ** 3, 3 * (1 - t) ** 2 * t, 3 * (1 - t) * t * t, t ** 3
        out.append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0], a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))
    return out


def arc(cx, cy, r, a0, a1, n=16):
    """Points on a circle from angle a0 to a1 (degrees, counter-clockwise positive)."""
    out = []
    for i in range(n + 1):
        a = math.radians(lerp(a0, a1, i / n))
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def ellipse_pts(cx, cy, rx, ry, rot=0.0, n=28):
    out = []
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    for i in range(n):
        a = 2 * math.pi * i / n
        x, y = rx * math.cos(a), ry * math.sin(a)
        out.append((cx + x * c - y * s, cy + x * s + y * c))
    return out


def mirror(points):
    return [(-x, y) for x, y in points]


def rotate(points, deg, cx=0.0, cy=0.0):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def translate(points, dx, dy):
    return [(x + dx, y + dy) for x, y in points]


class Profile:
    """Half-width of a body along its spine, from control points (y, half-width) ordered by y,
    interpolated with a monotone cubic so the outline has no wobbles."""

    def __init__(self, pts):
        self.pts = sorted(pts)

    def __call__(self, y):
        p = self.pts
        if y <= p[0][0]:
            return p[0][1]
        if y >= p[-1][0]:
            return p[-1][1]
        for i in range(len(p) - 1):
            if p[i][0] <= y <= p[i + 1][0]:
                y0, w0 = p[i]
                y1, w1 = p[i + 1]
                t = (y - y0) / (y1 - y0)
                # tangents from the neighbours (Catmull-Rom, clamped to keep it monotone enough)
                m0 = self._slope(i) * (y1 - y0)
                m1 = self._slope(i + 1) * (y1 - y0)
                h00 = 2 * t ** 3 - 3 * t ** 2 + 1
                h10 = t ** 3 - 2 * t ** 2 + t
                h01 = -2 * t ** 3 + 3 * t ** 2
                h11 = t ** 3 - t ** 2
                return h00 * w0 + h10 * m0 + h01 * w1 + h11 * m1
        return p[-1][1]

    def _slope(self, i):
        p = self.pts
        if i == 0:
            return (p[1][1] - p[0][1]) / (p[1][0] - p[0][0])
        if i == len(p) - 1:
            return (p[-1][1] - p[-2][1]) / (p[-1][0] - p[-2][0])
        d0 = (p[i][1] - p[i - 1][1]) / (p[i][0] - p[i - 1][0])
        d1 = (p[i + 1][1] - p[i][1]) / (p[i + 1][0] - p[i][0])
        if d0 * d1 <= 0:
            return 0.0
        return (d0 + d1) / 2

    def side(self, y0, y1, n=40):
        """Right-side points from y0 to y1."""
        return [(self(lerp(y0, y1, i / n)), lerp(y0, y1, i / n)) for i in range(n + 1)]


class Drawing:
    """Collects SVG elements in model units and tracks their extent, so a frame can be fitted
    around them."""

    def __init__(self):
        self.items = []
        self.defs = []
        self.minx = self.miny = math.inf
        self.maxx = self.maxy = -math.inf
        self._ids = 0

    def _grow(self, points, pad=0.0):
        for x, y in points:
            self.minx, self.maxx = min(self.minx, x - pad), max(self.maxx, x + pad)
            self.miny, self.maxy = min(self.miny, y - pad), max(self.maxy, y + pad)

    def poly(self, points, fill=BODY, stroke=LINE, width=0.07, closed=True, opacity=None, extent=True,
             clip=None, join="round"):
        if extent:
            self._grow(points, width / 2 if stroke != "none" else 0.0)
        attrs = f'fill="{fill if closed else "none"}"'
        if stroke != "none":
            attrs += f' stroke="{stroke}" stroke-width="{fmt(width)}" stroke-linejoin="{join}" stroke-linecap="round"'
        if opacity is not None:
            attrs += f' opacity="{fmt(opacity)}"'
        if clip:
            attrs += f' clip-path="url(#{clip})"'
        self.items.append(f'<path d="{path(points, closed)}" {attrs}/>')

    def line(self, points, stroke=LINE, width=0.07, opacity=None, clip=None, extent=True):
        self.poly(points, fill="none", stroke=stroke, width=width, closed=False, opacity=opacity, clip=clip,
                  extent=extent)

    def circle(self, cx, cy, r, fill=DARK, stroke="none", width=0.05, opacity=None, clip=None, extent=True):
        if extent:
            self._grow([(cx - r, cy - r), (cx + r, cy + r)], width / 2 if stroke != "none" else 0.0)
        attrs = f'fill="{fill}"'
        if stroke != "none":
            attrs += f' stroke="{stroke}" stroke-width="{fmt(width)}"'
        if opacity is not None:
            attrs += f' opacity="{fmt(opacity)}"'
        if clip:
            attrs += f' clip-path="url(#{clip})"'
        self.items.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" {attrs}/>')

    def clip(self, points):
        """Registers a clip shape; returns its id for `clip=`."""
        self._ids += 1
        cid = f"c{self._ids}"
        self.defs.append(f'<clipPath id="{cid}"><path d="{path(points)}"/></clipPath>')
        return cid

    def gradient_circle(self, cx, cy, r, stops, extent=True):
        """A radial gradient disc; stops: list of (offset, colour, opacity)."""
        self._ids += 1
        gid = f"g{self._ids}"
        st = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}" stop-opacity="{fmt(a)}"/>' for o, c, a in stops)
        self.defs.append(f'<radialGradient id="{gid}" cx="0.5" cy="0.5" r="0.5">{st}</radialGradient>')
        if extent:
            self._grow([(cx - r, cy - r), (cx + r, cy + r)])
        self.items.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="url(#{gid})"/>')

    def bbox(self):
        return self.minx, self.miny, self.maxx, self.maxy


def svg_document(drawing, cx, cy, extent, pixels=256):
    """The SVG of a square frame of `extent` model units centred on (cx, cy)."""
    h = extent / 2
    view = f"{fmt(cx - h)} {fmt(-(cy + h))} {fmt(extent)} {fmt(extent)}"
    defs = f"<defs>{''.join(drawing.defs)}</defs>" if drawing.defs else ""
    body = "\n  ".join(drawing.items)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{pixels}" height="{pixels}" viewBox="{view}">\n'
            f'{defs}<g transform="scale(1,-1)">\n  {body}\n</g>\n</svg>\n')


def fit_frame(drawing, margin=0.04, about=None):
    """Centre and edge of a square frame around the drawing. With `about` = (x, y) the frame is
    centred there instead (the sprite's object sits at that point)."""
    x0, y0, x1, y1 = drawing.bbox()
    if about is None:
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        e = max(x1 - x0, y1 - y0)
    else:
        cx, cy = about
        e = 2 * max(abs(x0 - cx), abs(x1 - cx), abs(y0 - cy), abs(y1 - cy))
    return cx, cy, e * (1 + 2 * margin)
