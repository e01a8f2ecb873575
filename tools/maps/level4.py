#!/usr/bin/env python3
"""Draws level 4, the moving-platform meadow, into data/maps/level4.tmx.

Usage: python3 tools/maps/level4.py [--no-tiled]
Every kind of moving platform and every hazard, each introduced on its own where the hero can see it coming:
a spinning saw, the shuttle over the first pit, blocks that drop in front of the hero, a fire chain over the
path, the lift up the cliff, the column down the other side, a fireball pit, stepping stones that fall, a
snowman's cannon, the ring of four, the two-armed motor, the zigzag climber and a long fire chain before the
flag. Written by our generator and re-saved by the real Tiled, like the other levels.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from build_maps import H, W_SIGN_BLANK, W_STUMP, flag_end, meadow, write  # noqa: E402
from mapgen import Level, T_SIGN  # noqa: E402

# Heights: row r is world y 5.5 - r; the ground's top is row 13 (y -7.5).


def platform(lv, layer, x, row, w=3, **props):
    lv.obj(layer, x, row, w, 0.5, name=layer.replace("platform_", ""), **props)


def hazard(lv, kind, x, row):
    """A hazard whose object the builder places at (x, 5.5 - row) before its own height adjustment."""
    lv.obj("enemies", x, row, name=kind, **{"1": kind})


def chain_on_stone(lv, kind, col, stone_row):
    """A fire chain turning about the middle of a stone block (the builder lowers a chain by 0.6875)."""
    lv.stone(col, stone_row)
    hazard(lv, kind, col + 0.5, stone_row - 0.1875)


def level4():
    main = 250
    lv = Level("level4", main, H, ["world1"])

    # A. The start, and a saw on the path to jump over.
    lv.ground(0, 24, 13)
    lv.player(4, 12)
    lv.big(0)
    lv.deco(7, T_SIGN)
    lv.bush(9, 3)
    lv.coin_arc(12, 10, 3)
    hazard(lv, "saw", 17, 12)
    lv.coin_arc(15, 10, 5, rise=2)

    # B. The first pit, crossed on a shuttle that comes to its edge: step on, ride, step off.
    platform(lv, "platform_horizontal", 24.5, 13, **{"1": "10"})
    lv.coin_row(27, 11, 8)
    lv.ground(38, 62, 13)

    # C. Blocks that hang over the path and drop when the hero comes near: they land before he gets there and
    # stay as steps. Then a fire chain turning over the path, high enough to walk under.
    for x in (45, 46):
        hazard(lv, "fblock", x + 0.5, 8)
    lv.coin_row(44, 10, 4)
    chain_on_stone(lv, "chain", 54, 8)
    lv.coin_row(51, 12, 7)

    # D. The lift up the cliff: a vertical shuttle over a pit, level with the path at its lowest, beside a cliff
    # too tall to jump. Nothing stands under it, so it never comes down on the hero.
    platform(lv, "platform_vertical", 62, 13)
    lv.coin_row(62, 7, 3)
    lv.ground(65, 82, 5)
    lv.deco(68, W_STUMP)
    lv.coin_row(70, 4, 8)

    # E. Down the other side on the column that sinks for ever, into a valley with a fireball pit.
    platform(lv, "platform_vertical_multiple", 83.5, 0)
    lv.ground(85, 96, 13)
    lv.checkpoint(88)
    hazard(lv, "fireball", 97.5, 13)
    lv.coin_arc(95, 10, 5)
    lv.ground(99, 104, 13)

    # F. Stepping stones over a pit that fall once stood on: keep hopping.
    # They lie a running jump apart.
    for x in (107, 114.5, 122):
        platform(lv, "platform_gravity", x, 12)
        lv.coin_row(int(x) + 1, 10, 2)
    lv.ground(128, 136, 13)

    # H. The ring of four over a wide pit (its centre at 148; the ledges end a quarter unit short of its
    # left and right points, whose tops are level with the ledges), boarded from the left ledge and left on the right one.
    lv.ground(136, 140, 10)
    platform(lv, "platform_motor_big", 148, 10.25, w=1)
    lv.coin_row(145, 3, 7)
    lv.ground(156, 164, 10)
    # G. A snowman with a cannon on the far ledge: jump its balls or stomp it.
    hazard(lv, "snowman", 160.5, 9)
    lv.ground(164, 170, 13)

    # I. The motor: two platforms on arms, the same way across.
    lv.ground(170, 174, 10)
    platform(lv, "platform_motor", 182, 10.25, w=1)
    lv.ground(190, 196, 10)
    lv.ground(196, 200, 13)

    # J. The zigzag climber from the ground up to a ledge, then down to a long fire chain high over the walk to
    # the flag.
    platform(lv, "platform_zigzag", 202, 13)
    lv.ground(207, 216, 9)
    lv.coin_row(208, 7, 4)
    lv.deco(210, W_SIGN_BLANK)
    lv.ground(216, main, 13)
    chain_on_stone(lv, "chain2", 223, 6)
    lv.coin_row(220, 12, 8)
    flag_end(lv, 232, main)
    meadow(lv, 0, main - 2, 5)
    return lv


def main():
    use_tiled = "--no-tiled" not in sys.argv[1:]
    write(level4(), use_tiled)


if __name__ == "__main__":
    main()
