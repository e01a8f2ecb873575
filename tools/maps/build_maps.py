#!/usr/bin/env python3
"""Draws levels 1 to 3 into data/maps/level{1,2,3}.tmx.

Usage: python3 tools/maps/build_maps.py [--no-tiled]
Each map is written by our generator and then re-saved by the real Tiled (headless), so the shipped file is
exactly what Tiled writes; --no-tiled keeps the generator's own output (for machines without Tiled).
"""

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapgen import (Level, T_BACK_DARK, T_BUSH_S, T_FLOWER, T_FLOWER_ALT, T_GRASS, T_GRASS_ALT, T_ROCK, T_ROCK_BIG,
                    T_SIGN, T_WATER, T_WATER_TOP)

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MAPS = os.path.join(ROOT, "data", "maps")
# The map's top edge is at world y 5.5 and the camera looks at y -3, so the view shows rows 3 to 13 and the sky
# above the hero reaches row 0. The ground's top is row 13 (world y -7.5, where the flag pole stands); row 14
# lies under the view.
H = 15

# world1 pieces (48-63)
W_MUSH, W_MUSH2, W_STUMP, W_TALL, W_PEBBLES, W_VINE, W_LOG_L, W_LOG_R = 50, 51, 52, 53, 54, 55, 58, 59
W_FLOWER_TALL, W_SIGN_BLANK, W_CATTAIL = 60, 61, 63
# underground pieces
U_STALACTITE, U_STALAGMITE, U_CRYSTAL, U_CRYSTAL2, U_MUSH, U_MUSH2, U_TORCH, U_CHAIN, U_PEBBLES, U_BONES = (
    50, 51, 52, 53, 54, 55, 58, 59, 60, 61)
U_LANTERN = 63
# water pieces
S_WEED_TOP, S_WEED, S_CORAL, S_FAN, S_SHELL, S_STAR, S_BUBBLES, S_BUBBLES2, S_ANCHOR = 50, 51, 52, 53, 54, 55, 58, 59, 61
# clouds pieces
C_SMALL, C_SMALL2, C_SPARKLE, C_STAR, C_RAINBOW_L, C_RAINBOW_R, C_BALLOON, C_MOON, C_LANTERN = (
    50, 51, 52, 53, 54, 55, 58, 60, 61)


def meadow(lv, x0, x1, seed):
    """Scatters grass, flowers and rocks over the ground tops of x0..x1-1 (a fixed pattern, no randomness)."""
    pattern = [T_GRASS, None, T_FLOWER, None, None, T_GRASS_ALT, None, W_TALL, None, T_FLOWER_ALT, None, None,
               T_ROCK, None, T_GRASS, W_PEBBLES, None, None, W_FLOWER_TALL, None, T_GRASS_ALT, None]
    for x in range(x0, x1):
        t = pattern[(x * 7 + seed) % len(pattern)]
        top = lv.top_at(x)
        if t is None or top >= lv.h or top <= 0 or (x, top - 1) in lv.layers["deco"]:
            continue
        lv.deco(x, t)


def flag_end(lv, x_flag, x_end):
    """The flag on flat ground and a little garden behind it up to the end of the main course."""
    lv.finish(x_flag)
    lv.fence(x_flag + 3, 5)
    lv.big(x_flag + 9)
    lv.bush(x_flag + 12, 3)
    # A tall wall closes the main course; the bonus room's left wall follows.
    lv.ground(x_end - 2, x_end, 7)


