#!/usr/bin/env python3
"""Writes the object templates of the shark skins (resources/Prefab/fishes/), the effects
(resources/Prefab/FX/) and the sea-floor pieces (resources/Prefab/Env/E*, G*, P*) from the packed
atlas tables, so every sprite rectangle matches the committed sheets.

Run after the atlases were repacked (see tools/art/README.md):

    python3 tools/art/make_templates.py

Inputs: resources/Atlas/{Sharks,Env,FX}.json (sprite rectangles) and art/{sharks,env}/parts.json (where
each frame sits in model units, written by the drawing scripts). Python 3 standard library only.
"""

import json
import os
import re

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PREFAB = os.path.join(ROOT, "resources", "Prefab")

# Sorting orders. Floor pieces draw before the fish (negative orders), everything else after them.
ORDER_SAND, ORDER_G, ORDER_E = -40, -30, -20
ORDER_ARROW, ORDER_TAIL, ORDER_BODY, ORDER_JAW = 9, 10, 11, 12
ORDER_MARKER, ORDER_FX, ORDER_GLOW = 8, 14, 7  # glows under the sharks, sparkles over them

# Seen through a hundred units of water: dark, blue-grey, half transparent.
DEEP = [0.11, 0.23, 0.32, 0.5]
DEEP_BIG = [0.09, 0.2, 0.29, 0.55]
SAND = [0.86, 0.92, 0.96, 0.22]
GOLD = [1.0, 0.631, 0.0, 1.0]
POWER = [0.808, 0.922, 1.0, 1.0]
YELLOW = [0.98, 0.933, 0.271, 1.0]

FLAT = [90, 0, 0]  # a sprite's object turned to lie on the sea, its top towards +Z
FLOOR_Y = -120.0


def r4(v):
    return round(float(v), 4)


def r6(v):
    return round(float(v), 6)


class Atlas:
    def __init__(self, name):
        self.path = "Atlas/" + name
        with open(os.path.join(ROOT, "resources", "Atlas", name + ".json")) as fh:
            table = json.load(fh)
        self.w, self.h = table["width"], table["height"]
        self.rects = {s["name"]: s for s in table["sprites"]}

    def uv(self, frame):
        s = self.rects[frame]  # a missing frame is a broken pipeline: fail loudly here, not in the game
        return [r6(s["w"] / self.w), r6(s["h"] / self.h), r6(s["x"] / self.w), r6(s["y"] / self.h)]

    def sprite(self, frame, size, order, color=None):
        c = {"type": "SpriteRenderer", "Sprite": self.path, "UvRect": self.uv(frame), "SortingOrder": order,
             "Size": [r4(size), r4(size)]}
        if color is not None:
            c["Color"] = [r4(v) for v in color]
        return c


def write(rel, obj):
    p = os.path.join(PREFAB, rel + ".json")
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as fh:
        text = json.dumps(obj, indent=1)
        # short lists of numbers on one line, as the hand-written templates have them
        text = re.sub(r"\[\s+([-0-9.eE,\s]+?)\s+\]", lambda m: "[" + ", ".join(m.group(1).split()).replace(",,", ",") + "]",
                      text)
        fh.write(text + "\n")


# --- skins -------------------------------------------------------------------------------------------

# Tail swing per skin: (phase speed in radians per second, range in degrees either side). The player's
# shark multiplies both by its boost, so these are the cruising values.
TAIL = {"default": (6.0, 12.0), "threshershark": (5.0, 9.0), "foxshark": (5.5, 10.0), "whaleshark": (4.0, 10.0),
        "megalodon": (4.5, 11.0), "seal": (5.0, 14.0), "seal_baby": (7.0, 16.0), "worca": (4.5, 10.0),
        "croco": (4.0, 9.0), "dyno": (4.0, 9.0), "dragon": (4.5, 10.0), "sawfish": (6.0, 10.0)}

# Skins the player never wears carry no direction arrow.
NO_ARROW = {"silver", "bonus_coins", "bonus_fat", "bonus_stop", "seal_baby"}


