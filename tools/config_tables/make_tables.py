#!/usr/bin/env python3
"""Writes the long built-in tables of Tumblewick: assets/Configs/floor.csv, arcade.csv and music.csv.

The output is committed; the game never runs this. Re-run after changing a rule below:
    python3 tools/config_tables/make_tables.py
"""
import math
import pathlib
import random

SLOTS = 18
TEMPLATES_PER_CLASS = 10
LEVELS = 200
CLASS_NAMES = ["VeryEasy", "Easy", "Medium", "MediumBigObstacle", "MediumMovableObstacle",
               "Hard", "HardBigObstacle", "HardMovableObstacle", "Nightmare"]

# Per class: gap widths to choose from, how many red slots (plain red pieces), how many
# obstacles (spike 6 / wall 7), and the moving ring (cluster width, swing speed range).
RULES = {
    0: dict(gaps=[(5,), (6,), (4,), (3, 3)], red=(0, 0), obstacles=(0, 0), moving=None),
    1: dict(gaps=[(4,), (3,), (3, 3)], red=(1, 2), obstacles=(0, 0), moving=None),
    2: dict(gaps=[(3,), (2, 3), (3, 2)], red=(2, 4), obstacles=(0, 0), moving=None),
    3: dict(gaps=[(3,), (2, 2)], red=(1, 3), obstacles=(1, 2), moving=None),
    4: dict(gaps=[(6,), (7,)], red=(1, 3), obstacles=(0, 0), moving=((2, 3), (30, 55))),
    5: dict(gaps=[(2,), (2, 2)], red=(4, 6), obstacles=(0, 0), moving=None),
    6: dict(gaps=[(2,), (2, 2)], red=(2, 4), obstacles=(2, 3), moving=None),
    7: dict(gaps=[(5,), (6,)], red=(3, 5), obstacles=(0, 1), moving=((2, 3), (55, 90))),
    8: dict(gaps=[(5,), (6,)], red=(3, 5), obstacles=(2, 3), moving=((3, 3), (80, 120))),
}


def ring_template(rng, cls):
    rule = RULES[cls]
    fixed = ["1"] * SLOTS
    gaps = rng.choice(rule["gaps"])
    # Spread the gaps around the ring, starting at a random slot.
    start = rng.randrange(SLOTS)
    spans = []
    step = SLOTS // len(gaps)
    for n, width in enumerate(gaps):
        first = (start + n * step) % SLOTS
        spans.append([(first + k) % SLOTS for k in range(width)])
        for slot in spans[-1]:
            fixed[slot] = "0"
    solid = [i for i in range(SLOTS) if fixed[i] == "1"]
    # Keep the slots right next to each gap safe in the easier half, so a ball that bounces
    # beside a gap is not punished for a near miss.
    if cls <= 4:
        beside = {(s[0] - 1) % SLOTS for s in spans} | {(s[-1] + 1) % SLOTS for s in spans}
        solid = [i for i in solid if i not in beside]
    rng.shuffle(solid)
    obstacles = rng.randint(*rule["obstacles"])
    reds = rng.randint(*rule["red"])
    for slot in solid[:obstacles]:
        fixed[slot] = rng.choice("67")
    for slot in solid[obstacles:obstacles + reds]:
        fixed[slot] = "5"

    movable, degrees, speed = "", 0, 0
    if rule["moving"]:
        (low, high), (slow, fast) = rule["moving"]
        span = spans[0]
        width = min(rng.randint(low, high), len(span) - 1)
        moving = ["0"] * SLOTS
        for slot in span[:width]:
            moving[slot] = "5"
        movable = "".join(moving)
        # The red cluster swings inside its gap, so at least one slot of it is always open.
        degrees = (len(span) - width) * 20 - 10
        speed = rng.randrange(slow, fast + 1, 5)
    return "".join(fixed), movable, degrees, speed