def underground_room(lv, bx, w):
    """Level 1's bonus room: a cave with coins, bricks and a pipe back up."""
    U = 1
    x1 = bx + w
    lv.bonus_marker(bx, "under")
    lv.ground(bx, bx + 3, 0, ts=U)                 # left wall
    lv.ground(bx + 3, x1 - 2, 0, ts=U, bottom=5)    # ceiling
    lv.ground(x1 - 2, x1, 0, ts=U)                  # right wall
    lv.ground(bx + 3, x1 - 2, 13, ts=U)             # floor
    lv.fill("back", bx + 3, x1 - 2, 6, 12, T_BACK_DARK, ts=U)
    lv.bonus_point("fall", bx + 5, 7)
    # Coins in a block of rows, some over a low stone step.
    for r in (8, 9, 10):
        lv.coin_row(bx + 7, r, 9)
    lv.ground(bx + 9, bx + 14, 12, ts=U)
    lv.coin_row(bx + 9, 11, 5)
    for i in range(4):
        lv.brick(bx + 8 + i * 2, 6, look=1, content="coin" if i == 1 else "")
    for x in (bx + 6, bx + 12, bx + 18):
        lv.deco_at(x, 6, U_STALACTITE, ts=1)
    lv.deco(bx + 4, U_MUSH2, ts=1)
    lv.deco(bx + 16, U_CRYSTAL, ts=1)
    lv.deco(bx + 17, U_TORCH, ts=1)
    lv.big(bx + 14, ts=1)
    lv.deco(bx + 19, U_PEBBLES, ts=1)
    # The way out: squat on this pipe.
    px = x1 - 6
    lv.pipe(px, 11, ts=U)
    lv.bonus_point("exit", px + 0.75, 10)
    lv.deco_at(px - 1, 12, U_LANTERN, ts=1)


def level1():
    main, bonus_w = 216, 26
    lv = Level("level1", main + bonus_w, H, ["world1", "underground"])

    # A. Start: flat meadow, first coins and blocks, one worm.
    lv.ground(0, 30, 13)
    lv.player(6, 12)
    lv.big(0)
    lv.deco(6, T_SIGN)
    lv.bush(9, 3)
    lv.coin_arc(13, 10, 5)
    lv.bonus(19, 9, "coin")
    lv.brick(20, 9)
    lv.bonus(21, 9, "mush")
    lv.brick(22, 9)
    lv.bonus(23, 9, "coin")
    lv.bonus(21, 5, "diamond")
    lv.enemy("worm", 27)
    # First pit, bridged by blocks that crumble under a hero who lingers.
    lv.coin_arc(30, 10, 3, rise=1)
    lv.crumble(30, 33, 13)
    # A hidden block over the flat: found by jumping where the coins of the hill point.
    lv.hidden(40, 9, "coin")
    # B. A hill with a snail, then the pipe to the cave.
    lv.ground(33, 44, 13)
    lv.ground(44, 52, 11)
    lv.enemy("snail", 49)
    lv.coin_row(45, 8, 5)
    lv.ground(52, 66, 13)
    lv.pipe(56, 10)
    lv.bonus_point("enter", 56.75, 9.5)
    lv.enemy("gorble", 63)
    lv.bush(60, 3)
    # A pit of spikes, coins over it.
    lv.spike_pit(66, 70, 13)
    lv.coin_arc(65, 10, 6)
    lv.ground(70, 82, 13)
    lv.fence(72, 4)
    # Second pit, a ledge over it.
    lv.platform(83, 86, 11)
    lv.coin_row(83, 9, 3)
    lv.ground(87, 100, 13)
    lv.checkpoint(89)
    lv.big(91)
    # The turtle walks under the bricks: right after the pool it met the hero where he lands, with no room to jump.
    lv.enemy("turtle", 98)
    lv.brick(95, 9)
    lv.brick(96, 9, content="coin")
    lv.brick(97, 9)
    lv.bonus(98, 9, "star")
    # C. Rolling hills.
    lv.ground(100, 108, 12)
    lv.enemy("worm", 105)
    lv.ground(108, 114, 10)
    lv.coin_arc(108, 8, 6)
    lv.ground(114, 120, 12)
    lv.ground(120, 136, 13)
    lv.enemy("gorble", 128)
    lv.enemy("gorble", 131)
    lv.bush(122, 4)
    # The pipe out of the cave comes up here.
    lv.ground(136, 150, 13)
    lv.pipe(137, 11)
    lv.bonus_point("spawn", 138, 11)
    lv.trampoline(145)
    for r in (4, 5):
        lv.coin_row(144, r, 3)
    lv.big(147)
    # D. Bricks and a hedgehog, then the staircase.
    lv.ground(150, 180, 13)
    lv.coin_arc(152, 11, 5)
    lv.brick(158, 9, look=2)
    lv.bonus(159, 9, "coin")
    lv.brick(160, 9, look=2)
    lv.enemy("hedgehog", 166)
    lv.enemy("snail", 170)
    lv.bush(154, 2)
    # The staircase ends four tiles before the pole: a jump from its upper steps catches the pole high.
    for i in range(5):
        lv.ground(180 + 2 * i, 182 + 2 * i, 12 - i)
    lv.ground(190, main, 13)
    lv.coin_arc(189, 7, 5)
    flag_end(lv, 194, main)
    meadow(lv, 0, main - 2, 3)
    underground_room(lv, main, bonus_w)
    return lv


