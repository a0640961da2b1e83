#!/usr/bin/env python3
"""Writes the creature and landmark templates under resources/Prefab from the packed Creatures atlas.

Run it after `atlas-update` changed resources/Atlas/Creatures.json: the sprites' texture rectangles
are read from there, so the templates always point at the current sheet.

Layout of a creature: the root swims (its forward is +Z in the sea plane) and carries the Creature,
MoveToRandom and SphereTrigger; a "Model" child turned 90 degrees about X lays the sprites flat with
their top towards the root's forward; a tail is an object at the joint with a TailAnimator and its
sprite in a child shifted backwards by half its size. Groups (mobula rays, sea butterflies) are a plain
root holding a leader and followers that keep their formation through MoveToRandom.Follow.

Sorting orders: the floor sits near -20 and the fish at 0. Rays, turtles and whales swim under the
fish schools, so they never hide a catch; orcas, mobulas, butterflies and jellies swim above them,
below the sharks (10 and up).
"""

import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ATLAS = "Atlas/Creatures"


def load_rects():
    with open(os.path.join(ROOT, "resources", ATLAS + ".json"), encoding="utf-8") as f:
        table = json.load(f)
    w, h = table["width"], table["height"]
    return {
        s["name"]: [round(s["w"] / w, 6), round(s["h"] / h, 6), round(s["x"] / w, 6), round(s["y"] / h, 6)]
        for s in table["sprites"]
    }


RECTS = load_rects()


def sprite(frame, size, order, color=None):
    c = {"type": "SpriteRenderer", "Sprite": ATLAS, "UvRect": RECTS[frame], "SortingOrder": order,
         "Size": [size, size]}
    if color:
        c["Color"] = color
    return c


def tail(frame, joint_y, size, order, speed, rng, color=None):
    """A tail object at the joint (model space) with its sprite hanging behind it."""
    return {
        "name": "Tail",
        "position": [0, joint_y, 0],
        "components": [{"type": "TailAnimator", "WavingSpeed": speed, "WavingRange": rng}],
        "children": [{"name": "TailSprite", "position": [0, -size / 2, 0],
                      "components": [sprite(frame, size, order, color)]}],
    }


def model(body, size, order, children=(), color=None):
    node = {"name": "Model", "euler": [90, 0, 0], "components": [sprite(body, size, order, color)]}
    if children:
        node["children"] = list(children)
    return node


def creature(name, kind, wander, radius, model_node, position=None):
    node = {
        "name": name,
        "components": [
            {"type": "Creature", "Type": kind},
            dict({"type": "MoveToRandom"}, **wander),
            {"type": "SphereTrigger", "Radius": radius},
        ],
        "children": [model_node],
    }
    if position:
        node["position"] = position
    return node


BUTERFLY, MANTA, ORCA, STINGRAY, TURTLE, WHALE, JELLY = range(7)


def group(name, leader, followers):
    """Followers copy the leader's node, sit at their offsets and follow it."""
    children = [leader]
    for i, (offset, color) in enumerate(followers):
        f = json.loads(json.dumps(leader))
        f["name"] = f"Follower{i + 1}"
        f["position"] = offset
        wander = f["components"][1]
        wander.pop("AutoCenter", None)
        wander["Follow"] = leader["name"]
        if color:
            f["children"][0]["components"][0]["Color"] = color
        children.append(f)
    return {"name": name, "children": children}


