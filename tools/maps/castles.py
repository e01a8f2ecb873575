#!/usr/bin/env python3
"""Draws the eight castle arenas, levels 10, 20, ... 80, into data/maps/level10.tmx ... level80.tmx.

Usage: python3 tools/maps/castles.py [--no-tiled]     (build_maps.py also runs it)
Every tenth level is a boss fight, not a course: a short hall to walk in by, then the throne hall, closed by
walls at both ends, where the boss wakes as the camera comes near and the fight happens in full view. The
hall has flat ground to dodge on and a ledge or two to jump over what the boss throws; there is no pit and no
flag (beating the boss ends the level). Boss 6, the bat, swoops through a deep U: its hall has a lava moat in
the middle that it dives into and a raised floor at each end where it hangs between swoops.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapgen import Level, T_BACK, T_BACK_ALT, T_BACK_TOP, T_BIG_TL, T_SPIKES_UP  # noqa: F401

H = 15  # as the other levels: the ground's top is row 13 (world y -7.5)
TS = ["castle"]

# castle pieces (48-63)
K_LAVA_TOP, K_LAVA, K_TORCH, K_CHAIN, K_BANNER_TOP, K_BANNER = 50, 51, 52, 53, 54, 55
K_BARS, K_PILLAR_TOP, K_PILLAR, K_PILLAR_BOT, K_SKULL, K_BONES = 58, 59, 60, 61, 62, 63


def hall_back(lv, x0, x1, top=3):
    """The castle's inner wall behind the whole hall, with windows, banners, torches and pillars."""
    lv.fill("back", x0, x1, top, 12, T_BACK)
    for x in range(x0, x1):
        lv.deco_at(x, top, T_BACK_TOP, layer="back")
        if (x * 5) % 7 == 0:
            lv.deco_at(x, top + 4, T_BACK_ALT, layer="back")
    for x in range(x0 + 3, x1 - 3, 9):
        lv.big(x, row=5)  # window
        lv.deco_at(x + 4, 5, K_BANNER_TOP)
        lv.deco_at(x + 4, 6, K_BANNER)
        lv.deco_at(x + 6, 8, K_TORCH)
    for x in range(x0 + 7, x1 - 2, 9):
        lv.deco_at(x, 9, K_PILLAR_TOP)
        lv.deco_at(x, 10, K_PILLAR)
        lv.deco_at(x, 11, K_PILLAR)
        lv.deco_at(x, 12, K_PILLAR_BOT)


def walls(lv, w):
    """The entrance wall on the left, the throne hall's wall on the right, a ceiling over the top rows."""
    lv.ground(0, 2, 0)
    lv.ground(2, w - 2, 0, bottom=1)
    lv.ground(w - 2, w, 0)
    for x in range(4, w - 4, 6):
        lv.deco_at(x, 2, K_CHAIN)


def arena(n, boss, w=36, ledges=((17, 21, 9), (26, 30, 9))):
    """A flat throne hall: in from the left, the boss on the right, ledges at `ledges` (x0, x1, row)."""
    lv = Level(f"level{n}", w, H, TS)
    walls(lv, w)
    lv.ground(2, w - 2, 13)
    hall_back(lv, 2, w - 2)
    lv.player(4, 12)
    # The coins lead in and over the first ledge.
    lv.coin_row(7, 11, 4)
    for x0, x1, row in ledges:
        lv.platform(x0, x1, row)
        lv.coin_row(x0 + 1, row - 2, x1 - x0 - 2)
    lv.deco(9, K_SKULL)
    lv.deco(w - 4, K_BONES)
    lv.obj("enemies", w - 7, 12, name=f"boss {boss}", **{"1": "skeleton", "2": str(boss)})
    return lv


def bat_arena(n, boss):
    """Boss 6: the bat hangs at (x0, y0) and swoops 21.875 to the left through a U 10.9375 deep.

    A raised walk crosses the hall: a floor at each end of the swoop and between them a bridge over the lava moat
    the bat dives into. Where the bat hangs (over the inner end of each floor) it is low enough to be jumped on
    and to be walked into; on the bridge the hero is safe from the swoop, which passes under it.
    """
    w = 48
    lv = Level(f"level{n}", w, H, TS)
    walls(lv, w)
    lv.ground(2, 14, 13)
    lv.ground(14, 19, 10)   # under the swoop's left end
    lv.ground(19, 35, 13)   # the moat's floor
    lv.ground(35, 40, 10)   # under the bat's start
    lv.ground(40, w - 2, 13)
    hall_back(lv, 2, w - 2)
    lv.platform(19, 35, 10)  # the bridge
    for x in range(19, 35):
        lv.deco_at(x, 11, K_LAVA_TOP, layer="front")
        lv.deco_at(x, 12, K_LAVA, layer="front")
    lv.obj("trap", 19, 11.25, 16, 1.75, name="lava")
    lv.player(4, 12)
    lv.coin_row(7, 11, 4)
    lv.coin_row(15, 7, 3)
    lv.coin_row(25, 7, 5)
    # Row 8.5 puts the bat's centre at world y -3: at the ends of its swoop it hangs just over the raised floor,
    # and the bottom of its dip (y -13.94) stays above where the world ends (-14).
    lv.obj("enemies", 37, 8.5, name=f"boss {boss}", **{"1": "skeleton", "2": str(boss)})
    return lv


def levels():
    out = []
    for i in range(1, 9):
        n = i * 10
        out.append(bat_arena(n, i) if i == 6 else arena(n, i))
    return out


def main():
    from build_maps import MAPS, write
    use_tiled = "--no-tiled" not in sys.argv[1:]
    os.makedirs(MAPS, exist_ok=True)
    for lv in levels():
        write(lv, use_tiled)


if __name__ == "__main__":
    main()