def water_room(lv, bx, w):
    """Level 2's bonus area: a sunken grotto to swim through, with coins among the coral and a pipe back up."""
    S = 1
    x1 = bx + w
    lv.bonus_marker(bx, "water")
    lv.ground(bx, bx + 3, 0, ts=S)
    lv.ground(bx + 3, x1 - 2, 0, ts=S, bottom=4)
    lv.ground(x1 - 2, x1, 0, ts=S)
    lv.ground(bx + 3, bx + 10, 13, ts=S)
    lv.ground(bx + 10, bx + 15, 12, ts=S)
    lv.ground(bx + 15, x1 - 2, 13, ts=S)
    lv.fill("back", bx + 3, x1 - 2, 6, 13, T_WATER, ts=S)
    lv.fill("back", bx + 3, x1 - 2, 5, 5, T_WATER_TOP, ts=S)
    lv.bonus_point("fall", bx + 5, 6)
    # A wave of coins through the water and a column over the reef.
    wave = [10, 9, 8, 7, 7, 8, 9, 10, 10, 9, 8, 7, 7, 8, 9, 10]
    for i, r in enumerate(wave):
        lv.coin(bx + 5 + i, r)
    lv.coin_row(bx + 10, 6, 5)
    lv.big(bx + 4, ts=1)
    lv.deco(bx + 8, S_FAN, ts=1)
    lv.deco(bx + 11, S_CORAL, ts=1)
    lv.deco(bx + 12, S_SHELL, ts=1)
    lv.deco(bx + 13, S_WEED, ts=1)
    lv.deco(bx + 13, S_WEED_TOP, ts=1, dy=-1)
    lv.deco(bx + 16, S_ANCHOR, ts=1)
    lv.deco(bx + 18, S_STAR, ts=1)
    lv.deco_at(bx + 9, 7, S_BUBBLES, ts=1)
    lv.deco_at(bx + 17, 8, S_BUBBLES2, ts=1)
    px = x1 - 6
    lv.pipe(px, 11, ts=S)
    lv.bonus_point("exit", px + 0.75, 10)
    lv.deco(px - 1, S_WEED, ts=1)
    lv.deco(px - 1, S_WEED_TOP, ts=1, dy=-1)


