"""Decoration tiles (no collision): bushes, tufts, flowers, rocks, signs,
fences, one 2x2 big piece and twelve extras per world. Standing pieces rest
on the tile's bottom row; hanging pieces start at the top row."""
import math

import numpy as np

from common import (OUTLINE, CLEAR, new, put, rect, hline, vline, line, disc, ellipse, mix, with_alpha,
                    outline, hash01, rgb, inside_polygon)
import terrain

T = 16


def _slots(names):
    return [(n, 'deco', None) for n in names]


EXTRAS = {
    'world1': ['mushroom', 'mushroom_pair', 'stump', 'tall_grass', 'pebbles', 'vine',
               'log_left', 'log_right', 'flower_tall', 'sign_blank', 'sign_arrow_left', 'cattail'],
    'world2': ['cactus_small', 'cactus_flower', 'dry_bush', 'skull', 'bones', 'vase',
               'vase_broken', 'pebbles', 'pillar_top', 'pillar_mid', 'sign_blank', 'sign_arrow_left'],
    'world3': ['icicle', 'icicle_big', 'snow_pile', 'crystal', 'crystal_pair', 'stump',
               'pebbles', 'tall_grass', 'lantern', 'vine', 'sign_blank', 'sign_arrow_left'],
    'world4': ['lava_top', 'lava_body', 'skull', 'bones', 'crystal', 'crystal_pair',
               'stalagmite', 'stalactite', 'pebbles', 'torch', 'sign_blank', 'sign_arrow_left'],
    'castle': ['lava_top', 'lava_body', 'torch', 'chain', 'banner_top', 'banner_bottom',
               'window_bars', 'pillar_top', 'pillar_mid', 'pillar_bottom', 'skull', 'bones'],
    'underground': ['stalactite', 'stalagmite', 'crystal', 'crystal_pair', 'mushroom', 'mushroom_pair',
                    'torch', 'chain', 'pebbles', 'bones', 'vine', 'lantern'],
    'water': ['seaweed_top', 'seaweed_mid', 'coral_small', 'coral_fan', 'shell', 'starfish',
              'bubbles', 'bubbles_alt', 'pebbles', 'anchor', 'bones', 'stalagmite'],
    'clouds': ['cloud_small', 'cloud_small_alt', 'sparkle', 'star_big', 'rainbow_left', 'rainbow_right',
               'balloon', 'feather', 'moon', 'lantern', 'sign_blank', 'sign_arrow_left'],
}

BIG = {'world1': 'tree', 'world2': 'palm', 'world3': 'pine', 'world4': 'dead_tree', 'castle': 'window',
       'underground': 'crystal_big', 'water': 'coral_big', 'clouds': 'cloud_big'}

EXTRA_SLOTS = {}
for _name, _ex in EXTRAS.items():
    _b = BIG[_name]
    EXTRA_SLOTS[_name] = _slots([_b + '_top_left', _b + '_top_right'] + _ex[:6]
                                + [_b + '_bottom_left', _b + '_bottom_right'] + _ex[6:])


def _fin(img, diagonal=False):
    return outline(img, OUTLINE, diagonal)


# --- base decorations --------------------------------------------------------

def bush_strip(th, kind):
    """A 64 px long bush; tiles 0, 1 and 3 give left, mid and right pieces."""
    W = 64
    img = new(W, T)
    if kind == 'rubble':
        ramp_ = th['stone']
    elif kind == 'cloud':
        ramp_ = th['top']
    else:
        ramp_ = th['leaf']
    if kind == 'kelp':
        # a bed of sea grass: blades leaning with the current
        l = th['leaf']
        for x in range(2, W - 2, 2):
            lx = x % 16
            top = 2 + int(hash01(lx, 61) * 7)
            if x < 5 or x > W - 6:
                top += 4
            for y in range(top, 15):
                xx = x + int(round(math.sin((y + lx) * 0.6) * 1.2))
                put(img, xx, y, l[2] if y < top + 3 else l[1])
            put(img, x + int(round(math.sin((top + lx) * 0.6) * 1.2)), top, l[3])
        img[15, :] = CLEAR
        _fin(img)
        return img
    centres = [(5, 10, 6), (16, 8, 7), (24, 9, 5.5), (32, 8, 7), (40, 9, 5.5), (48, 8, 7), (59, 10, 6)]
    if kind == 'rubble':
        centres = [(5, 12, 4), (12, 11, 4.5), (20, 12, 4), (28, 11, 4.5), (36, 12, 4), (44, 11, 4.5), (52, 12, 4), (59, 12, 4)]
    for (cx, cy, r) in centres:
        disc(img, cx, cy, r, ramp_[1])
    rect(img, 3, 11, W - 6, 4, ramp_[1])
    # light from the top-left: shade each lobe
    for (cx, cy, r) in centres:
        disc(img, cx - r * 0.3, cy - r * 0.35, r * 0.55, ramp_[2])
        put(img, int(cx - r * 0.45), int(cy - r * 0.55), ramp_[3])
        put(img, int(cx - r * 0.45) + 1, int(cy - r * 0.55), ramp_[3])
    for x in range(2, W - 2):
        for y in (13, 14):
            if img[y, x, 3]:
                img[y, x] = ramp_[0] if (x + y) % 2 == 0 or y == 14 else ramp_[1]
    m = img[:, :, 3] > 0
    if kind == 'snow':
        for x in range(W):
            ys = np.nonzero(m[:, x])[0]
            if len(ys):
                y0 = ys[0]
                img[y0, x] = th['top'][3]
                if y0 + 1 < T and hash01(x, 5) > 0.35:
                    img[y0 + 1, x] = th['top'][2]
    if kind == 'ember':
        for (x, y) in ((9, 9), (22, 7), (35, 10), (50, 8), (57, 11)):
            put(img, x, y, th['flower'][0])
    if kind == 'berry':
        for (x, y) in ((8, 10), (19, 7), (31, 11), (45, 8), (55, 10)):
            put(img, x, y, th['flower'][0])
            put(img, x + 1, y, th['flower'][0])
            put(img, x, y - 1, (255, 200, 200, 255))
    img[15, :] = CLEAR
    _fin(img)
    return img