def floor_table(rng):
    lines = ["id,type,fixed,movable,moving_degrees,moving_speed"]
    for cls, name in enumerate(CLASS_NAMES):
        seen = set()
        k = 0
        while k < TEMPLATES_PER_CLASS:
            fixed, movable, degrees, speed = ring_template(rng, cls)
            if (fixed, movable) in seen:
                continue
            seen.add((fixed, movable))
            k += 1
            template_id = cls * TEMPLATES_PER_CLASS + k
            cells = [str(template_id), name, fixed, movable, str(degrees) if degrees else "", str(speed) if speed else ""]
            lines.append(",".join(cells))
    return lines


def level_floors(rng, level):
    progress = (level - 1) / (LEVELS - 1)
    length = 8 + round(32 * progress ** 0.85) + rng.randint(-2, 2)
    length = max(8, min(40, length))
    if level % 10 == 0:  # every tenth level is a little longer
        length = min(40, length + 3)
    base = 0.2 + 7.5 * progress ** 1.1
    ramp = 0.6 + 1.0 * progress  # each level warms up, then pushes; more so later on
    top = 1 if level <= 3 else 8
    floors = []
    for i in range(length):
        within = i / max(1, length - 1)
        value = base + ramp * (2 * within - 1) + rng.gauss(0, 0.6)
        if i < 2:
            value = min(value, base - 0.5)
        floors.append(str(max(0, min(top, round(value)))))
    return "".join(floors)


def arcade_table(rng):
    lines = ["level,required_time,required_diamond,diamond,floors"]
    for level in range(1, LEVELS + 1):
        floors = level_floors(rng, level)
        diamonds = 2 + level // 20 + (1 if level % 10 == 0 else 0)
        lines.append(f"{level},{len(floors) * 3},{diamonds // 2},{diamonds},{floors}")
    return lines


# Song level, file name, title, gem price (0: by video, -1: by video or as a gift), difficulty label.
SONGS = [
    (1, "sunrise_steps", "Sunrise Steps", 0, "easy"),
    (2, "paper_lanterns", "Paper Lanterns", 0, "easy"),
    (3, "neon_drift", "Neon Drift", 200, "normal"),
    (4, "marble_run", "Marble Run", 0, "normal"),
    (5, "skyline_hop", "Skyline Hop", 300, "normal"),
    (6, "candy_cascade", "Candy Cascade", -1, "easy"),
    (7, "midnight_spiral", "Midnight Spiral", 400, "hard"),
    (8, "glass_garden", "Glass Garden", 0, "normal"),
    (9, "tidal_pulse", "Tidal Pulse", 500, "hard"),
    (10, "copper_comet", "Copper Comet", -1, "normal"),
    (11, "velvet_voltage", "Velvet Voltage", 600, "hard"),
    (12, "aurora_tumble", "Aurora Tumble", -1, "hard"),
]
# Per difficulty label: floors in the level, the classes it ramps from and to, diamonds.
SONG_SHAPES = {"easy": (28, 0, 3, 4), "normal": (34, 1, 5, 6), "hard": (40, 3, 8, 8)}


def song_floors(rng, label):
    length, low, high, _ = SONG_SHAPES[label]
    floors = []
    for i in range(length):
        value = low + (high - low) * i / (length - 1) + rng.gauss(0, 0.7)
        floors.append(str(max(low, min(high, round(value)))))
    return "".join(floors)


def music_table(rng):
    lines = ["level,required_time,required_diamond,diamond,floors,name,price,file_name,difficulty"]
    for level, file_name, title, price, label in SONGS:
        floors = song_floors(rng, label)
        diamonds = SONG_SHAPES[label][3]
        lines.append(f"{level},{len(floors) * 4},{diamonds // 2},{diamonds},{floors},{title},{price},{file_name},{label}")
    return lines


def main():
    out = pathlib.Path(__file__).resolve().parents[2] / "assets" / "Configs"
    out.mkdir(parents=True, exist_ok=True)
    rng = random.Random(20240611)
    (out / "floor.csv").write_text("\n".join(floor_table(rng)) + "\n")
    (out / "arcade.csv").write_text("\n".join(arcade_table(rng)) + "\n")
    (out / "music.csv").write_text("\n".join(music_table(rng)) + "\n")


if __name__ == "__main__":
    main()