def skin_model(sharks, name, p, arrow, body_path="."):
    body, jaw, tail = p["body"], p["jaw"], p["tail"]
    ox, oy = body["centre"]  # the model's origin is the body frame's centre
    hx, hy = p["hinge"][0] - ox, p["hinge"][1] - oy
    px, py = p["pivot"][0] - ox, p["pivot"][1] - oy
    speed, rng = TAIL.get(name, TAIL["default"])

    def part_sprite(label, frame, pivot_x, pivot_y, order):
        cx, cy = frame["centre"][0] - ox, frame["centre"][1] - oy
        # The game tints the body; jaw and tail take that tint from it.
        sprite = sharks.sprite(frame["frame"], frame["edge"], order)
        sprite["TintFrom"] = body_path
        return {"name": label + "Sprite", "position": [r4(cx - pivot_x), r4(cy - pivot_y), 0],
                "components": [sprite]}

    children = [
        {"name": "Tail", "position": [r4(px), r4(py), 0],
         "components": [{"type": "TailAnimator", "WavingSpeed": speed, "WavingRange": rng}],
         "children": [part_sprite("Tail", tail, px, py, ORDER_TAIL)]},
        {"name": "Jaw", "position": [r4(hx), r4(hy), 0], "components": [{"type": "SharkHead"}],
         "children": [part_sprite("Jaw", jaw, hx, hy, ORDER_JAW)]},
    ]
    if arrow:
        # The marker turns about the model's centre, so the arrow circles the shark to show where the
        # stick points; at rest it sits just ahead of the nose.
        nose = max(body["centre"][1] + body["edge"] / 2, jaw["centre"][1] + jaw["edge"] / 2) - oy
        a = sharks_parts["_arrow"]
        children.append({"name": "Direction", "components": [{"type": "SharkDirection"}],
                         "children": [{"name": "Arrow", "position": [0, r4(nose + 0.7), 0],
                                       "components": [sharks.sprite(a["frame"], 1.1, ORDER_ARROW,
                                                                    [1, 1, 1, 0.85])]}]})
    return {"name": name, "components": [sharks.sprite(body["frame"], body["edge"], ORDER_BODY)],
            "children": children}


def write_skins(sharks):
    for name, p in sharks_parts.items():
        if name.startswith("_"):
            continue
        # The pup's model hangs under its swimming root (below), so its body sits one level down.
        model = skin_model(sharks, name, p, name not in NO_ARROW, "Model" if name == "seal_baby" else ".")
        if name == "seal_baby":
            # The pup swims on its own behind the seal: its root moves in the world, so the model
            # under it is turned to lie on the sea the way the sharks turn theirs.
            model["name"] = "Model"
            model["euler"] = FLAT
            write("fishes/seal_baby", {
                "name": "seal_baby",
                "components": [{"type": "FollowTarget", "Target": None, "TargetOffset": [2.5, 0, -5.5],
                                "MoveSpeed": 24.0, "BoostFactor": 5.0, "RotateSpeed": 6.0, "AutoScale": True,
                                "ScaleFactor": 0.55}],
                "children": [model]})
        else:
            write("fishes/" + name, model)


# --- effects ----------------------------------------------------------------------------------------

def flat_sprite(atlas, label, frame, size, order, color, euler=FLAT):
    return {"name": label, "euler": euler, "components": [atlas.sprite(frame, size, order, color)]}


def particles(fx, frame, color, size, speed, life, count, rate, radius=0.5, drag=1.5, end=0.3):
    return {"type": "ParticleSystem", "Sprite": fx.path, "UvRect": fx.uv(frame), "StartColor": color,
            "StartSize": size, "StartSpeed": speed, "StartLifetime": life, "MaxParticles": count,
            "EmissionRate": rate, "ShapeRadius": radius, "Drag": drag, "EndSize": end, "SortingOrder": ORDER_FX}


def write_fx(fx):
    # Score pop-ups: the label rides on the root, so the whole effect goes when the pop-up ends.
    write("FX/fx_fish_hunter", {
        "name": "fx_fish_hunter",
        "components": [{"type": "UIBonus", "Text": "+100", "FontSize": 48.0, "Color": [1.0, 0.85, 0.3, 1.0]}],
        "children": [flat_sprite(fx, "Glow", "glow", 16.0, ORDER_GLOW, [1.0, 0.75, 0.3, 0.55]),
                     flat_sprite(fx, "Ring", "ring", 11.0, ORDER_GLOW, [1.0, 1.0, 1.0, 0.6])]})
    write("FX/fx_fish_spawn", {
        "name": "fx_fish_spawn",
        "components": [{"type": "UIBonus", "Text": "+50", "FontSize": 44.0, "Color": [1.0, 0.93, 0.35, 1.0]}],
        "children": [flat_sprite(fx, "Glow", "glow", 40.0, ORDER_GLOW, [0.8, 0.95, 1.0, 0.35]),
                     flat_sprite(fx, "Ring", "ring", 30.0, ORDER_GLOW, [1.0, 1.0, 1.0, 0.45])]})
    # What the player leaves behind when it eats a gold, a power or a puffer fish. The spawner removes
    # each copy after a few seconds; the emitters only fill up once, as their particles outlive the fill.
    write("FX/fx_bonus", {
        "name": "fx_bonus",
        "components": [particles(fx, "sparkle", GOLD, [1.2, 2.4], [6, 14], [1.5, 2.5], 14, 120, 1.0)],
        "children": [flat_sprite(fx, "Glow", "glow", 9.0, ORDER_GLOW, [1.0, 0.7, 0.1, 0.5])]})
    write("FX/fx_power", {
        "name": "fx_power",
        "components": [particles(fx, "star", POWER, [1.0, 2.0], [8, 16], [1.5, 2.5], 16, 140, 1.0)],
        "children": [flat_sprite(fx, "Glow", "glow", 11.0, ORDER_GLOW, [0.75, 0.9, 1.0, 0.6])]})
    write("FX/fx_buble_blast", {
        "name": "fx_buble_blast",
        "components": [particles(fx, "bubble", [1, 1, 1, 0.85], [0.6, 1.8], [5, 15], [2.0, 3.5], 24, 160, 1.5,
                                 drag=2.0, end=1.4)]})
    # The arrow that points from the shark towards a school in range. The spawn point turns the marker
    # to face the shark, so the arrow is drawn pointing away from it (the sprite turned round).
    for name, color in (("fx_chunk_spawn", [1, 1, 1, 0.75]), ("fx_chunk_spawn_yellow", YELLOW)):
        write("FX/" + name, {"name": name, "children": [
            flat_sprite(fx, "Arrow", "marker", 3.2, ORDER_MARKER, color, euler=[90, 180, 0])]})