def bush_small(th, kind):
    img = new(T, T)
    if kind == 'kelp':
        return bush_strip(th, 'kelp')[:, 16:32].copy()
    r = th['stone'] if kind == 'rubble' else (th['top'] if kind == 'cloud' else th['leaf'])
    disc(img, 7.5, 10, 5.5, r[1])
    rect(img, 3, 10, 10, 5, r[1])
    disc(img, 6, 8, 3, r[2])
    put(img, 5, 6, r[3]); put(img, 6, 6, r[3])
    hline(img, 3, 12, 14, r[0])
    if kind == 'snow':
        for x in range(3, 13):
            col = np.nonzero(img[:, x, 3])[0]
            if len(col):
                img[col[0], x] = th['top'][3]
    if kind == 'ember':
        put(img, 9, 9, th['flower'][0])
    img[15, :] = CLEAR
    return _fin(img)


def grass_tuft(th, kind, alt):
    img = new(T, T)
    if kind == 'wisp':
        r = th['top']
        for (x0, y0, x1) in ((3, 12, 9), (6, 9, 13)) if not alt else ((2, 11, 8), (8, 13, 13), (5, 8, 10)):
            hline(img, x0, x1, y0, r[3])
            hline(img, x0 + 1, x1 - 1, y0 + 1, r[2])
        return _fin(img)
    if kind == 'moss':
        r = th['leaf']
        for x in range(3, 13):
            h = 1 + int(hash01(x, 3 + alt) * 3)
            for y in range(15 - h, 15):
                put(img, x, y, r[2] if y == 15 - h else r[1])
        return _fin(img)
    r = th['leaf'] if kind in ('grass', 'seaweed', 'ash') else th['top']
    if kind == 'frost':
        r = [th['stone'][1], th['top'][1], th['top'][2], th['top'][3]]
    blades = [(5, 7, -1), (7, 4, 0), (9, 6, 1), (11, 8, 2)] if not alt else [(3, 8, -1), (6, 5, -1), (8, 3, 0), (10, 6, 1), (12, 9, 1)]
    for (x, top, lean) in blades:
        for y in range(top, 15):
            t = (15 - y) / float(15 - top)
            xx = x + int(round(lean * t * t))
            if kind == 'seaweed':
                xx = x + int(round(math.sin(y * 0.9 + x) * 1.0))
            put(img, xx, y, r[2] if y < top + 2 else r[1])
        put(img, x + int(round(lean)), top, r[3])
    if kind == 'ash':
        put(img, 7, 4, th['flower'][0])
    return _fin(img)