def level2():
    main, bonus_w = 232, 26
    lv = Level("level2", main + bonus_w, H, ["world1", "water"])

    # A. A lakeside start, a step up past the snail.
    lv.ground(0, 26, 13)
    lv.player(6, 12)
    lv.big(1)
    lv.deco(8, T_SIGN)
    lv.bush(11, 4)
    lv.coin_arc(13, 10, 5)
    lv.bonus(18, 9, "coin")
    lv.bonus(19, 9, "coin")
    lv.bonus(20, 9, "mush")
    lv.enemy("worm", 24)
    lv.ground(26, 34, 11)
    lv.enemy("snail", 31)
    lv.bonus(37, 9, "diamond")
    lv.coin_row(27, 8, 6)
    lv.ground(34, 42, 13)
    lv.deco(37, W_STUMP)
    # A pit bridged by crumbling blocks, then spikes with room to land and take off between them.
    lv.coin_arc(41, 10, 6)
    lv.crumble(42, 46, 13)
    lv.hidden(50, 9, "mush")
    lv.ground(46, 54, 13)
    lv.spike_pit(54, 57, 13)
    lv.coin_arc(53, 10, 5)
    lv.ground(57, 64, 13)
    lv.enemy("turtle", 62)
    # The pipe down to the grotto.
    lv.ground(64, 80, 13)
    lv.pipe(68, 10)
    lv.bonus_point("enter", 68.75, 9.5)
    lv.deco(72, W_CATTAIL)
    lv.deco(73, W_CATTAIL)
    lv.enemy("crab", 77)
    # B. A high plateau with bricks over it.
    lv.ground(80, 90, 10)
    lv.enemy("gorble", 86)
    lv.brick(82, 6)
    lv.bonus(83, 6, "coin")
    lv.brick(84, 6)
    lv.coin_row(86, 8, 3)
    lv.ground(90, 108, 13)
    lv.checkpoint(93)
    lv.enemy("gorble", 101)
    lv.enemy("gorble", 104)
    lv.fence(95, 4)
    # An island between two pits.
    lv.ground(112, 118, 12)
    lv.coin_row(112, 10, 6)
    lv.coin_arc(107, 10, 6)
    lv.ground(121, 140, 13)
    lv.brick(127, 9)
    lv.brick(128, 9, content="coin")
    lv.bonus(129, 9, "star")
    lv.brick(130, 9)
    lv.enemy("worm", 136)
    # The pipe back up from the grotto, and a trampoline to the coins in the sky.
    lv.ground(140, 160, 13)
    lv.pipe(143, 11)
    lv.bonus_point("spawn", 144, 11)
    lv.trampoline(151)
    lv.coin_row(150, 4, 3)
    lv.coin_row(150, 5, 3)
    lv.big(155)
    lv.spike_pit(160, 164, 13)
    lv.coin_arc(159, 10, 6)
    lv.ground(164, 170, 13)
    # C. Hills with walkers.
    lv.ground(170, 178, 11)
    lv.enemy("snail", 175)
    lv.ground(178, 186, 12)
    lv.enemy("turtle", 184)
    lv.ground(186, 190, 13)
    lv.coin_arc(189, 10, 5, rise=1)
    lv.ground(193, 206, 13)
    lv.enemy("crab", 202)
    lv.bush(195, 3)
    for i in range(4):
        lv.ground(206 + 2 * i, 208 + 2 * i, 12 - i)
    lv.ground(214, main, 13)
    lv.coin_arc(213, 7, 4, rise=1)
    flag_end(lv, 216, main)
    meadow(lv, 0, main - 2, 5)
    water_room(lv, main, bonus_w)
    return lv


def clouds_room(lv, bx, w, back_x):
    """Level 3's bonus area above the clouds, reached by the balloon; the clouds at its end lead back down."""
    C = 1
    x1 = bx + w
    lv.bonus_marker(bx, "cloud")
    lv.ground(bx, bx + 3, 0, ts=C)
    lv.ground(bx + 3, bx + 12, 12, ts=C)
    lv.ground(bx + 14, bx + 20, 10, ts=C, bottom=11)
    lv.ground(bx + 12, x1 - 2, 13, ts=C)
    lv.ground(x1 - 2, x1, 0, ts=C)
    lv.bonus_point("clouds_enter", bx + 5, 6)
    lv.coin_arc(bx + 5, 10, 7)
    lv.coin_row(bx + 14, 8, 6)
    lv.coin_row(bx + 13, 12, 8)
    # Over the arch of coins, not in it.
    lv.bonus(bx + 9, 7, "diamond")
    lv.deco_at(bx + 4, 5, C_MOON, ts=1)
    lv.deco_at(bx + 11, 6, C_STAR, ts=1)
    lv.deco_at(bx + 8, 5, C_SPARKLE, ts=1)
    lv.deco_at(bx + 18, 6, C_SPARKLE, ts=1)
    lv.deco_at(bx + 15, 5, C_RAINBOW_L, ts=1)
    lv.deco_at(bx + 16, 5, C_RAINBOW_R, ts=1)
    lv.big(bx + 5, ts=1)
    lv.deco(bx + 21, C_LANTERN, ts=1)
    # Walking into the last cloud bank takes the hero back down to the meadow.
    lv.bonus_point("clouds_exit", x1 - 4, 0, 2, 13)
    lv.bonus_point("clouds_finish", back_x, 11)