# --- sea floor ---------------------------------------------------------------------------------------

# E pieces: (frame, size in world units). E0 … E2 only turn up in the warm inland seas (Mediterranean
# to the Gulf), so they are the remains of old shipping.
E_PIECES = [("anchor", 14), ("barrels", 13), ("shell", 8),
            ("rock_a", 20), ("rock_b", 24), ("rock_c", 26), ("rock_d", 18), ("coral_a", 18), ("coral_b", 16),
            ("coral_c", 20), ("brain_a", 13), ("brain_b", 11), ("fan_a", 16), ("fan_b", 13), ("weed_a", 20),
            ("weed_b", 18), ("weed_c", 22), ("anemone_a", 10), ("starfish", 7), ("sponge", 11), ("urchins", 9),
            ("tubeworms", 10)]
# G pieces: the big centre pieces that carry fish spawn points.
G_PIECES = [("reef", 70), ("wreck", 78), ("ring", 62), ("kelp_bed", 66), ("ruins", 72)]


def floor_piece(env, name, frame, size, order, color):
    return {"name": name, "children": [flat_sprite(env, "Sprite", frame, size, order, color)]}


def write_env(env):
    for i, (frame, size) in enumerate(E_PIECES):
        write(f"Env/E{i}", floor_piece(env, f"E{i}", frame, size, ORDER_E, DEEP))
    for i, (frame, size) in enumerate(G_PIECES):
        write(f"Env/G{i}", floor_piece(env, f"G{i}", frame, size, ORDER_G, DEEP_BIG))

    # P pieces stand at the chunk's centre on the swimming plane; what they show lies on the floor.
    def garden(name, items):
        kids = []
        for j, (frame, size, x, z, turn, order, color) in enumerate(items):
            kids.append({"name": f"{frame}_{j}", "position": [x, 0, z], "euler": [90, turn, 0],
                         "components": [env.sprite(frame, size, order, color)]})
        write("Env/" + name, {"name": name, "children": [{"name": "Floor", "position": [0, FLOOR_Y, 0],
                                                           "children": kids}]})

    garden("P0", [("sand", 110, 0, 0, 0, ORDER_SAND, SAND),
                  ("pebbles", 16, -22, 14, 30, ORDER_E, DEEP), ("pebbles", 14, 26, -18, 200, ORDER_E, DEEP),
                  ("rock_b", 16, 30, 24, 70, ORDER_E, DEEP), ("starfish", 6, -8, -26, 15, ORDER_E, DEEP)])
    garden("P1", [("weed_a", 22, -38, 20, 10, ORDER_E, DEEP), ("weed_b", 20, -30, 40, 140, ORDER_E, DEEP),
                  ("weed_c", 24, 36, -30, 250, ORDER_E, DEEP), ("weed_a", 18, 44, -8, 320, ORDER_E, DEEP),
                  ("rock_a", 14, -46, 34, 60, ORDER_E, DEEP), ("rock_c", 16, 40, -44, 110, ORDER_E, DEEP),
                  ("weed_b", 16, 10, 48, 200, ORDER_E, DEEP)])
    garden("P2", [("coral_a", 18, 34, 30, 0, ORDER_E, DEEP), ("brain_a", 12, 44, 16, 40, ORDER_E, DEEP),
                  ("anemone_b", 9, 24, 42, 0, ORDER_E, DEEP), ("coral_c", 20, -40, -26, 90, ORDER_E, DEEP),
                  ("fan_a", 15, -30, -44, 180, ORDER_E, DEEP), ("sponge", 10, -50, -14, 0, ORDER_E, DEEP),
                  ("anemone_a", 8, 6, -48, 0, ORDER_E, DEEP)])


def main():
    global sharks_parts, env_parts
    with open(os.path.join(ROOT, "art", "sharks", "parts.json")) as fh:
        sharks_parts = json.load(fh)
    with open(os.path.join(ROOT, "art", "env", "parts.json")) as fh:
        env_parts = json.load(fh)
    write_skins(Atlas("Sharks"))
    write_fx(Atlas("FX"))
    write_env(Atlas("Env"))
    print("templates written under", PREFAB)


if __name__ == "__main__":
    main()