def templates():
    t = {}
    t["Stingray"] = creature(
        "Stingray", STINGRAY,
        {"MoveRadius": 250, "MoveSpeed": 5, "RotateSpeed": 0.6}, 4.5,
        model("stingray_body", 9, -6, [tail("stingray_tail", -3.4, 8, -7, 3.0, 14)]))
    t["Orca"] = creature(
        "Orca", ORCA,
        {"MoveRadius": 250, "MoveSpeed": 9, "RotateSpeed": 0.5}, 5.5,
        model("orca_body", 13, 4, [tail("orca_tail", -5.6, 6, 3, 4.0, 16)]))
    t["Whale"] = creature(
        "Whale", WHALE,
        {"MoveRadius": 250, "MoveSpeed": 5, "RotateSpeed": 0.25}, 10,
        model("whale_body", 26, -8, [tail("whale_tail", -11.6, 12, -9, 1.8, 14)]))
    t["Turtle0"] = creature(
        "Turtle0", TURTLE,
        {"AutoCenter": True, "MoveRadius": 120, "MoveSpeed": 3, "RotateSpeed": 0.5}, 3.5,
        model("turtle", 7, -4))
    t["Jelly"] = creature(
        "Jelly", JELLY,
        {"MoveRadius": 250, "MoveSpeed": 1.5, "RotateSpeed": 0.4, "SinXSize": True}, 3.2,
        model("jelly_bell", 6, 7,
              [tail("jelly_tentacles", -1.6, 6.5, 6, 2.5, 10, [1.0, 0.72, 0.9, 0.85])],
              color=[1.0, 0.72, 0.9, 0.9]))

    # The squid slot holds the mobula rays: they bring the "manta" counter into the world from the level
    # where the manta bonus goal starts.
    mobula = creature(
        "Leader", MANTA,
        {"AutoCenter": True, "MoveRadius": 200, "MoveSpeed": 7, "RotateSpeed": 0.6, "SinXSize": True}, 2.8,
        model("mobula", 6, 5))
    t["Squid0"] = group("Squid0", mobula, [([-6, 0, -5], None), ([6, 0, -5], None), ([0, 0, -10], None)])

    butterfly = creature(
        "Leader", BUTERFLY,
        {"AutoCenter": True, "MoveRadius": 250, "MoveSpeed": 4, "RotateSpeed": 1.0, "SinXSize": True}, 2.5,
        model("butterfly", 5, 6, color=[1.0, 0.84, 0.3, 1.0]))
    t["Buterfly"] = group("Buterfly", butterfly,
                          [([-5.5, 0, -4], [0.5, 0.85, 1.0, 1.0]), ([5.5, 0, -4.5], [1.0, 0.6, 0.82, 1.0])])

    t["Submarine"] = {
        "name": "Submarine",
        "components": [{"type": "Submarine", "Mission": 8, "TimeFrom": 20, "TimeTo": 40}],
        "children": [{"name": "Model", "euler": [90, 0, 0],
                      "components": [sprite("submarine", 3, -12, [0.55, 0.62, 0.7, 0.75])]}],
    }

    # The lost city lies on the sea floor (where the floor pieces are); its trigger is in the swimming
    # plane, wide enough to be found while passing over the rings.
    # Seen through deep water like the floor pieces, but lighter: it is meant to be noticed.
    def floor(name, frame, at, size, yaw=0, order=-19):
        return {"name": name, "position": [at[0], -120, at[1]], "euler": [90, yaw, 0],
                "components": [sprite(frame, size, order, [0.62, 0.78, 0.88, 0.75])]}

    t["Env/Atlantis"] = {
        "name": "Atlantis",
        "components": [{"type": "Atlantis"}, {"type": "SphereTrigger", "Radius": 70}],
        "children": [
            floor("Rings", "atlantis_rings", (0, 0), 150, 0, -18),
            floor("Temple", "atlantis_temple", (-120, 50), 56, 20),
            floor("Dome", "atlantis_dome", (115, -45), 58),
            floor("Columns", "atlantis_columns", (35, -125), 46, 40),
            floor("Temple2", "atlantis_temple", (80, 110), 48, -35),
            floor("Columns2", "atlantis_columns", (-95, -95), 40, 10),
        ],
    }

    # The Bermuda Triangle: a whirl in the middle of a triangle of marker buoys on the surface.
    corners = [(math.cos(math.radians(a)) * 55, math.sin(math.radians(a)) * 55) for a in (90, 210, 330)]
    points = []
    for i in range(3):
        a, b = corners[i], corners[(i + 1) % 3]
        points += [a, ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)]
    buoys = [{"name": f"Buoy{i + 1}", "position": [round(p[0], 3), 2, round(p[1], 3)], "euler": [90, 0, 0],
              "components": [sprite("buoy", 4.5, 20)]} for i, p in enumerate(points)]
    t["Env/Bermuda"] = {
        "name": "Bermuda",
        "components": [{"type": "MapSpecialLocation", "Mission": "bermuda"},
                       {"type": "SphereTrigger", "Radius": 55}],
        "children": [{"name": "Whirl", "position": [0, -2, 0], "euler": [90, 0, 0],
                      "components": [sprite("whirl", 70, -3, [0.75, 0.9, 1.0, 0.7])]}] + buoys,
    }
    return t


def dumps(value, indent=0):
    """JSON with one key per line and lists of numbers kept on one line, like the other templates."""
    pad = " " * indent
    if isinstance(value, dict):
        items = [f'{pad} {json.dumps(k)}: {dumps(v, indent + 1).lstrip()}' for k, v in value.items()]
        return pad + "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list) and all(not isinstance(v, (dict, list)) for v in value):
        return pad + "[" + ", ".join(json.dumps(v) for v in value) + "]"
    if isinstance(value, list):
        return pad + "[\n" + ",\n".join(dumps(v, indent + 1) for v in value) + "\n" + pad + "]"
    return pad + json.dumps(value)


def main():
    for path, node in templates().items():
        out = os.path.join(ROOT, "resources", "Prefab", path + ".json")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, "w", encoding="utf-8") as f:
            f.write(dumps(node) + "\n")


if __name__ == "__main__":
    main()