def flower(th, kind, alt):
    img = new(T, T)
    if kind == 'candle':
        xs = [7] if not alt else [4, 10]
        for i, x in enumerate(xs):
            h = 6 if not alt else (5 + i * 2)
            rect(img, x - 1, 15 - h, 3, h, (236, 226, 200, 255))
            vline(img, x - 1, 15 - h, 14, (255, 248, 230, 255))
            vline(img, x + 1, 15 - h, 14, (190, 170, 140, 255))
            put(img, x, 14 - h, OUTLINE)
            put(img, x, 13 - h, th['flower'][0]); put(img, x, 12 - h, th['flower'][1])
            put(img, x, 11 - h, th['flower'][2])
        return _fin(img)
    stem = th['leaf']
    petal = th['flower'][0] if not alt else th['flower'][1]
    centre = th['flower'][1] if not alt else th['flower'][0]
    if kind == 'anemone':
        for i, dx in enumerate((-3, -1, 1, 3)):
            line(img, 7 + dx // 2, 14, 7 + dx, 8 + abs(dx), th['coral'][2] if not alt else th['flower'][1])
            put(img, 7 + dx, 7 + abs(dx), th['coral'][3])
        rect(img, 5, 12, 6, 3, th['coral'][1])
        return _fin(img)
    if kind == 'crystal':
        petal = th['flower'][0] if not alt else th['flower'][3]
    heads = [(7, 7)] if not alt else [(5, 9), (10, 6)]
    for (hx, hy) in heads:
        vline(img, hx, hy + 1, 14, stem[1])
        put(img, hx + 1, hy + 4, stem[2]); put(img, hx + 2, hy + 3, stem[2])
        for (dx, dy) in ((-1, 0), (1, 0), (0, -1), (0, 1)):
            put(img, hx + dx, hy + dy, petal)
        if kind == 'crystal':
            for (dx, dy) in ((0, -2), (-2, 0), (2, 0)):
                put(img, hx + dx, hy + dy, mix(petal, (255, 255, 255, 255), 0.5))
        put(img, hx, hy, centre)
        put(img, hx - 1, hy - 1, mix(petal, (255, 255, 255, 255), 0.6))
    return _fin(img)


def rock(th, big, kind):
    img = new(T, T)
    s = th['stone']
    if big:
        ellipse(img, 7.5, 10.5, 6.5, 4.5, s[1])
        rect(img, 1, 11, 14, 4, s[1])
        ellipse(img, 6, 9, 4, 2.5, s[2])
        hline(img, 4, 6, 7, s[3])
        hline(img, 2, 13, 14, s[0])
        put(img, 10, 11, s[0]); put(img, 11, 12, s[0])
    else:
        ellipse(img, 7.5, 12, 4.5, 2.8, s[1])
        rect(img, 3, 12, 10, 3, s[1])
        hline(img, 5, 7, 10, s[2])
        put(img, 5, 10, s[3])
        hline(img, 4, 11, 14, s[0])
    if kind == 'snow':
        for x in range(T):
            col = np.nonzero(img[:, x, 3])[0]
            if len(col):
                img[col[0], x] = th['top'][3]
                if col[0] + 1 < T and x % 3:
                    img[col[0] + 1, x] = th['top'][2]
    if kind == 'algae':
        for x in range(T):
            col = np.nonzero(img[:, x, 3])[0]
            if len(col) and x % 2:
                img[col[0], x] = th['leaf'][2]
    img[15, :] = CLEAR
    return _fin(img)


def sign(th, arrow, snow=False):
    img = new(T, T)
    w = th['wood']
    rect(img, 7, 9, 2, 6, w[1])
    vline(img, 7, 9, 14, w[2])
    rect(img, 2, 3, 12, 7, w[2])
    hline(img, 2, 13, 3, w[3])
    hline(img, 2, 13, 9, w[0])
    hline(img, 3, 12, 6, mix(w[2], w[1], 0.6))
    if arrow != 0:
        ink = OUTLINE
        hline(img, 4, 11, 6, ink)
        tip = 11 if arrow > 0 else 4
        d = -1 if arrow > 0 else 1
        put(img, tip + d, 5, ink); put(img, tip + 2 * d, 4, ink)
        put(img, tip + d, 7, ink); put(img, tip + 2 * d, 8, ink)
    else:
        hline(img, 4, 11, 5, w[1]); hline(img, 4, 9, 7, w[1])
    if snow:
        hline(img, 2, 13, 2, th['top'][3])
        hline(img, 3, 11, 3, th['top'][2])
    img[15, :] = CLEAR
    return _fin(img)


def fence_strip(th, kind):
    W = 64
    img = new(W, T)
    if kind == 'iron':
        s = th['stone']
        hline(img, 1, W - 2, 5, s[2]); hline(img, 1, W - 2, 11, s[1])
        for x in range(2, W - 1, 4):
            vline(img, x, 3, 14, s[1])
            put(img, x, 2, s[3])
            put(img, x, 1, s[2])
        return _fin(img)
    w = th['wood']
    # rails
    for y, c in ((6, w[2]), (7, w[1]), (11, w[2]), (12, w[1])):
        hline(img, 2, W - 3, y, c)
    posts = [3, 11, 19, 27, 35, 43, 51, 60]
    for x in posts:
        rect(img, x - 1, 3, 3, 12, w[1])
        vline(img, x - 1, 3, 14, w[2])
        put(img, x, 2, w[2])
        put(img, x - 1, 3, w[3])
        if kind == 'snow':
            hline(img, x - 1, x + 1, 2, th['top'][3])
            put(img, x, 1, th['top'][3])
    if kind == 'rope':
        img[:, :] = CLEAR
        for x in posts[::2] + [60]:
            rect(img, x - 1, 5, 3, 10, w[1]); vline(img, x - 1, 5, 14, w[2]); put(img, x, 4, w[3])
        for x in range(2, W - 2):
            y = 6 + int(round(2 * abs(math.sin(math.pi * (x - 3) / 16.0))))
            put(img, x, y, (214, 190, 140, 255))
    if kind == 'snow':
        for x in range(2, W - 3):
            if img[6, x, 3] and img[5, x, 3] == 0:
                img[5, x] = th['top'][3]
    img[15, :] = CLEAR
    return _fin(img)


# --- big 2x2 pieces (32x32, cut into four tiles) -----------------------------

def big_piece(th, kind):
    img = new(32, 32)
    if kind == 'tree':
        w = th['wood']
        l = th['leaf']
        rect(img, 13, 18, 6, 14, w[1]); vline(img, 13, 18, 31, w[2]); vline(img, 18, 18, 31, w[0])
        put(img, 12, 31, w[1]); put(img, 19, 31, w[1])
        for (cx, cy, r) in ((16, 11, 9.5), (9, 14, 6.5), (23, 14, 6.5), (16, 6, 6)):
            disc(img, cx, cy, r, l[1])
        for (cx, cy, r) in ((13, 8, 5), (8, 13, 3), (20, 5, 3)):
            disc(img, cx, cy, r, l[2])
        for (x, y) in ((11, 5), (12, 5), (7, 11), (19, 3)):
            put(img, x, y, l[3])
        for (x, y) in ((20, 17), (24, 16), (11, 18), (26, 12)):
            put(img, x, y, l[0]); put(img, x + 1, y, l[0])
        for (x, y) in ((18, 10), (10, 15), (23, 9)):
            put(img, x, y, th['flower'][0])
    elif kind == 'palm':
        w = th['wood']
        l = th['leaf']
        for y in range(10, 32):
            x = 15 + int(round(3 * math.sin((y - 10) / 22.0 * 1.6)))
            rect(img, x, y, 3, 1, w[1] if y % 3 else w[0])
            put(img, x, y, w[2])
        for ang in (-2.7, -2.1, -0.9, -0.35, -1.5):
            for i in range(14):
                px = 16 + math.cos(ang) * i
                py = 9 + math.sin(ang) * i * 0.7 + (i * i) * 0.035
                put(img, int(round(px)), int(round(py)), l[2] if i < 8 else l[1])
                put(img, int(round(px)), int(round(py)) + 1, l[1])
                if i > 2 and i % 2 == 0:
                    put(img, int(round(px)), int(round(py)) + 2, l[0])
        disc(img, 15, 10, 2, w[0]); disc(img, 18, 11, 1.5, w[0])
    elif kind == 'pine':
        w = th['wood']
        l = th['leaf']
        rect(img, 14, 26, 4, 6, w[1]); vline(img, 14, 26, 31, w[2])
        for i, (y0, half) in enumerate(((2, 4), (8, 7), (14, 10), (20, 13))):
            for y in range(y0, y0 + 7):
                hw = int(half * (y - y0 + 2) / 8.0) + 1
                hline(img, 16 - hw, 15 + hw, y, l[1])
                put(img, 16 - hw, y, l[2])
            hline(img, 16 - half + 1, 15 + half - 1, y0 + 6, l[0])
            # snow resting on each layer
            for x in range(16 - half, 16 + half):
                if hash01(x, i, 8) > 0.35:
                    put(img, x, y0 + 3 + abs(x - 15) // 3, th['top'][3])
        put(img, 15, 1, th['top'][3]); put(img, 16, 1, th['top'][3])
    elif kind == 'dead_tree':
        w = th['wood']
        for y in range(12, 32):
            rect(img, 14, y, 4, 1, w[1])
            put(img, 14, y, w[2]); put(img, 17, y, w[0])
        for (x0, y0, x1, y1) in ((15, 14, 7, 6), (16, 12, 25, 4), (9, 8, 5, 7), (22, 6, 26, 9), (11, 10, 9, 3), (20, 8, 19, 2)):
            line(img, x0, y0, x1, y1, w[1])
            line(img, x0 + 1, y0, x1 + 1, y1, w[2])
        put(img, 13, 31, w[1]); put(img, 18, 31, w[1])
        for (x, y) in ((7, 6), (25, 4), (19, 2)):
            put(img, x, y - 1, th['flower'][0])
    elif kind == 'window':
        s = th['stone']
        rect(img, 6, 6, 20, 26, s[2])
        disc(img, 16, 12, 10, s[2])
        # night sky inside the arch
        sky_top, sky_bot = rgb('#1a1840'), rgb('#3a2a6a')
        for y in range(4, 31):
            for x in range(9, 23):
                inside = (y >= 12 and 9 <= x <= 22) or ((x - 15.5) ** 2 + (y - 12) ** 2 <= 6.6 ** 2)
                if inside and y <= 29:
                    img[y, x] = mix(sky_top, sky_bot, (y - 4) / 26.0)
        put(img, 12, 10, (255, 255, 220, 255)); put(img, 19, 16, (255, 255, 220, 255)); put(img, 14, 22, (200, 200, 255, 255))
        disc(img, 18, 9, 2, (250, 240, 200, 255))
        vline(img, 15, 6, 29, s[1]); vline(img, 16, 6, 29, s[0])
        hline(img, 9, 22, 18, s[1]); hline(img, 9, 22, 19, s[0])
        rect(img, 5, 29, 22, 3, s[1]); hline(img, 5, 26, 29, s[3])
    elif kind == 'crystal_big':
        c = th['flower']
        for (x0, w_, h_, col) in ((9, 6, 20, 0), (16, 7, 26, 1), (22, 5, 14, 3)):
            base = 31
            for y in range(base - h_, base):
                t = (y - (base - h_)) / float(h_)
                half = max(1, int(round(w_ / 2.0 * min(1, t * 3))))
                cx = x0 + w_ // 2
                hline(img, cx - half, cx + half - 1, y, mix(c[col], (20, 40, 60, 255), 0.25))
                put(img, cx - half, y, mix(c[col], (255, 255, 255, 255), 0.55))
                put(img, cx - half + 1, y, c[col])
        rect(img, 6, 29, 22, 3, th['stone'][1]); hline(img, 6, 27, 29, th['stone'][2])
    elif kind == 'coral_big':
        c = th['coral']
        def branch(x, y, ang, ln, wd):
            for i in range(ln):
                px = x + math.sin(ang) * i
                py = y - math.cos(ang) * i
                for k in range(wd):
                    put(img, int(round(px)) + k, int(round(py)), c[1] if k else c[2])
            return x + math.sin(ang) * ln, y - math.cos(ang) * ln
        ex, ey = branch(15, 31, 0.0, 12, 3)
        branch(ex, ey, -0.6, 12, 2); branch(ex + 1, ey, 0.5, 11, 2)
        ax, ay = branch(15, 26, -1.0, 8, 2); branch(ax, ay, 0.0, 8, 2)
        bx, by = branch(17, 24, 1.0, 8, 2); branch(bx, by, 0.2, 9, 2)
        for (x, y) in ((8, 9), (24, 8), (10, 3), (21, 4)):
            put(img, x, y, c[3])
    elif kind == 'cloud_big':
        t = th['top']
        for (cx, cy, r) in ((10, 20, 7), (18, 15, 9), (25, 21, 6), (16, 24, 8)):
            disc(img, cx, cy, r, t[2])
        for (cx, cy, r) in ((15, 12, 5), (8, 18, 3.5)):
            disc(img, cx, cy, r, t[3])
        for x in range(4, 30):
            for y in (27, 28, 29):
                if img[y, x, 3]:
                    img[y, x] = t[1]
    else:
        raise ValueError('unknown big piece %s' % kind)
    return _fin(img)


# --- extras ------------------------------------------------------------------

def extra(th, name, theme):
    img = new(T, T)
    w, s, l, f, tp = th['wood'], th['stone'], th['leaf'], th['flower'], th['top']
    white = (255, 255, 255, 255)
    if name in ('mushroom', 'mushroom_pair'):
        cap = f[0] if theme != 'underground' else f[0]
        spots = white if theme != 'underground' else f[1]
        heads = [(7.5, 9, 4.5, 8)] if name == 'mushroom' else [(5, 10, 3.5, 5), (11, 8, 3.5, 7)]
        for (cx, cy, r, stem_h) in heads:
            rect(img, int(cx) - 1, int(cy), 3, 15 - int(cy), (236, 226, 204, 255))
            vline(img, int(cx) - 1, int(cy), 14, white)
            ellipse(img, cx, cy, r, r * 0.7, cap)
            hline(img, int(cx - r) + 1, int(cx + r) - 1, int(cy) + 1, mix(cap, OUTLINE, 0.4))
            put(img, int(cx) - 1, int(cy) - 2, spots); put(img, int(cx) + 2, int(cy) - 1, spots)
        if theme == 'underground':
            img = _glow(img, f[0])
    elif name == 'stump':
        rect(img, 3, 9, 10, 6, w[1]); vline(img, 3, 9, 14, w[2]); vline(img, 12, 9, 14, w[0])
        ellipse(img, 7.5, 9, 5, 1.6, w[3]); hline(img, 6, 9, 9, w[2])
        put(img, 2, 14, w[1]); put(img, 13, 14, w[1])
        if theme == 'world3':
            hline(img, 3, 12, 8, tp[3]); hline(img, 4, 11, 7, tp[3])
    elif name == 'tall_grass':
        r = l if theme != 'world3' else [s[1], tp[1], tp[2], tp[3]]
        for x in range(3, 13):
            top = 2 + int(hash01(x, 41) * 7)
            for y in range(top, 15):
                put(img, x + (1 if y < top + 3 and x % 3 == 0 else 0), y, r[2] if y < top + 3 else r[1])
    elif name == 'pebbles':
        for (x, y, c) in ((3, 13, s[2]), (7, 12, s[1]), (8, 12, s[2]), (11, 13, s[2]), (5, 14, s[1]), (12, 14, s[1])):
            put(img, x, y, c)
            put(img, x, y + 1 if y < 14 else y, s[0] if y < 14 else c)
    elif name == 'vine':
        for x0 in (5, 10):
            for y in range(0, 13 if x0 == 5 else 9):
                x = x0 + int(round(math.sin(y * 0.8 + x0) * 1.0))
                put(img, x, y, l[1])
                if y % 3 == 1:
                    put(img, x + 1, y, l[2]); put(img, x + 2, y - 1 if y else y, l[2])
    elif name in ('log_left', 'log_right'):
        big = new(32, T)
        rect(big, 2, 8, 28, 7, w[1]); hline(big, 2, 29, 8, w[2]); hline(big, 2, 29, 9, w[2]); hline(big, 2, 29, 14, w[0])
        ellipse(big, 3, 11.5, 2, 3.4, w[3]); put(big, 3, 11, w[1])
        for x in (9, 17, 24):
            put(big, x, 11, w[0]); put(big, x + 1, 11, w[0])
        put(big, 15, 7, l[2]); put(big, 16, 6, l[2]); put(big, 16, 7, l[1])
        _fin(big)
        big[15, :] = np.where(big[15, :, 3:4] > 0, np.array(OUTLINE, dtype=np.uint8), big[15, :])
        return big[:, :T].copy() if name == 'log_left' else big[:, T:].copy()
    elif name == 'flower_tall':
        vline(img, 7, 5, 14, l[1]); put(img, 8, 10, l[2]); put(img, 9, 9, l[2]); put(img, 6, 12, l[2]); put(img, 5, 11, l[2])
        for (dx, dy) in ((-2, 0), (2, 0), (0, -2), (0, 2), (-1, -1), (1, -1), (-1, 1), (1, 1)):
            put(img, 7 + dx, 4 + dy, f[1])
        put(img, 7, 4, w[1]); put(img, 6, 2, white)
    elif name in ('sign_blank', 'sign_arrow_left'):
        return sign(th, 0 if name == 'sign_blank' else -1, snow=(theme == 'world3'))
    elif name == 'cattail':
        for x0, top in ((5, 3), (9, 5), (11, 8)):
            vline(img, x0, top, 14, l[1])
            rect(img, x0 - 1 if x0 != 11 else x0, top + 1, 2 if x0 != 11 else 1, 4, w[1])
            put(img, x0, top + 1, w[2])
        line(img, 3, 14, 2, 9, l[2]); line(img, 13, 14, 14, 10, l[2])
    elif name in ('cactus_small', 'cactus_flower'):
        g = [rgb('#2f6b3a'), rgb('#3f8f4a'), rgb('#62b35e'), rgb('#9cdc86')]
        if name == 'cactus_small':
            ellipse(img, 7.5, 10.5, 4, 4.5, g[1]); ellipse(img, 6.5, 9, 2, 3, g[2])
            for x in (5, 8, 10):
                vline(img, x, 7, 13, g[0])
            put(img, 4, 8, (255, 250, 220, 255)); put(img, 11, 9, (255, 250, 220, 255))
        else:
            rect(img, 6, 4, 4, 11, g[1]); vline(img, 6, 4, 14, g[2]); vline(img, 9, 4, 14, g[0])
            rect(img, 2, 7, 3, 3, g[1]); rect(img, 2, 5, 2, 3, g[1]); rect(img, 11, 8, 3, 2, g[1]); rect(img, 12, 5, 2, 4, g[1])
            put(img, 7, 2, f[0]); put(img, 8, 2, f[0]); put(img, 7, 3, f[1]); put(img, 8, 3, f[1])
    elif name == 'dry_bush':
        for (x0, y0, x1, y1) in ((8, 14, 3, 6), (8, 14, 12, 5), (8, 14, 7, 3), (8, 14, 14, 10), (8, 14, 2, 10), (6, 9, 4, 4), (10, 9, 13, 7)):
            line(img, x0, y0, x1, y1, w[2])
        put(img, 7, 3, w[3]); put(img, 12, 5, w[3])
    elif name == 'skull':
        bone = (236, 228, 206, 255)
        ellipse(img, 7.5, 9, 4.5, 4, bone); rect(img, 5, 11, 6, 3, bone)
        rect(img, 5, 8, 2, 2, OUTLINE); rect(img, 9, 8, 2, 2, OUTLINE); put(img, 7, 11, OUTLINE); put(img, 8, 11, OUTLINE)
        vline(img, 6, 13, 14, mix(bone, OUTLINE, 0.4)); vline(img, 9, 13, 14, mix(bone, OUTLINE, 0.4))
        put(img, 5, 6, (255, 255, 255, 255))
    elif name == 'bones':
        bone = (236, 228, 206, 255)
        line(img, 2, 13, 12, 11, bone); line(img, 4, 10, 13, 14, bone)
        for (x, y) in ((1, 12), (1, 14), (13, 10), (13, 12), (3, 9), (5, 9), (14, 13)):
            put(img, x, y, bone)
    elif name in ('vase', 'vase_broken'):
        c = [rgb('#7a3a22'), rgb('#a8542e'), rgb('#d07a42'), rgb('#eea46a')]
        ellipse(img, 7.5, 10, 4.5, 4.5, c[1]); rect(img, 6, 3, 4, 3, c[1]); hline(img, 5, 10, 3, c[2])
        ellipse(img, 6, 9, 2, 2.5, c[2]); put(img, 5, 8, c[3])
        hline(img, 4, 11, 11, c[0]); hline(img, 3, 12, 10, rgb('#3a6a8a'))
        if name == 'vase_broken':
            for (x, y) in ((8, 3), (9, 3), (9, 4), (10, 5), (10, 6), (11, 7), (12, 7), (12, 8)):
                img[y, x] = CLEAR
            put(img, 13, 14, c[1]); put(img, 1, 14, c[2]); put(img, 2, 14, c[1])
    elif name in ('pillar_top', 'pillar_mid', 'pillar_bottom'):
        c = s if theme == 'castle' else th['body']
        rect(img, 3, 0, 10, T, c[1])
        for x in (5, 8, 11):
            vline(img, x, 0, 15, c[0])
        vline(img, 3, 0, 15, c[2]); vline(img, 4, 0, 15, c[3] if theme != 'castle' else c[2])
        if name == 'pillar_top':
            rect(img, 1, 1, 14, 4, c[2]); hline(img, 1, 14, 1, c[3]); hline(img, 1, 14, 4, c[0])
            img[0, :] = CLEAR
        if name == 'pillar_bottom':
            rect(img, 1, 11, 14, 5, c[2]); hline(img, 1, 14, 11, c[3]); hline(img, 1, 14, 14, c[0])
            img[15, :] = CLEAR
        out = _fin(img)
        if name != 'pillar_top':
            out[0, 3:13] = img[1, 3:13]
            out[0, 2] = OUTLINE; out[0, 13] = OUTLINE
        if name != 'pillar_bottom':
            out[15, 3:13] = img[14, 3:13]
            out[15, 2] = OUTLINE; out[15, 13] = OUTLINE
        return out
    elif name in ('icicle', 'icicle_big'):
        spikes = [(4, 6), (8, 10), (12, 5)] if name == 'icicle' else [(7, 14), (3, 7), (11, 9)]
        for (x, ln) in spikes:
            for y in range(ln):
                hw = max(0, int(round(1.6 * (1 - y / float(ln)))))
                hline(img, x - hw, x + hw, y, tp[2])
                put(img, x - hw, y, tp[3])
            put(img, x, ln, tp[1])
    elif name == 'snow_pile':
        ellipse(img, 7.5, 13, 7, 4, tp[2]); rect(img, 1, 13, 14, 2, tp[2])
        ellipse(img, 6, 11, 3.5, 1.6, tp[3]); hline(img, 2, 13, 14, tp[1])
    elif name in ('crystal', 'crystal_pair'):
        c = f[0] if theme != 'world4' else th['lava'][2]
        specs = [(8, 4, 3)] if name == 'crystal' else [(5, 7, 2), (10, 3, 3)]
        for (cx, top, hw) in specs:
            for y in range(top, 15):
                t = (y - top) / 3.0
                half = min(hw, int(t * hw) + 1)
                hline(img, cx - half, cx + half - 1, y, mix(c, OUTLINE, 0.25))
                put(img, cx - half, y, mix(c, white, 0.6))
                if half > 1:
                    put(img, cx - half + 1, y, c)
        if theme in ('world4', 'underground'):
            img = _glow(img, c)
    elif name == 'stalagmite':
        c = s
        for y in range(3, 15):
            half = int((y - 3) * 0.45) + 1
            hline(img, 8 - half, 7 + half, y, c[1])
            put(img, 8 - half, y, c[2])
            put(img, 7 + half, y, c[0])
    elif name == 'stalactite':
        c = s
        for y in range(0, 13):
            half = int((12 - y) * 0.4) + 1
            hline(img, 8 - half, 7 + half, y, c[1])
            put(img, 8 - half, y, c[2]); put(img, 7 + half, y, c[0])
        put(img, 7, 14, th['water'][2])
    elif name == 'lantern':
        vline(img, 7, 0, 3, OUTLINE)
        rect(img, 5, 4, 5, 7, f[1]); rect(img, 6, 5, 3, 5, f[2])
        hline(img, 4, 10, 4, w[1]); hline(img, 4, 10, 11, w[1])
        img = _glow(img, f[1])
    elif name == 'torch':
        rect(img, 7, 8, 2, 6, w[1]); vline(img, 7, 8, 13, w[2])
        hline(img, 5, 10, 8, s[1])
        flame = th.get('lava', [rgb('#e0402a'), rgb('#ff8a34'), rgb('#ffd45e'), rgb('#fff4b0')])
        ellipse(img, 7.5, 5, 2.2, 3, flame[1]); ellipse(img, 7.5, 5.5, 1.2, 1.8, flame[2]); put(img, 7, 2, flame[1])
        img = _glow(img, flame[2])
    elif name == 'chain':
        c = s
        for y0 in range(0, 16, 4):
            if (y0 // 4) % 2 == 0:
                rect(img, 6, y0, 4, 4, c[2]); rect(img, 7, y0 + 1, 2, 2, CLEAR)
                put(img, 6, y0, c[3])
            else:
                rect(img, 7, y0, 2, 4, c[1]); put(img, 7, y0, c[2])
        out = img.copy()
        # outline only the sides so the chain joins across tiles
        out = _fin(out)
        out[0, :] = img[0, :]; out[15, :] = img[15, :]
        for x in range(T):
            if img[0, x, 3] == 0 and out[0, x, 3] and (x < 5 or x > 10):
                out[0, x] = CLEAR
        return out
    elif name in ('banner_top', 'banner_bottom'):
        red = [rgb('#6e1a2a'), rgb('#a82a3a'), rgb('#d84a4a'), rgb('#ffb03a')]
        if name == 'banner_top':
            hline(img, 1, 14, 1, w[2]); hline(img, 1, 14, 2, w[0])
            rect(img, 3, 3, 10, 13, red[1]); vline(img, 3, 3, 15, red[2]); vline(img, 12, 3, 15, red[0])
            rect(img, 6, 8, 4, 4, red[3]); put(img, 7, 9, red[1]); put(img, 8, 10, red[1])
        else:
            rect(img, 3, 0, 10, 10, red[1]); vline(img, 3, 0, 9, red[2]); vline(img, 12, 0, 9, red[0])
            for x in range(3, 13):
                d = 10 + (3 - abs(x - 7.5) * 0.6)
                vline(img, x, 10, int(d), red[1])
            hline(img, 3, 12, 2, red[3])
        out = _fin(img)
        if name == 'banner_top':
            out[15, 3:13] = img[15, 3:13]
        else:
            out[0, 3:13] = img[0, 3:13]
        return out
    elif name == 'window_bars':
        rect(img, 2, 2, 12, 12, rgb('#141226'))
        for y in range(2, 14):
            for x in range(2, 14):
                img[y, x] = mix(rgb('#141226'), rgb('#2a2050'), (y - 2) / 12.0)
        for x in (5, 8, 11):
            vline(img, x, 2, 13, s[2])
        hline(img, 2, 13, 7, s[1])
        put(img, 10, 4, (255, 255, 210, 255))
    elif name in ('lava_top', 'lava_body'):
        top, body = terrain.water_tiles(th, lava=True)
        return top if name == 'lava_top' else body
    elif name in ('seaweed_top', 'seaweed_mid'):
        for x0 in (6, 10):
            for y in range(2 if name == 'seaweed_top' else 0, T):
                x = x0 + int(round(math.sin((y + x0) * 0.55) * 1.5))
                put(img, x, y, l[1]); put(img, x + 1, y, l[2] if y % 4 else l[3])
            if name == 'seaweed_top':
                put(img, x0 + int(round(math.sin((2 + x0) * 0.55) * 1.5)), 1, l[3])
        out = _fin(img)
        if name == 'seaweed_mid':
            out[0, :] = img[0, :]; out[15, :] = img[15, :]
        else:
            out[15, :] = img[15, :]
        return out
    elif name in ('coral_small', 'coral_fan'):
        c = th['coral']
        if name == 'coral_small':
            for (x0, y0, x1, y1) in ((7, 14, 7, 4), (7, 10, 3, 6), (7, 9, 11, 5), (3, 6, 3, 3), (11, 5, 12, 3)):
                line(img, x0, y0, x1, y1, c[1]); line(img, x0 + 1, y0, x1 + 1, y1, c[2])
        else:
            for y in range(4, 15):
                half = int((14 - y) * 0.55) + 1 if y > 8 else 6
                for x in range(8 - half, 8 + half):
                    if (x + y) % 3:
                        put(img, x, y, c[2] if (x + y) % 2 else c[1])
            vline(img, 7, 9, 14, c[0])
    elif name == 'shell':
        c = [rgb('#c8765a'), rgb('#f0a07a'), rgb('#ffd0b0'), rgb('#fff0e4')]
        ellipse(img, 7.5, 11, 5, 3.5, c[1]); rect(img, 6, 13, 4, 2, c[1])
        for x in (4, 7, 10):
            line(img, 7, 14, x + (x - 7) // 3, 8, c[0])
        put(img, 5, 9, c[3])
    elif name == 'starfish':
        c = [rgb('#b83c2e'), rgb('#f0663e'), rgb('#ffa070'), rgb('#ffd8b8')]
        cx, cy = 7.5, 10
        for k in range(5):
            ang = -math.pi / 2 + k * 2 * math.pi / 5
            for i in range(6):
                put(img, int(round(cx + math.cos(ang) * i)), int(round(cy + math.sin(ang) * i * 0.8)), c[1] if i > 1 else c[2])
        disc(img, cx, cy, 1.5, c[2])
    elif name in ('bubbles', 'bubbles_alt'):
        spots = [(5, 11, 2.2), (10, 6, 1.6), (7, 2, 1.1)] if name == 'bubbles' else [(10, 12, 1.6), (5, 7, 2.2), (11, 2, 1.1)]
        for (x, y, r) in spots:
            disc(img, x, y, r + 0.8, with_alpha(th['water'][3], 255))
            disc(img, x, y, r, with_alpha(th['water'][2], 150))
            put(img, int(x - r * 0.5), int(y - r * 0.5), (255, 255, 255, 255))
        return img
    elif name == 'anchor':
        c = s
        vline(img, 7, 3, 13, c[2]); vline(img, 8, 3, 13, c[1])
        disc(img, 7.5, 2, 1.5, c[2]); put(img, 7, 2, CLEAR); put(img, 8, 2, CLEAR)
        hline(img, 4, 11, 5, c[2])
        for x in range(2, 14):
            y = 14 - int(round(3 * (1 - ((x - 7.5) / 6.0) ** 2)))
            put(img, x, y, c[2]); put(img, x, y + 1, c[1])
        put(img, 2, 10, c[3]); put(img, 13, 10, c[3])
    elif name in ('cloud_small', 'cloud_small_alt'):
        spots = [(5, 10, 3.5), (9, 8, 4), (12, 11, 2.5)] if name == 'cloud_small' else [(4, 7, 2.5), (8, 6, 3.5), (11, 7, 2.5)]
        for (x, y, r) in spots:
            disc(img, x, y, r, tp[3])
        for x in range(T):
            col = np.nonzero(img[:, x, 3])[0]
            if len(col):
                img[col[-1], x] = tp[1]
    elif name == 'sparkle':
        gold = f[0]
        for (cx, cy, r) in ((5, 6, 2), (11, 11, 1)):
            hline(img, cx - r, cx + r, cy, gold); vline(img, cx, cy - r, cy + r, gold); put(img, cx, cy, white)
        return img
    elif name == 'star_big':
        _star(img, 7.5, 8, 6.5, 2.8, f[0], f[1])
    elif name in ('rainbow_left', 'rainbow_right'):
        big = new(32, T)
        cols = [rgb('#e8414f'), rgb('#ff9a3c'), rgb('#ffd23f'), rgb('#5cc95e'), rgb('#4a9ae6'), rgb('#8a6ae0')]
        for y in range(T):
            for x in range(32):
                d = math.hypot(x - 15.5, (y - 17) * 1.0)
                k = int(15.5 - d)
                if 0 <= k < 6:
                    big[y, x] = cols[k]
        _fin(big)
        return big[:, :T].copy() if name == 'rainbow_left' else big[:, T:].copy()
    elif name == 'balloon':
        ellipse(img, 7.5, 5.5, 4, 4.8, f[3]); ellipse(img, 6, 4, 1.4, 1.8, (255, 220, 240, 255))
        put(img, 7, 10, f[3]); put(img, 8, 10, f[3])
        for y in range(11, 15):
            put(img, 7 + (1 if y % 2 else 0), y, OUTLINE)
    elif name == 'feather':
        for i in range(10):
            x, y = 3 + i, 12 - int(i * 0.9)
            put(img, x, y, tp[1])
            put(img, x - 1, y - 1, tp[3]); put(img, x + 1, y + 1, tp[2])
    elif name == 'moon':
        disc(img, 8, 7, 5, rgb('#fff2b0'))
        disc(img, 10.5, 5.5, 4, CLEAR)
        put(img, 5, 6, white)
    else:
        raise ValueError('no drawing for extra tile %s' % name)
    return _fin(img)


def _glow(img, c):
    """Soft halo around a light source, drawn before the outline."""
    m = img[:, :, 3] > 0
    halo = new(T, T)
    ys, xs = np.nonzero(m)
    if len(ys) == 0:
        return img
    cx, cy = xs.mean(), ys.mean()
    for y in range(T):
        for x in range(T):
            d = math.hypot(x - cx, y - cy)
            if 3 < d < 7.5 and not m[y, x] and (x + y) % 2 == 0:
                halo[y, x] = with_alpha(c, 90)
    out = img.copy()
    _fin(out)
    hm = (halo[:, :, 3] > 0) & (out[:, :, 3] == 0)
    out[hm] = halo[hm]
    return out


def _star(img, cx, cy, ro, ri, c, hi):
    pts = []
    for k in range(10):
        r = ro if k % 2 == 0 else ri
        ang = -math.pi / 2 + k * math.pi / 5
        pts.append((cx + math.cos(ang) * r, cy + math.sin(ang) * r))
    h, w = img.shape[:2]
    for y in range(h):
        for x in range(w):
            if inside_polygon(pts, x, y):
                img[y, x] = c
                if y < cy - 0.5 and x < cx + 0.5:
                    img[y, x] = hi


# --- per-world choice of styles ------------------------------------------------

STYLE = {
    'world1': dict(bush='berry', tuft='grass', flower='flower', rock='plain', fence='wood'),
    'world2': dict(bush='plain', tuft='grass', flower='flower', rock='plain', fence='rope'),
    'world3': dict(bush='snow', tuft='frost', flower='crystal', rock='snow', fence='snow'),
    'world4': dict(bush='ember', tuft='ash', flower='flower', rock='plain', fence='wood'),
    'castle': dict(bush='rubble', tuft='moss', flower='candle', rock='plain', fence='iron'),
    'underground': dict(bush='plain', tuft='moss', flower='crystal', rock='plain', fence='wood'),
    'water': dict(bush='kelp', tuft='seaweed', flower='anemone', rock='algae', fence='rope'),
    'clouds': dict(bush='cloud', tuft='wisp', flower='crystal', rock='plain', fence='gold'),
}


def draw(name, th):
    st = STYLE[name]
    tiles = {}
    strip = bush_strip(th, st['bush'])
    tiles['bush_left'], tiles['bush_mid'], tiles['bush_right'] = strip[:, 0:16].copy(), strip[:, 16:32].copy(), strip[:, 48:64].copy()
    tiles['bush_small'] = bush_small(th, st['bush'])
    tiles['grass_tuft'] = grass_tuft(th, st['tuft'], 0)
    tiles['grass_tuft_alt'] = grass_tuft(th, st['tuft'], 1)
    tiles['flower'] = flower(th, st['flower'], 0)
    tiles['flower_alt'] = flower(th, st['flower'], 1)
    tiles['rock_small'] = rock(th, False, st['rock'])
    tiles['rock_big'] = rock(th, True, st['rock'])
    tiles['sign_arrow'] = sign(th, 1, snow=(name == 'world3'))
    fs = fence_strip(th, st['fence'])
    tiles['fence_left'], tiles['fence_mid'], tiles['fence_right'] = fs[:, 0:16].copy(), fs[:, 16:32].copy(), fs[:, 48:64].copy()
    big = big_piece(th, BIG[name])
    b = BIG[name]
    tiles[b + '_top_left'], tiles[b + '_top_right'] = big[:16, :16].copy(), big[:16, 16:].copy()
    tiles[b + '_bottom_left'], tiles[b + '_bottom_right'] = big[16:, :16].copy(), big[16:, 16:].copy()
    for ex in EXTRAS[name]:
        tiles[ex] = extra(th, ex, name)
    return tiles
