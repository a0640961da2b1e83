#!/usr/bin/env python3
"""Turns the land of a world-atlas TopoJSON file into the game's land rings.

    python3 tools/geo/topo2land.py land-50m.json resources/geo/land.json

Reads the "land" object (quantised, delta-encoded arcs), builds every ring from its arc indices and
writes {"source": ..., "rings": [[[lat, lon], ...], ...]} with one ring per line. The game's land test
walks rings in the plane of (latitude, longitude), so the rings are made plane-friendly here:

- longitudes are unwrapped along each ring, so a ring that crosses the antimeridian (eastern Siberia,
  Wrangel Island, the Fiji pieces) is one continuous ring, then the ring is shifted by whole turns so
  that its middle lies within -180 ... 180;
- a ring that winds once around a pole (Antarctica's coast) is closed along that pole;
- rings that lie entirely at a pole (the cap the sphere-based source puts at -89.999) are dropped;
- holes (the Caspian Sea) are joined to their outer ring by a two-way bridge at their closest vertices,
  which the crossing test counts twice and so ignores.

Standard library only.
"""

import json
import math
import sys


def decode_arcs(topology):
    transform = topology.get("transform")
    arcs = []
    for arc in topology["arcs"]:
        if transform:
            (sx, sy), (tx, ty) = transform["scale"], transform["translate"]
            x = y = 0
            points = []
            for dx, dy in arc:
                x += dx
                y += dy
                points.append((x * sx + tx, y * sy + ty))
        else:
            points = [(p[0], p[1]) for p in arc]
        arcs.append(points)
    return arcs


def ring_from_arcs(indices, arcs):
    """Lon/lat points of a ring; a negative index ~i is arc i reversed. The closing point is dropped."""
    out = []
    for i in indices:
        arc = arcs[i] if i >= 0 else arcs[~i][::-1]
        out.extend(arc if not out else arc[1:])
    if len(out) > 1 and out[0] == out[-1]:
        out.pop()
    return out


def unwrap(ring):
    """Continuous longitudes along the ring; returns the points and the number of turns it winds."""
    lon0, lat0 = ring[0]
    out = [(lon0, lat0)]
    for lon, lat in ring[1:]:
        prev = out[-1][0]
        lon += 360.0 * round((prev - lon) / 360.0)
        out.append((lon, lat))
    closing = lon0 + 360.0 * round((out[-1][0] - lon0) / 360.0)
    turns = round((closing - lon0) / 360.0)
    return out, turns


def close_at_pole(ring, turns):
    lon0, lat0 = ring[0]
    end = lon0 + 360.0 * turns
    pole = -90.0 if sum(p[1] for p in ring) / len(ring) < 0 else 90.0
    return ring + [(end, lat0), (end, pole), (lon0, pole)]


def recentre(ring, target=None):
    """Shifts by whole turns: the ring's middle into -180 ... 180, or as near to `target` as can be."""
    middle = (min(p[0] for p in ring) + max(p[0] for p in ring)) / 2.0
    if target is None:
        shift = -360.0 * math.floor((middle + 180.0) / 360.0)
    else:
        shift = 360.0 * round((target - middle) / 360.0)
    return [(lon + shift, lat) for lon, lat in ring]


def bridge(outer, hole):
    best = None
    for i, (ox, oy) in enumerate(outer):
        for j, (hx, hy) in enumerate(hole):
            d = (ox - hx) ** 2 + (oy - hy) ** 2
            if best is None or d < best[0]:
                best = (d, i, j)
    _, i, j = best
    return outer[: i + 1] + hole[j:] + hole[: j + 1] + outer[i:]


def plane_ring(indices, arcs):
    ring = ring_from_arcs(indices, arcs)
    if len(ring) < 3 or all(abs(lat) > 89.9 for _, lat in ring):
        return None
    ring, turns = unwrap(ring)
    if turns:
        ring = close_at_pole(ring, turns)
    return ring


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        topology = json.load(f)
    arcs = decode_arcs(topology)
    land = topology["objects"]["land"]
    geometries = land["geometries"] if land["type"] == "GeometryCollection" else [land]
    polygons = []
    for g in geometries:
        if g["type"] == "Polygon":
            polygons.append(g["arcs"])
        elif g["type"] == "MultiPolygon":
            polygons.extend(g["arcs"])
    rings = []
    for polygon in polygons:
        outer = plane_ring(polygon[0], arcs)
        if outer is None:
            continue
        outer = recentre(outer)
        middle = (min(p[0] for p in outer) + max(p[0] for p in outer)) / 2.0
        for indices in polygon[1:]:
            hole = plane_ring(indices, arcs)
            if hole is not None:
                outer = bridge(outer, recentre(hole, middle))
        points = []
        for lon, lat in outer:
            p = [round(lat, 4), round(lon, 4)]
            if not points or points[-1] != p:
                points.append(p)
        if len(points) > 1 and points[0] == points[-1]:
            points.pop()
        if len(points) >= 3:
            rings.append(points)
    with open(argv[2], "w", encoding="utf-8") as f:
        f.write("{\n")
        f.write('"source": "Natural Earth land (world-atlas 2.0.2, %s), public domain; see tools/geo/README.md",\n'
                % argv[1].replace("\\", "/").split("/")[-1])
        f.write('"format": "rings of [latitude, longitude] in degrees; the last point joins the first",\n')
        f.write('"rings": [\n')
        f.write(",\n".join(json.dumps(r, separators=(",", ":")) for r in rings))
        f.write("\n]\n}\n")
    print("%d rings, %d points" % (len(rings), sum(len(r) for r in rings)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
