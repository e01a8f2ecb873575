"""Draws the benchmark map bench/maps/wide.tmx: 1000 tiles wide, 600 objects of every kind the level builder
knows (every enemy and hazard, every block content, bricks, hidden and crumbling blocks, coins, trampolines,
checkpoints, traps and each kind of moving platform), spread evenly along a long meadow. It is not a level
anyone plays: it shows what a big level costs to read, build, simulate and draw (docs/performance.md).

Deterministic: the same file every time. Run from anywhere: python3 tools/maps/bench_map.py
"""

import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapgen import Level  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "bench", "maps", "wide.tmx")
W, H = 1000, 16
GROUND = 13

ENEMIES = ["cactus", "snowman", "worm", "gorble", "snail", "turtle", "frog", "hedgehog", "spider", "bird", "vbird",
           "bee", "chain", "chain2", "fireball", "saw", "ffish", "fblock", "sea_bomb", "sea_fish", "octopus", "crab",
           "ghost"]
CONTENTS = ["coin", "star", "diamond", "mush", "baloon"]
PLATFORMS = ["platform_horizontal", "platform_vertical", "platform_vertical_multiple", "platform_gravity",
             "platform_motor_big", "platform_motor", "platform_zigzag"]


def wide():
    lv = Level("wide", W, H, ["world1"])
    # One long meadow in steps of 50 columns, each a row higher or lower than the last, so walkers turn at edges.
    for i, x0 in enumerate(range(0, W, 50)):
        lv.ground(x0, min(W, x0 + 50), GROUND - (i % 3))
    lv.player(4, lv.top_at(4) - 1)

    # The objects, kind after kind in turn, one every column and a bit from column 20 on: 600 in all.
    kinds = ([("enemy", k) for k in ENEMIES] * 8 +                 # 184
             [("bonus", c) for c in CONTENTS] * 12 +               # 60
             [("brick", str(n % 3)) for n in range(60)] +          # 60
             [("hidden", c) for c in CONTENTS] * 4 +               # 20
             [("crumble", "")] * 40 +
             [("coin", "")] * 150 +
             [("trampoline", "")] * 20 +
             [("checkpoint", "")] * 5 +
             [("trap", "")] * 12 +
             [("platform", p) for p in PLATFORMS] * 7)             # 49
    assert len(kinds) == 600, len(kinds)
    # Interleaved so that each stretch of the map holds some of everything.
    order = sorted(range(len(kinds)), key=lambda i: (i * 7919) % len(kinds))
    step = (W - 40) / len(kinds)
    for n, i in enumerate(order):
        what, arg = kinds[i]
        x = 20 + int(n * step)
        top = lv.top_at(x)
        if what == "enemy":
            lv.enemy(arg, x, top - 1)
        elif what == "bonus":
            lv.bonus(x, top - 4, arg)
        elif what == "brick":
            lv.brick(x, top - 4, look=int(arg))
        elif what == "hidden":
            lv.hidden(x, top - 4, arg)
        elif what == "crumble":
            lv.crumble(x, x + 1, top - 3)
        elif what == "coin":
            lv.coin(x, top - 2)
        elif what == "trampoline":
            lv.trampoline(x)
        elif what == "checkpoint":
            lv.checkpoint(x)
        elif what == "trap":
            lv.obj("trap", x, top - 1, 1, 1, name="spikes")
        else:
            props = {"1": "10"} if arg == "platform_horizontal" else {}
            lv.obj(arg, x, top - 6, 3, 0.5, name=arg.replace("platform_", ""), **props)
    lv.finish(W - 6)
    return lv


def main():
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(wide().tmx())
    # A map may only read files under its folder's parent, so the tileset it names comes along, as shipped.
    sets = os.path.join(ROOT, "bench", "tilesets")
    os.makedirs(sets, exist_ok=True)
    for name in ("world1.tsx", "world1.png"):
        shutil.copyfile(os.path.join(ROOT, "data", "tilesets", name), os.path.join(sets, name))
    print("wrote", os.path.relpath(OUT, ROOT), "and its tileset in", os.path.relpath(sets, ROOT))


if __name__ == "__main__":
    main()