def level3():
    main, bonus_w = 252, 26
    lv = Level("level3", main + bonus_w, H, ["world1", "clouds"])

    lv.ground(0, 26, 13)
    lv.player(6, 12)
    lv.big(1)
    lv.deco(8, T_SIGN)
    lv.bush(10, 3)
    lv.coin_arc(13, 10, 5)
    lv.bonus(18, 9, "mush")
    lv.brick(19, 9)
    lv.bonus(20, 9, "coin")
    lv.brick(21, 9)
    lv.enemy("gorble", 24)
    # A ledge walk over a wide pit; each ledge is long enough to stop on.
    lv.platform(29, 34, 11)
    lv.coin_row(30, 9, 3)
    lv.platform(37, 42, 10)
    lv.coin_row(38, 8, 3)
    lv.ground(45, 64, 13)
    lv.enemy("worm", 52)
    lv.deco(48, W_STUMP)
    # The balloon block, three over the ground: the balloon stops six over the block, low enough to stay in the
    # view and to be reached by a jump from the block's top.
    lv.bonus(60, 10, "baloon")
    lv.coin_row(57, 12, 3)
    lv.ground(64, 72, 11)
    lv.deco(66, W_MUSH2)
    lv.ground(72, 84, 13)
    # The snail comes first, then the spikes: one jump need not clear both.
    lv.enemy("snail", 76)
    lv.spike_pit(85, 88, 13)
    lv.coin_arc(84, 10, 5)
    lv.ground(88, 104, 13)
    lv.checkpoint(90)
    # Far enough from the spikes that the hero lands before it comes.
    lv.enemy("turtle", 101)
    lv.fence(92, 4)
    # Stepping stones and bricks.
    lv.ground(104, 110, 12)
    lv.ground(110, 116, 10)
    lv.brick(111, 6, look=1)
    lv.brick(112, 6, look=1, content="coin")
    lv.brick(113, 6, look=1)
    lv.bonus(114, 6, "star")
    lv.ground(116, 122, 12)
    lv.enemy("worm", 119)
    lv.ground(122, 130, 13)
    lv.coin_arc(129, 10, 6, rise=2)
    lv.crumble(130, 134, 13)
    lv.hidden(125, 9, "diamond")
    lv.ground(134, 156, 13)
    lv.trampoline(140)
    lv.coin_row(139, 4, 3)
    lv.coin_row(139, 5, 3)
    lv.enemy("gorble", 148)
    lv.enemy("gorble", 151)
    lv.big(144)
    # Where the clouds let the hero down again.
    lv.ground(156, 168, 13)
    lv.deco(157, W_SIGN_BLANK)
    lv.bush(162, 3)
    lv.platform(170, 173, 10)
    lv.coin_row(170, 8, 3)
    lv.ground(175, 190, 13)
    lv.enemy("hedgehog", 184)
    lv.spike_pit(190, 194, 13)
    lv.ground(194, 202, 13)
    lv.coin_arc(189, 10, 6)
    lv.ground(202, 210, 11)
    lv.enemy("crab", 206)
    lv.ground(210, 222, 13)
    lv.stone(216, 10)
    lv.stone(217, 10)
    lv.coin_row(216, 9, 2)
    for i in range(5):
        lv.ground(222 + 2 * i, 224 + 2 * i, 12 - i)
    lv.ground(232, main, 13)
    lv.coin_arc(232, 7, 5)
    flag_end(lv, 236, main)
    meadow(lv, 0, main - 2, 7)
    clouds_room(lv, main, bonus_w, 158)
    return lv


def write(lv, use_tiled):
    path = os.path.join(MAPS, lv.name + ".tmx")
    raw = os.path.join(MAPS, f".{lv.name}.raw.tmx")
    with open(raw, "w", encoding="utf-8") as f:
        f.write(lv.tmx())
    if use_tiled and shutil.which("tiled"):
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        subprocess.run(["tiled", "--export-map", "tmx", raw, path], check=True, env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.remove(raw)
    else:
        os.replace(raw, path)
    print("wrote", os.path.relpath(path, ROOT))


def main():
    use_tiled = "--no-tiled" not in sys.argv[1:]
    os.makedirs(MAPS, exist_ok=True)
    for make in (level1, level2, level3):
        write(make(), use_tiled)


if __name__ == "__main__":
    main()
