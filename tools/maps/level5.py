#!/usr/bin/env python3
"""Draws level 5, the creature garden, into data/maps/level5.tmx.

Usage: python3 tools/maps/level5.py [--no-tiled]
Every creature of the game shows itself here one at a time, on open ground where the player sees it coming: the
bee, the bird, the frog, the cactus in its pipe, the spider on its thread, the vertical bird, flying fish in two
ponds, the ghost, and in the water grotto the sea fish, the octopus and the sea bombs. Like the other levels it is
written by our generator and re-saved by the real Tiled.

Where ghosts go (the game's rule for the map kind "ghost", checked by ghost() below): a ghost waits in the top row
of the map, above the view, and comes down once it is 9 units ahead of the camera (at the right edge of the view); it stops just over the
player's feet, cries and sweeps 62 units to the left. So it is placed only over a flat, open run of ground: no
pit, pipe, wall or other enemy from 14 tiles before it to 3 tiles after it, and never within 20 tiles after the
start or a checkpoint, so that a player who comes back to life meets it only after a run-up. It lies before the
level's bonus entrance too: a ghost starts whenever the camera is right of it, and the bonus area lies right of
the course, so one placed further on would come down and sweep away while the player is in the bonus area.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from build_maps import H, MAPS, S_ANCHOR, S_BUBBLES, S_CORAL, S_FAN, S_SHELL, S_WEED, S_WEED_TOP, flag_end, meadow, write
from mapgen import Level, T_SIGN, T_WATER, T_WATER_TOP, T_BUSH_S

GROUND = 13  # the ground's top row (world y -7.5)
STONEBIRD_X = 191


def ghost(lv, x, safe_from):
    """A ghost over column x, after checking the placement rule above. `safe_from`: x of the start or the last
    checkpoint before it."""
    if x - safe_from < 20:
        raise SystemExit(f"level5: the ghost at {x} is too close to the start or a checkpoint at {safe_from}")
    for c in range(x - 14, x + 4):
        if lv.top_at(c) != GROUND or any(lv.solid[r][c] is not None for r in range(0, GROUND)):
            raise SystemExit(f"level5: the ghost at {x} needs flat open ground at column {c}")
    for (name, ox, _oy, _w, _h, _p) in lv.objects.get("hidden_bonus_level", []):
        if name == "enter" and ox < x:
            raise SystemExit(f"level5: the ghost at {x} lies after the bonus entrance at {ox}: it would start "
                             "while the player is in the bonus area, which lies to the right of the course")
    for (_, ox, _oy, _w, _h, props) in lv.objects.get("enemies", []):
        if x - 14 <= ox <= x + 3:
            raise SystemExit(f"level5: the ghost at {x} has the {props['1']} at {ox} in its way")
    lv.enemy("ghost", x, 1)


def pond(lv, x0, x1, fish_x):
    """A pit of water between two banks with a flying fish in it: the fish shows at the bottom of the view."""
    lv.water(x0, x1, GROUND, H - 1)
    lv.enemy("ffish", fish_x, GROUND)


def grotto(lv, bx, w):
    """The bonus area: a sunken grotto to swim through, with an octopus, two sea bombs and two sea fish over a
    lane of coins along its floor, and a pipe back up at its end."""
    S = 1
    x1 = bx + w
    lv.bonus_marker(bx, "water")
    lv.ground(bx, bx + 3, 0, ts=S)
    lv.ground(bx + 3, x1 - 2, 0, ts=S, bottom=4)
    lv.ground(x1 - 2, x1, 0, ts=S)
    lv.ground(bx + 3, x1 - 2, 13, ts=S)
    lv.fill("back", bx + 3, x1 - 2, 6, 13, T_WATER, ts=S)
    lv.fill("back", bx + 3, x1 - 2, 5, 5, T_WATER_TOP, ts=S)
    lv.bonus_point("fall", bx + 5, 6)
    # Coins along the floor, where the safe lane is: the octopus bursts about above it, the sea bombs bob higher
    # up and the sea fish swim over it.
    lv.coin_row(bx + 6, 12, 24)
    lv.coin_arc(bx + 14, 8, 5)
    lv.enemy("octopus", bx + 12, 9)
    lv.enemy("sea_bomb", bx + 20, 7)
    lv.enemy("sea_bomb", bx + 26, 6)
    lv.enemy("sea_fish", bx + 30, 10)
    lv.enemy("sea_fish", bx + 34, 9)
    lv.deco(bx + 8, S_FAN, ts=1)
    lv.deco(bx + 13, S_CORAL, ts=1)
    lv.deco(bx + 19, S_SHELL, ts=1)
    lv.deco(bx + 24, S_WEED, ts=1)
    lv.deco(bx + 24, S_WEED_TOP, ts=1, dy=-1)
    lv.deco(bx + 27, S_ANCHOR, ts=1)
    lv.deco_at(bx + 14, 8, S_BUBBLES, ts=1)
    px = x1 - 6
    lv.pipe(px, 11, ts=S)
    lv.bonus_point("exit", px + 0.75, 10)


def level5():
    main, bonus_w = 214, 38
    lv = Level("level5", main + bonus_w, H, ["world1", "water"])

    # A. The start, and a bee over the path: walk under it.
    lv.ground(0, 36, GROUND)
    lv.player(4, 12)
    lv.deco(7, T_SIGN)
    lv.bush(9, 3)
    lv.coin_row(15, 12, 6)
    lv.enemy("bee", 18, 10)
    # B. A bird flies to and fro over the path, high enough to walk under.
    lv.coin_arc(25, 10, 5)
    lv.enemy("bird", 34, 10)
    lv.coin_row(30, 12, 5)
    # C. A frog hops towards the player: jump it or stomp it.
    lv.ground(36, 62, GROUND)
    lv.enemy("frog", 50)
    lv.coin_arc(44, 9, 5)
    lv.big(57)
    # D. The cactus pipe: wait beside it until the cactus is down, then hop over.
    lv.ground(62, 84, GROUND)
    lv.pipe(68, 11)
    lv.enemy("cactus", 69, 12)
    lv.coin_arc(67, 8, 4)
    lv.bush(76, 3)
    # E. The spider comes down to head height on its thread and climbs away again.
    lv.enemy("spider", 82, 11)
    lv.coin_row(80, 9, 5)
    lv.ground(84, 110, GROUND)
    lv.checkpoint(88)
    # F. The vertical bird: pass under it while it is up.
    lv.enemy("vbird", 100, 11)
    lv.coin_row(98, 8, 5)
    lv.fence(104, 4)
    # G. Two ponds with a flying fish each: let it leap, then jump over while it is up.
    pond(lv, 110, 114, 112)
    lv.ground(114, 122, GROUND)
    lv.coin_arc(109, 9, 6)
    pond(lv, 122, 126, 124)
    lv.coin_arc(121, 9, 6)
    # H. The ghost's run: a long flat meadow; the ghost comes down at the right edge of the view and sweeps left
    # over the grass.
    lv.ground(126, 172, GROUND)
    lv.coin_row(132, 10, 8)
    lv.coin_arc(148, 10, 4)
    # I. The pipe down to the grotto, and the one back up from it.
    lv.pipe(153, 11)
    lv.bonus_point("enter", 153.75, 10.5)
    lv.pipe(163, 11)
    lv.bonus_point("spawn", 164, 11)
    ghost(lv, 146, 88)
    lv.checkpoint(168)
    # J. One more frog; then, in front of the flag, a stone bird high over the meadow, dropping a stone at every
    # fifth round of wing beats (its claws open first): watch the beat and run under between two stones.
    lv.ground(172, main, GROUND)
    lv.coin_arc(176, 10, 5)
    lv.enemy("frog", 184)
    lv.enemy("stonebird", STONEBIRD_X, 7)
    flag_end(lv, 196, main)
    meadow(lv, 0, main - 2, 11)
    for x in (60, 95, 160):
        lv.deco(x, T_BUSH_S)
    grotto(lv, main, bonus_w)
    return lv


def main():
    os.makedirs(MAPS, exist_ok=True)
    write(level5(), "--no-tiled" not in sys.argv[1:])


if __name__ == "__main__":
    main()
