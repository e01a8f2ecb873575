"""Ground tiles: body textures, top caps, edges, corners, platforms, pipes,
water and back-wall fill. Every texture repeats every 16 px, so any two
ground tiles join without a seam."""
import math

import numpy as np

from common import (OUTLINE, CLEAR, new, put, mix, with_alpha, hash01)

T = 16


def _wrapd(a, b):
    d = abs(a - b)
    return min(d, T - d)


def _voronoi(seeds, x, y):
    best = None
    second = None
    bi = 0
    for i, (sx, sy) in enumerate(seeds):
        d = math.hypot(_wrapd(x, sx), _wrapd(y, sy) * 1.15)
        if best is None or d < best:
            second, best, bi = best, d, i
        elif second is None or d < second:
            second = d
    return bi, (second - best) if second is not None else 99


# --- body textures -----------------------------------------------------------

def body_texture(th, variant=0):
    style = th['body_style']
    b = th['body']
    img = new(T, T, b[1])
    if style == 'dirt':
        for y in range(T):
            for x in range(T):
                v = hash01(x, y, 11 + variant)
                patch = math.sin(2 * math.pi * (x + 2 * y) / 16.0) + math.sin(2 * math.pi * (2 * x - y) / 16.0)
                if patch > 1.2:
                    img[y, x] = mix(b[1], b[0], 0.35)
                if v < 0.05:
                    img[y, x] = b[0]
                elif v > 0.96:
                    img[y, x] = b[2]
        pebbles = [(3, 5), (11, 2), (8, 11)] if variant == 0 else [(4, 3), (11, 9), (2, 12)]
        for i, (px, py) in enumerate(pebbles):
            big = (i + variant) % 2 == 0
            w = 3 if big else 2
            for dx in range(w):
                put(img, (px + dx) % T, py % T, b[2])
                put(img, (px + dx) % T, (py + 1) % T, b[2] if dx == 0 else b[1])
                put(img, (px + dx) % T, (py + 2) % T, b[0])
            put(img, px % T, py % T, b[3])
        if variant == 1:
            # a buried bone / root for variety
            for dx in range(6):
                put(img, 5 + dx, 6, b[3] if dx in (0, 5) else b[2])
                put(img, 5 + dx, 7, b[0])
    elif style == 'sandstone':
        for y in range(T):
            band = (y // 4) % 2
            for x in range(T):
                wob = 1 if hash01(x // 3, y // 4, 5) > 0.6 else 0
                yy = (y + wob) % 4
                c = b[2] if band == 0 else b[1]
                if yy == 0:
                    c = b[3] if band == 0 else b[2]
                if yy == 3:
                    c = mix(c, b[0], 0.5)
                img[y, x] = c
        joints = [(5, 0), (13, 4), (2, 8), (10, 12)] if variant == 0 else [(8, 0), (3, 4), (12, 8), (6, 12)]
        for jx, jy in joints:
            for dy in range(3):
                put(img, jx, jy + dy, b[0])
        if variant == 1:
            for (hx, hy) in ((4, 10), (11, 2)):
                put(img, hx, hy, b[0])
                put(img, hx + 1, hy, b[0])
    elif style in ('icerock', 'basalt'):
        seeds = [(3, 3), (11, 5), (6, 11), (14, 13), (1, 9)] if variant == 0 else [(4, 2), (12, 3), (8, 9), (2, 13), (14, 11)]
        for y in range(T):
            for x in range(T):
                i, edge = _voronoi(seeds, x, y)
                base = b[2] if i % 2 == 0 else b[1]
                if style == 'basalt':
                    base = b[1] if i % 2 == 0 else b[2]
                c = base
                if edge < 1.1:
                    c = b[0]
                    if style == 'basalt' and variant == 1 and i in (0, 2) and 'lava' in th:
                        c = th['lava'][1] if edge < 0.6 else th['lava'][0]
                img[y, x] = c
        # highlight on the upper-left side of each stone
        src = img.copy()
        for y in range(T):
            for x in range(T):
                if tuple(src[y, x]) != b[0] and tuple(src[(y - 1) % T, x]) == tuple(b[0]) and tuple(src[y, (x - 1) % T]) != tuple(b[0]):
                    img[y, x] = b[3] if style == 'icerock' else mix(src[y, x], b[3], 0.6)
        if style == 'icerock':
            for (sx, sy) in ((4, 4), (12, 6)) if variant == 0 else ((9, 10),):
                put(img, sx, sy, (255, 255, 255, 255))
    elif style == 'bricks':
        for y in range(T):
            course = y // 4
            off = 4 if course % 2 else 0
            for x in range(T):
                lx = (x + off) % 8
                ly = y % 4
                shade = b[2] if hash01((x + off) // 8, course, 3 + variant) > 0.5 else b[1]
                c = shade
                if ly == 0:
                    c = mix(shade, b[3], 0.5)
                if ly == 3 or lx == 7:
                    c = b[0]
                img[y, x] = c
        if variant == 1:
            put(img, 9, 5, b[0]); put(img, 10, 6, b[0]); put(img, 10, 5, mix(b[1], b[0], 0.5))
            put(img, 2, 13, th['leaf'][1]); put(img, 3, 13, th['leaf'][2]); put(img, 3, 12, th['leaf'][1])
    elif style == 'cavebricks':
        for y in range(T):
            row = y // 8
            off = 4 if row % 2 else 0
            for x in range(T):
                lx = (x + off) % 8
                ly = y % 8
                shade = b[2] if hash01((x + off) // 8, row, 7 + variant) > 0.45 else b[1]
                c = shade
                if ly == 0 or lx == 0:
                    c = mix(shade, b[3], 0.55)
                if ly == 6:
                    c = mix(shade, b[0], 0.45)
                if ly == 7 or lx == 7:
                    c = b[0]
                img[y, x] = c
        if variant == 1:
            for (cx, cy) in ((5, 3), (6, 4), (6, 5), (12, 11), (13, 12)):
                put(img, cx, cy, b[0])
    elif style == 'sand':
        for y in range(T):
            for x in range(T):
                v = hash01(x, y, 21 + variant)
                c = b[2]
                if v < 0.12:
                    c = b[1]
                elif v > 0.93:
                    c = b[3]
                img[y, x] = c
        if variant == 0:
            shells = [(4, 5), (11, 11)]
        else:
            shells = [(9, 4), (3, 12)]
        for sx, sy in shells[:1]:
            put(img, sx, sy, b[3]); put(img, sx + 1, sy, mix(b[3], th['flower'][2], 0.5))
            put(img, sx, sy + 1, b[1]); put(img, sx + 1, sy + 1, b[3])
    elif style == 'cloud':
        # soft puffs: each lit on its upper left, shaded on its lower right
        puffs = [(4, 4, 4.2), (12, 9, 4.6), (5, 13, 3.6)] if variant == 0 else [(10, 3, 4.0), (3, 10, 4.4), (12, 13, 3.4)]
        for y in range(T):
            for x in range(T):
                for (px, py, r) in puffs:
                    dx, dy = _wrapd(x, px), _wrapd(y, py)
                    sx = 1 if ((x - px) % T) < T / 2 else -1
                    sy = 1 if ((y - py) % T) < T / 2 else -1
                    d = math.hypot(dx, dy)
                    if d <= r:
                        if sx < 0 and sy < 0 and d > r - 2.2:
                            img[y, x] = b[3]
                        elif sx > 0 and sy > 0 and d > r - 1.2:
                            img[y, x] = b[1]
    else:
        raise ValueError('unknown body style %s' % style)
    return img


# --- terrain tiles -----------------------------------------------------------

def _top_band_depth(style, x):
    """How many rows (below the outline) the top cap covers at column x."""
    if style == 'grass':
        return [5, 4, 6, 5, 4, 4, 5, 6, 5, 4, 4, 5, 6, 5, 4, 5][x]
    if style == 'snow':
        return 4 + (1 if hash01(x, 2) > 0.5 else 0) + (2 if x in (4, 11) else (1 if x in (3, 5, 12) else 0))
    if style in ('sand', 'seabed'):
        return 3 + (1 if hash01(x, 3) > 0.55 else 0)
    if style == 'ash':
        return 2 + (1 if hash01(x, 4) > 0.5 else 0)
    if style == 'capstone':
        return 4
    if style == 'cave':
        return 1
    if style == 'cloud':
        return 4 + (1 if x % 8 in (3, 4) else 0)
    return 0


def _top_color(th, style, x, depth_row, depth):
    t = th['top']
    if depth_row == 0:
        c = t[3]
        if style == 'grass' and hash01(x, 9) > 0.7:
            c = t[2]
        if style == 'ash' and hash01(x, 13) > 0.8:
            c = th['flower'][0]
        return c
    if depth_row == depth - 1:
        return t[0] if style in ('grass', 'ash', 'capstone') else t[1]
    if style == 'capstone' and x % 8 == 7:
        return t[0]
    if style == 'cloud':
        return t[3] if depth_row < 2 else t[2]
    return t[2] if depth_row < 2 else t[1]


def terrain_tile(th, exposed, variant=0, solid_shape=None):
    """exposed: set of 'N','S','E','W' sides (and 'NE','NW','SE','SW' inner
    corner notches) that face open air."""
    style = th['top_style']
    b = th['body']
    img = body_texture(th, variant)
    h = T if solid_shape is None else solid_shape
    # 18x18 context mask: the tile plus a 1 px ring of its neighbours
    ctx = np.ones((T + 2, T + 2), dtype=bool)
    if 'N' in exposed:
        ctx[0, :] = False
    if 'S' in exposed or h < T:
        ctx[h + 1:, :] = False
    if 'W' in exposed:
        ctx[:, 0] = False
    if 'E' in exposed:
        ctx[:, T + 1] = False
    for corner, (cy, cx) in (('NW', (0, 0)), ('NE', (0, T + 1)), ('SW', (T + 1, 0)), ('SE', (T + 1, T + 1))):
        if corner in exposed:
            ctx[cy, cx] = False
    # round off outer corners
    cuts = []
    if 'N' in exposed and 'W' in exposed:
        cuts += [(0, 0), (1, 0), (0, 1)]
    if 'N' in exposed and 'E' in exposed:
        cuts += [(T - 1, 0), (T - 2, 0), (T - 1, 1)]
    if ('S' in exposed or h < T) and 'W' in exposed:
        cuts += [(0, h - 1), (1, h - 1), (0, h - 2)]
    if ('S' in exposed or h < T) and 'E' in exposed:
        cuts += [(T - 1, h - 1), (T - 2, h - 1), (T - 1, h - 2)]
    if style == 'cloud' and 'N' in exposed:
        for x in range(T):
            if x % 8 in (0, 7):
                cuts.append((x, 0))
    if style == 'grass' and 'N' in exposed and h == T:
        # a ragged fringe of blades along the top
        for x in (2, 6, 11):
            cuts.append((x, 0))
    for (x, y) in cuts:
        ctx[y + 1, x + 1] = False
    ctx[h + 1:T + 1, 1:T + 1] = False
    # a body pixel on the edge of the solid shape is the outline
    for y in range(T):
        for x in range(T):
            if not ctx[y + 1, x + 1]:
                img[y, x] = CLEAR
    solid = ctx[1:T + 1, 1:T + 1]
    edge = np.zeros((T, T), dtype=bool)
    diag_edge = np.zeros((T, T), dtype=bool)
    for y in range(T):
        for x in range(T):
            if not solid[y, x]:
                continue
            cy, cx = y + 1, x + 1
            if not (ctx[cy - 1, cx] and ctx[cy + 1, cx] and ctx[cy, cx - 1] and ctx[cy, cx + 1]):
                edge[y, x] = True
            elif not (ctx[cy - 1, cx - 1] and ctx[cy - 1, cx + 1] and ctx[cy + 1, cx - 1] and ctx[cy + 1, cx + 1]):
                diag_edge[y, x] = True
    # side light and shadow (light from the top-left)
    for y in range(T):
        for x in range(T):
            if not solid[y, x] or edge[y, x]:
                continue
            c = tuple(img[y, x])
            if 'W' in exposed and x == 1:
                img[y, x] = mix(c, b[3], 0.45)
            if 'E' in exposed and x == T - 2:
                img[y, x] = mix(c, b[0], 0.5)
            if ('S' in exposed or h < T) and y == h - 2:
                img[y, x] = mix(tuple(img[y, x]), b[0], 0.5)
    # the top cap
    if 'N' in exposed:
        for x in range(T):
            depth = _top_band_depth(style, x)
            if h < T:
                depth = min(depth, max(h - 4, 2))
            top_y = 0
            while top_y < T and (not solid[top_y, x] or edge[top_y, x]) and top_y < 3:
                top_y += 1
            for d in range(depth):
                y = top_y + d
                if y >= h or not solid[y, x] or edge[y, x]:
                    continue
                img[y, x] = _top_color(th, style, x, d, depth)
            y = top_y + depth
            if depth and y < h and solid[y, x] and not edge[y, x] and style in ('grass', 'snow', 'ash', 'cloud'):
                img[y, x] = mix(tuple(img[y, x]), b[0], 0.35 if style != 'cloud' else 0.2)
        # the cap wraps a little way down open sides
        if style in ('grass', 'snow', 'cloud'):
            drape = {'grass': 6, 'snow': 7, 'cloud': 6}[style]
            for side, x in (('W', 1), ('E', T - 2)):
                if side in exposed:
                    for y in range(2, min(drape, h - 1)):
                        if solid[y, x] and not edge[y, x]:
                            img[y, x] = th['top'][2] if y < drape - 1 else th['top'][0 if style == 'grass' else 1]
    for corner, px, py in (('NW', 0, 0), ('NE', T - 1, 0)):
        if corner in exposed and style in ('grass', 'snow', 'sand', 'seabed', 'ash', 'cloud', 'capstone'):
            sx = 1 if px == 0 else -1
            for d, c in ((1, th['top'][2]), (2, th['top'][1]), (3, th['top'][0])):
                img[py + d, px] = c
            img[py, px + sx] = mix(tuple(img[py, px + sx]), th['top'][3], 0.5)
    img[edge | diag_edge] = OUTLINE
    return img


def platform_tile(th, exposed):
    """Half-height floating platform piece: solid rows 0-7, hanging details below."""
    img = terrain_tile(th, set(exposed) | {'N', 'S'}, variant=0, solid_shape=8)
    style = th['top_style']
    hang = new(T, T)
    left = 'W' in exposed
    right = 'E' in exposed
    xs = [x for x in range(2 if left else 0, T - 2 if right else T)]
    if style == 'grass':
        for x in xs:
            if hash01(x, 31) > 0.72:
                ln = 1 + int(hash01(x, 32) * 3)
                for dy in range(ln):
                    put(hang, x, 8 + dy, th['leaf'][1] if dy < ln - 1 else th['leaf'][0])
    elif style == 'snow' or style == 'cave':
        for x in xs:
            if x % 5 == 2:
                ln = 2 + (x % 3)
                for dy in range(ln):
                    c = (th['top'][3] if style == 'snow' else th['stone'][2]) if dy == 0 else (th['top'][2] if style == 'snow' else th['stone'][1])
                    put(hang, x, 8 + dy, c)
                put(hang, x, 8 + ln, OUTLINE)
                for dy in range(ln - 1):
                    put(hang, x - 1, 8 + dy, OUTLINE)
                    put(hang, x + 1, 8 + dy, OUTLINE)
    elif style == 'cloud':
        for x in xs:
            d = 1 + (1 if x % 8 in (2, 3, 4, 5) else 0)
            for dy in range(d):
                put(hang, x, 8 + dy, th['body'][1])
            put(hang, x, 8 + d, OUTLINE)
    out = img.copy()
    m = hang[:, :, 3] > 0
    out[m] = hang[m]
    return out


def pipe_tiles(th):
    """Returns (top_left, top_right, body_left, body_right)."""
    p = th['pipe']
    W = 2 * T
    top = new(W, T)
    body = new(W, T)

    def shade(x, x0, x1):
        t = (x - x0) / float(x1 - x0)
        if t < 0.12:
            return p[2]
        if t < 0.3:
            return p[3] if 0.17 < t < 0.25 else p[2]
        if t < 0.62:
            return p[1]
        if t < 0.85:
            return p[1] if (x % 2 == 0) else p[0]
        return p[0]

    # rim: full width, rows 0-6; body: inset 2 px
    for y in range(0, 7):
        for x in range(W):
            top[y, x] = shade(x, 0, W - 1)
    for y in range(7, T):
        for x in range(2, W - 2):
            top[y, x] = shade(x, 2, W - 3)
    for y in range(T):
        for x in range(2, W - 2):
            body[y, x] = shade(x, 2, W - 3)
    # outlines
    for x in range(W):
        top[0, x] = OUTLINE
        top[6, x] = OUTLINE
    for y in range(7):
        top[y, 0] = OUTLINE
        top[y, W - 1] = OUTLINE
    for y in range(7, T):
        top[y, 2] = OUTLINE
        top[y, W - 3] = OUTLINE
        top[y, 1] = CLEAR
    for y in range(T):
        body[y, 2] = OUTLINE
        body[y, W - 3] = OUTLINE
    # rim highlight and shadow under the rim
    for x in range(1, W - 1):
        top[1, x] = mix(tuple(top[1, x]), p[3], 0.5)
        top[5, x] = mix(tuple(top[5, x]), p[0], 0.5)
    for x in range(3, W - 3):
        top[7, x] = mix(tuple(top[7, x]), p[0], 0.6)
    return top[:, :T].copy(), top[:, T:].copy(), body[:, :T].copy(), body[:, T:].copy()


def water_tiles(th, lava=False):
    w = th['lava'] if lava else th['water']
    a_body = 255 if lava else 170
    top = new(T, T)
    body = new(T, T)
    for y in range(T):
        for x in range(T):
            if lava:
                v = math.sin(2 * math.pi * (x / 16.0 + y / 8.0)) + math.sin(2 * math.pi * (2 * x / 16.0 - y / 16.0))
                c = w[1] if v > -0.4 else w[0]
                if v > 1.3:
                    c = w[2]
            else:
                c = with_alpha(w[1], a_body)
                if (x + 2 * y) % 16 in (0, 1) and y % 8 == 3:
                    c = with_alpha(w[2], a_body)
            body[y, x] = c
    for x in range(T):
        surf = 3 + int(round(math.sin(2 * math.pi * x / 16.0) * 1.2))
        for y in range(surf, T):
            top[y, x] = body[y, x]
        top[surf, x] = w[3] if not lava else w[3]
        if surf + 1 < T:
            top[surf + 1, x] = with_alpha(w[2], 230) if not lava else w[2]
        if lava and surf + 2 < T:
            top[surf + 2, x] = w[2] if x % 3 else w[1]
    if lava:
        for (bx, by) in ((4, 0), (11, 1)):
            put(top, bx, by, w[2])
    else:
        put(top, 5, 1, with_alpha(w[3], 200))
        put(top, 12, 0, with_alpha(w[3], 160))
    return top, body


def back_tiles(th):
    """Back-wall fills drawn behind the playfield (no collision)."""
    bk = th['back']
    a = body_texture(th, 0)
    b_ = body_texture(th, 1)

    def darken(img):
        out = img.copy()
        for y in range(T):
            for x in range(T):
                c = tuple(img[y, x])
                lum = (c[0] * 0.3 + c[1] * 0.59 + c[2] * 0.11) / 255.0
                base = mix(bk[0], bk[2], min(1.0, lum * 1.4))
                out[y, x] = base
        return out

    fill = darken(a)
    fill_alt = darken(b_)
    top = fill.copy()
    for x in range(T):
        top[0, x] = bk[2]
        top[1, x] = mix(bk[2], bk[1], 0.5)
        top[2, x] = bk[0]
    dark = new(T, T, bk[0])
    for y in range(T):
        for x in range(T):
            if hash01(x, y, 77) > 0.92:
                dark[y, x] = bk[1]
    return fill, fill_alt, top, dark


def block_tile(th):
    """A carved stone block that stands alone (steps, walls)."""
    s = th['stone']
    img = new(T, T, s[1])
    for y in range(T):
        for x in range(T):
            if x <= 1 or y <= 1:
                img[y, x] = s[2]
            if x >= T - 2 or y >= T - 2:
                img[y, x] = s[0]
    for i in range(2, T - 2):
        img[2, i] = s[3] if i < T - 3 else s[2]
        img[i, 2] = s[3] if i < T - 3 else s[2]
    # engraved cross for the world's block
    for i in range(5, 11):
        img[i, 5] = s[0]
        img[5, i] = s[0]
        img[i, 10] = s[2]
        img[10, i] = s[2]
    img[10, 5] = s[1]
    img[5, 10] = s[1]
    for y in range(T):
        img[y, 0] = OUTLINE
        img[y, T - 1] = OUTLINE
    for x in range(T):
        img[0, x] = OUTLINE
        img[T - 1, x] = OUTLINE
    return img
