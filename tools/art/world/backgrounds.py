"""Background pairs. Far: opaque sky and distant land. Near: closer land with
a clear top so the far layer shows through. Both repeat horizontally: every
wave has a whole number of cycles across the width and every placed object
is drawn wrapped around the edges."""
import math

import numpy as np

from common import (OUTLINE, new, put, rect, hline, vline, line, disc, ellipse, mix, with_alpha,
                    rgb, paste, hash01, periodic_wave, random_terms, Rand, dither_pick, gradient_bands, outline)

W = 384
H = 192


def stamp(dst, src, x, y):
    """Pastes src at x, wrapped horizontally around dst."""
    w = dst.shape[1]
    for dx in (-w, 0, w):
        paste(dst, src, x + dx, y)


def wrap_outline(img, c=OUTLINE):
    """outline() that treats the left and right edges as joined."""
    w = img.shape[1]
    big = np.concatenate([img[:, -2:], img, img[:, :2]], axis=1)
    outline(big, c)
    return big[:, 2:2 + w].copy()


def heights(key, base, amp, count=4, min_c=1, max_c=5, w=W):
    terms = random_terms(key, count, amp, min_c, max_c)
    return [base + periodic_wave(x, w, terms) for x in range(w)]


def value_noise(key, x, spacing, w=W, smooth=False):
    """Periodic 1-D value noise in [0, 1]; spacing must divide the width."""
    n = w // spacing
    i = int(math.floor(x / float(spacing)))
    f = x / float(spacing) - i
    a = hash01(i % n, len(key), sum(ord(c) for c in key))
    b = hash01((i + 1) % n, len(key), sum(ord(c) for c in key))
    if smooth:
        f = f * f * (3 - 2 * f)
    return a + (b - a) * f


def ridge_heights(key, base, amp, spacings=(96, 48, 24, 12), weights=(1.0, 0.5, 0.25, 0.12), smooth=False, w=W):
    """Angular mountain or rock profile: larger values mean higher peaks."""
    total = sum(weights)
    out = []
    for x in range(w):
        v = 0.0
        for s_, wt in zip(spacings, weights):
            v += wt * value_noise(key + str(s_), x, s_, w, smooth)
        out.append(base - amp * v / total)
    return out


def puff_heights(key, base, rmin, rmax, step, w=W, jitter=4):
    """A row of round puffs (cloud banks, bushes): union of circles."""
    r = Rand(key)
    circles = []
    x = 0
    while x < w:
        rr = r.uniform(rmin, rmax)
        circles.append((x, base + r.uniform(-jitter, jitter), rr))
        x += step
    out = []
    for xx in range(w):
        best = base + rmax
        for (cx, cy, rr) in circles:
            for dx in (-w, 0, w):
                d = xx - (cx + dx)
                if abs(d) < rr:
                    best = min(best, cy - math.sqrt(rr * rr - d * d))
        out.append(best)
    return out


def fill_below(img, hs, colors, rim=None, rim_w=1, dither_depth=None):
    """Fills every column below its height; colors[0] is the body, an
    optional rim colour lights the top edge, dither_depth fades colors[0]
    into colors[1] going down."""
    h = img.shape[0]
    for x, hv in enumerate(hs):
        top = int(round(hv))
        for y in range(max(top, 0), h):
            c = colors[0]
            if dither_depth and len(colors) > 1:
                t = min(1.0, max(0.0, (y - top) / float(dither_depth)))
                c = dither_pick(x, y, t, colors[0], colors[1])
            img[y, x] = c
        if rim is not None:
            for k in range(rim_w):
                if 0 <= top + k < h:
                    img[top + k, x] = rim


def sky(img, colors, y0=0, y1=None):
    gradient_bands(img, y0, y1 if y1 is not None else img.shape[0], colors)


def cloud_sprite(key, w, h, light, mid, shade, with_outline=True):
    r = Rand(key)
    img = new(w + 4, h + 4)
    n = max(3, w // 10)
    for i in range(n):
        cx = 2 + (w * (i + 0.5)) / n
        rr = h * (0.32 + 0.25 * r.rand()) if 0 < i < n - 1 else h * 0.28
        disc(img, cx, 2 + h - rr, rr, mid)
    rect(img, 2 + int(h * 0.2), 2 + int(h * 0.65), w - int(h * 0.4), int(h * 0.35), mid)
    # light on the upper-left of each puff, a shaded belly
    for y in range(img.shape[0]):
        for x in range(img.shape[1]):
            if img[y, x, 3]:
                if y > 2 + h * 0.78:
                    img[y, x] = shade
                elif y < 2 + h * 0.45 and (img[y - 1, x, 3] == 0 or (x > 0 and img[y, x - 1, 3] == 0)):
                    img[y, x] = light
    if with_outline:
        outline(img, with_outline if isinstance(with_outline, tuple) else OUTLINE)
    return img


def tree_sprite(kind, leaf, wood, dark=OUTLINE, size=1.0, key=0):
    s = size
    if kind == 'round':
        w, h = int(22 * s) + 2, int(34 * s) + 2
        img = new(w, h)
        tw = max(2, int(4 * s))
        rect(img, w // 2 - tw // 2, int(h * 0.55), tw, h - int(h * 0.55) - 1, wood[1])
        vline(img, w // 2 - tw // 2, int(h * 0.55), h - 2, wood[2])
        r = 9 * s
        disc(img, w / 2.0, r + 1, r, leaf[1])
        disc(img, w / 2.0 - 4 * s, r + 4 * s, r * 0.7, leaf[1])
        disc(img, w / 2.0 + 4 * s, r + 4 * s, r * 0.7, leaf[1])
        disc(img, w / 2.0 - 2.5 * s, r - 1.5 * s, r * 0.5, leaf[2])
        put(img, int(w / 2.0 - 4 * s), int(r - 4 * s), leaf[3] if len(leaf) > 3 else leaf[2])
        for yy in range(img.shape[0]):
            for xx in range(img.shape[1]):
                if tuple(img[yy, xx]) == tuple(leaf[1]) and yy > r * 1.5 and (xx + yy) % 2 == 0:
                    img[yy, xx] = leaf[0]
    elif kind == 'pine':
        w, h = int(20 * s) + 2, int(36 * s) + 2
        img = new(w, h)
        rect(img, w // 2 - 1, h - int(6 * s) - 1, 3, int(6 * s), wood[1])
        layers = 4
        for i in range(layers):
            y0 = int(1 + i * (h - 8 * s) / layers * 0.9)
            y1 = int(y0 + (h - 6 * s) / layers * 1.3)
            for y in range(y0, min(y1, h - int(5 * s))):
                half = (y - y0 + 1) * (3 + i * 1.6) * s / max(1, (y1 - y0)) + 1
                hline(img, int(w / 2 - half), int(w / 2 + half) - 1, y, leaf[1])
                put(img, int(w / 2 - half), y, leaf[2])
            hline(img, int(w / 2 - (3 + i * 1.6) * s), int(w / 2 + (3 + i * 1.6) * s) - 1, min(y1, h - int(5 * s)) - 1, leaf[0])
    elif kind == 'snowpine':
        img = tree_sprite('pine', leaf, wood, dark, size, key)
        for x in range(img.shape[1]):
            for y in range(1, img.shape[0]):
                if img[y, x, 3] and tuple(img[y, x]) == tuple(leaf[0]):
                    if hash01(x, y, key) > 0.2:
                        img[y, x] = (255, 255, 255, 255)
        return img
    elif kind == 'palm':
        w, h = int(30 * s) + 2, int(40 * s) + 2
        img = new(w, h)
        for y in range(int(8 * s), h - 1):
            x = w // 2 + int(round(3 * s * math.sin((y - 8 * s) / (h - 8 * s) * 1.8)))
            hline(img, x - 1, x + 1, y, wood[1] if y % 3 else wood[0])
            put(img, x - 1, y, wood[2])
        cx, cy = w // 2, int(8 * s)
        for ang in (-2.8, -2.2, -1.6, -1.0, -0.35):
            for i in range(int(13 * s)):
                px = cx + math.cos(ang) * i
                py = cy + math.sin(ang) * i * 0.6 + i * i * 0.04 / s
                put(img, int(round(px)), int(round(py)), leaf[2] if i < 7 * s else leaf[1])
                put(img, int(round(px)), int(round(py)) + 1, leaf[1])
    elif kind == 'dead':
        w, h = int(26 * s) + 2, int(34 * s) + 2
        img = new(w, h)
        cx = w // 2
        rect(img, cx - 1, int(12 * s), 3, h - int(12 * s) - 1, wood[1])
        for (x0, y0, x1, y1) in ((0, 14, -9, 4), (0, 12, 8, 2), (-6, 8, -10, 6), (5, 6, 10, 8), (0, 16, 6, 10)):
            line(img, cx + int(x0 * s), int(y0 * s), cx + int(x1 * s), int(y1 * s), wood[1])
            line(img, cx + int(x0 * s) + 1, int(y0 * s), cx + int(x1 * s) + 1, int(y1 * s), wood[1])
    elif kind == 'cactus':
        w, h = int(18 * s) + 2, int(28 * s) + 2
        img = new(w, h)
        cx = w // 2
        rect(img, cx - 2, 2, 5, h - 3, leaf[1]); vline(img, cx - 2, 2, h - 2, leaf[2])
        rect(img, cx - 7, int(10 * s), 3, int(8 * s), leaf[1]); rect(img, cx - 7, int(16 * s), 6, 3, leaf[1])
        rect(img, cx + 5, int(6 * s), 3, int(8 * s), leaf[1]); rect(img, cx + 2, int(12 * s), 6, 3, leaf[1])
    else:
        raise ValueError(kind)
    if dark is not None:
        outline(img, dark)
    return img


def star_field(img, key, count, colors, y0, y1):
    r = Rand(key)
    w = img.shape[1]
    for i in range(count):
        x = r.randint(0, w - 1)
        y = r.randint(y0, y1)
        c = colors[r.randint(0, len(colors) - 1)]
        img[y, x] = c
        if r.rand() > 0.85:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                put(img, (x + dx) % w, y + dy, with_alpha(c, 140))


# --- the pairs ---------------------------------------------------------------

def world1():
    far = new(W, H)
    sky(far, [rgb('#4ea8ec'), rgb('#6cbcf2'), rgb('#94d2f8'), rgb('#c4ecff')], 0, 120)
    for i, (x, y, w, h) in enumerate(((20, 26, 46, 16), (150, 46, 34, 12), (250, 18, 56, 18), (330, 58, 30, 10))):
        stamp(far, cloud_sprite('w1c%d' % i, w, h, rgb('#ffffff'), rgb('#eef8ff'), rgb('#c6e0f4'), rgb('#8cbde0')), x, y)
    hs = heights('w1far', 92, 14, 4, 1, 4)
    fill_below(far, hs, [rgb('#a6dcc0'), rgb('#8ccfb0')], rim=rgb('#c8f0dc'), dither_depth=40)
    hs2 = heights('w1mid', 110, 10, 4, 2, 6)
    fill_below(far, hs2, [rgb('#74c08a'), rgb('#5aac78')], rim=rgb('#98dca6'), dither_depth=30)
    near = new(W, H)
    hs3 = heights('w1near', 122, 12, 3, 1, 4)
    fill_below(near, hs3, [rgb('#4aa03e'), rgb('#38883a')], rim=rgb('#7ccc4e'), rim_w=2, dither_depth=28)
    near = wrap_outline(near)
    leaf = [rgb('#1f6a34'), rgb('#36903e'), rgb('#5cb648'), rgb('#94dc66')]
    wood = [rgb('#4a2c1c'), rgb('#6e4428'), rgb('#94603a')]
    for i, x in enumerate((18, 60, 128, 210, 236, 300, 352)):
        s = 1.0 if i % 3 else 1.3
        t = tree_sprite('round', leaf, wood, OUTLINE, s)
        y = int(hs3[x % W]) - t.shape[0] + 6
        stamp(near, t, x - t.shape[1] // 2, y)
    return far, near


def world2():
    far = new(W, H)
    sky(far, [rgb('#5aa6e6'), rgb('#84c0ec'), rgb('#c6dcdc'), rgb('#fbe2ac')], 0, 125)
    disc(far, 300, 40, 14, rgb('#fff2c0'))
    disc(far, 300, 40, 11, rgb('#ffffff'))
    for i, (x, y, w, h) in enumerate(((40, 30, 40, 10), (170, 52, 30, 8))):
        stamp(far, cloud_sprite('w2c%d' % i, w, h, rgb('#ffffff'), rgb('#fff6e6'), rgb('#f0d8c0'), rgb('#d8b098')), x, y)
    # pyramids far away
    for (px, base, hh) in ((70, 110, 34), (112, 112, 22), (250, 111, 28)):
        for y in range(base - hh, base + 1):
            half = (y - (base - hh))
            for x in range(px - half, px + half + 1):
                c = rgb('#e8c48c') if x < px else rgb('#cfa46e')
                put(far, x % W, y, c)
    hs = heights('w2far', 104, 8, 3, 1, 3)
    fill_below(far, hs, [rgb('#f0cc8a'), rgb('#e6b874')], rim=rgb('#fbe2b0'), dither_depth=36)
    hs2 = heights('w2mid', 118, 6, 3, 1, 4)
    fill_below(far, hs2, [rgb('#e2aa62'), rgb('#d29650')], rim=rgb('#f4c886'), dither_depth=30)
    near = new(W, H)
    hs3 = heights('w2near', 128, 7, 3, 1, 3)
    fill_below(near, hs3, [rgb('#d08a44'), rgb('#b87236')], rim=rgb('#f0b46a'), rim_w=2, dither_depth=30)
    near = wrap_outline(near)
    leaf = [rgb('#3e5a1e'), rgb('#5c8a2a'), rgb('#86b63c')]
    wood = [rgb('#5a3520'), rgb('#8a5632'), rgb('#b97f4a')]
    cac = [rgb('#2f6b3a'), rgb('#3f8f4a'), rgb('#62b35e')]
    for i, x in enumerate((30, 120, 200, 290, 350)):
        kind = 'palm' if i % 2 == 0 else 'cactus'
        t = tree_sprite(kind, leaf if kind == 'palm' else cac, wood, OUTLINE, 1.0 if kind == 'palm' else 0.8)
        y = int(hs3[x % W]) - t.shape[0] + 5
        stamp(near, t, x - t.shape[1] // 2, y)
    return far, near


def world3():
    far = new(W, H)
    sky(far, [rgb('#7aa8e0'), rgb('#9cc0ec'), rgb('#c4dcf6'), rgb('#eaf4ff')], 0, 150)
    # snowy mountains: straight flanks, the left face lit, white caps
    peaks = [(30, 46, 1.0), (96, 70, 1.1), (150, 36, 0.95), (236, 56, 1.05), (300, 78, 1.2), (350, 50, 0.9)]
    for x in range(W):
        best, face, ptop = H, 0, 0
        for (px, py, sl) in peaks:
            for dx in (-W, 0, W):
                d = x - (px + dx)
                y = py + abs(d) * sl + 3 * value_noise('w3j', x, 8)
                if y < best:
                    best, face, ptop = y, d, py
        top = int(best)
        cap = ptop + 22 + int(6 * value_noise('w3cap', x, 6))
        for y in range(top, H):
            lit = face < 0
            c = rgb('#a4bce0') if lit else rgb('#8aa2cc')
            if y < cap:
                c = rgb('#ffffff') if lit else rgb('#d6e2f4')
            far[y, x] = c
        if top < H:
            far[top, x] = rgb('#ffffff') if face < 0 else rgb('#e8f0fa')
    hs2 = heights('w3far', 108, 10, 4, 1, 5)
    fill_below(far, hs2, [rgb('#c8d8ee'), rgb('#b4c8e4')], rim=rgb('#eef6ff'), dither_depth=34)
    near = new(W, H)
    hs3 = heights('w3near', 124, 10, 3, 1, 4)
    fill_below(near, hs3, [rgb('#f4f8ff'), rgb('#d6e4f6')], rim=rgb('#ffffff'), rim_w=1, dither_depth=30)
    near = wrap_outline(near)
    leaf = [rgb('#1c4a40'), rgb('#2b6e5a'), rgb('#3f957a')]
    wood = [rgb('#4a3024'), rgb('#6f4a36'), rgb('#9a6e52')]
    for i, x in enumerate((24, 40, 130, 214, 230, 312, 360)):
        t = tree_sprite('snowpine', leaf, wood, OUTLINE, 1.0 if i % 2 else 1.25, key=i)
        y = int(hs3[x % W]) - t.shape[0] + 6
        stamp(near, t, x - t.shape[1] // 2, y)
    # drifting snow specks on the near layer's clear sky
    r = Rand('w3snow')
    for i in range(70):
        x, y = r.randint(0, W - 1), r.randint(0, 120)
        if near[y, x, 3] == 0:
            near[y, x] = (255, 255, 255, 200)
    return far, near


def world4():
    far = new(W, H)
    sky(far, [rgb('#0c0a22'), rgb('#1a1036'), rgb('#3a1a44'), rgb('#7a2a3a')], 0, 150)
    star_field(far, 'w4stars', 90, [rgb('#ffffff'), rgb('#ffe8b0'), rgb('#b8c8ff')], 0, 90)
    disc(far, 64, 34, 10, rgb('#ffe8c8'))
    disc(far, 68, 31, 9, rgb('#1a1036'))
    # volcanoes
    for (vx, top, half) in ((110, 58, 70), (290, 72, 60)):
        for y in range(top, H):
            k = (y - top) / float(H - top)
            hw = int(6 + half * k * 1.3)
            for x in range(vx - hw, vx + hw + 1):
                c = rgb('#2a1a32') if x < vx else rgb('#20142a')
                put(far, x % W, y, c)
        # glowing crater and a lava stream
        hline(far, vx - 6, vx + 6, top, rgb('#ff8a34'))
        hline(far, vx - 5, vx + 5, top + 1, rgb('#e0402a'))
        for y in range(top + 2, top + 60):
            x = vx + int(round(4 * math.sin((y - top) / 9.0)))
            put(far, x % W, y, rgb('#e0402a'))
            if y % 3:
                put(far, (x + 1) % W, y, rgb('#ff8a34'))
        for i in range(6):
            put(far, (vx - 3 + i) % W, top - 3 - (i % 3), rgb('#ff8a34'))
    hs = heights('w4far', 116, 8, 4, 2, 6)
    fill_below(far, hs, [rgb('#1a1226'), rgb('#140e1e')], rim=rgb('#3a2440'), dither_depth=30)
    near = new(W, H)
    hs3 = heights('w4near', 128, 12, 4, 2, 7)
    # jagged rock: sharpen the wave
    hs3 = [v - 4 * abs(math.sin(x * math.pi / 12.0)) for x, v in enumerate(hs3)]
    fill_below(near, hs3, [rgb('#2a2038'), rgb('#1c1628')], rim=rgb('#5a3e55'), rim_w=1, dither_depth=22)
    # lava glow from below
    for y in range(H - 22, H):
        for x in range(W):
            if near[y, x, 3]:
                t = (y - (H - 22)) / 22.0
                glow = 0.55 + 0.45 * math.sin(2 * math.pi * 3 * x / W)
                near[y, x] = dither_pick(x, y, t * glow, near[y, x], rgb('#6a1a26'))
    near = wrap_outline(near)
    wood = [rgb('#1a1218'), rgb('#3a2a30'), rgb('#5a4248')]
    for i, x in enumerate((50, 170, 250, 340)):
        t = tree_sprite('dead', None, wood, OUTLINE, 1.0 + 0.2 * (i % 2))
        y = int(hs3[x % W]) - t.shape[0] + 5
        stamp(near, t, x - t.shape[1] // 2, y)
    return far, near


def _brick_wall(img, colors, mortar, y0=0, y1=None, bw=16, bh=8):
    y1 = y1 if y1 is not None else img.shape[0]
    for y in range(y0, y1):
        course = (y - y0) // bh
        off = bw // 2 if course % 2 else 0
        for x in range(img.shape[1]):
            lx = (x + off) % bw
            ly = (y - y0) % bh
            c = colors[int(hash01((x + off) // bw, course, 5) * len(colors)) % len(colors)]
            if ly == 0:
                c = mix(c, (255, 255, 255, 255), 0.08)
            if ly == bh - 1 or lx == bw - 1:
                c = mortar
            img[y, x] = c


def castle():
    far = new(W, H)
    _brick_wall(far, [rgb('#2a2638'), rgb('#2e2a3e'), rgb('#26223a')], rgb('#18141f'))
    # arched windows onto a night sky, one per 128 px
    for wx in (64, 192, 320):
        for y in range(40, 120):
            for x in range(wx - 14, wx + 15):
                inside = y >= 60 or (x - wx) ** 2 + (y - 60) ** 2 <= 14 ** 2
                if inside:
                    t = (y - 40) / 80.0
                    far[y, x % W] = mix(rgb('#141238'), rgb('#3a2a6a'), t)
        # stars, frame and a sill
        for (sx, sy) in ((-6, 56), (5, 70), (-2, 96), (8, 50)):
            put(far, (wx + sx) % W, sy, rgb('#fff6d0'))
        for y in range(44, 121):
            for x in range(wx - 16, wx + 17):
                inside = y >= 60 or (x - wx) ** 2 + (y - 60) ** 2 <= 14 ** 2
                ring = (y >= 60 and abs(x - wx) in (15, 16)) or (y < 60 and 14 ** 2 < (x - wx) ** 2 + (y - 60) ** 2 <= 16.5 ** 2)
                if ring and not inside:
                    far[y, x % W] = rgb('#4a4660')
        vline(far, wx, 48, 119, rgb('#4a4660'))
        hline(far, wx - 14, wx + 14, 88, rgb('#4a4660'))
        rect(far, wx - 18, 120, 37, 4, rgb('#565270'))
        hline(far, wx - 18, wx + 18, 120, rgb('#6e6a8a'))
    disc(far, 196, 66, 5, rgb('#fff0c0'))
    # floor shadow
    for y in range(150, H):
        for x in range(W):
            far[y, x] = dither_pick(x, y, (y - 150) / 42.0, far[y, x], rgb('#120f1a'))
    near = new(W, H)
    # pillars with torches every 192 px, and an arcade of arches between them
    for px in (0, 192):
        for y in range(20, H):
            for x in range(px - 12, px + 13):
                c = rgb('#3a3650') if x < px - 4 else (rgb('#2e2a42') if x < px + 6 else rgb('#24202f'))
                if (y // 12) % 2 == 0 and x == px - 12:
                    c = rgb('#4a4664')
                if y % 12 == 11:
                    c = rgb('#1a1724')
                near[y, x % W] = c
        rect(near, (px - 16) % W, 20, 33, 6, rgb('#4a4664'))
        hline(near, px - 16, px + 16, 20, rgb('#5e5a7a'))
        for dx in range(-16, 17):
            put(near, (px + dx) % W, 20, rgb('#5e5a7a'))
            for yy in range(21, 26):
                put(near, (px + dx) % W, yy, rgb('#4a4664'))
    for ax in (96, 288):
        # arch spanning between the pillars
        for x in range(ax - 84, ax + 85):
            d = abs(x - ax) / 84.0
            bottom = 24 + int(round(26 * (1 - math.sqrt(max(0.0, 1 - d * d)))))
            for y in range(14, bottom + 1):
                c = rgb('#322e46') if y < bottom - 2 else rgb('#24202f')
                if y == 14:
                    c = rgb('#4a4664')
                put(near, x % W, y, c)
    # torches on the pillars
    for px in (0, 192):
        for (dx, c) in ((0, rgb('#ffd45e')), (-1, rgb('#ff8a34')), (1, rgb('#ff8a34'))):
            put(near, (px + dx) % W, 60, c)
        rect(near, (px - 1) % W, 62, 3, 6, rgb('#5e4032'))
        ellipse(near, px % W, 57, 2.5, 4, rgb('#ff8a34'))
        ellipse(near, px % W, 58, 1.2, 2, rgb('#ffd45e'))
    # lava glow at the floor
    for y in range(170, H):
        for x in range(W):
            t = (y - 170) / 22.0
            near[y, x] = dither_pick(x, y, t, rgb('#1a1724'), rgb('#9e1e1e'))
    near = wrap_outline(near)
    return far, near


def bonus1():
    """Underground cave."""
    far = new(W, H)
    sky(far, [rgb('#0a0e18'), rgb('#121a2a'), rgb('#1a2438'), rgb('#121a2a')], 0, H)
    hs = ridge_heights('b1far', 160, 90, (64, 32, 16, 8), (1.0, 0.6, 0.3, 0.1))
    fill_below(far, hs, [rgb('#1c2840'), rgb('#162036')], rim=rgb('#2a3a58'), dither_depth=40)
    top = [192 - v for v in ridge_heights('b1ceil', 150, 70, (64, 32, 16, 8), (1.0, 0.6, 0.3, 0.1))]
    for x in range(W):
        for y in range(0, int(top[x])):
            far[y, x] = rgb('#162036') if y < top[x] - 2 else rgb('#2a3a58')
    r = Rand('b1crys')
    for i in range(14):
        x, y = r.randint(0, W - 1), r.randint(60, 150)
        c = r.choice([rgb('#3ad0c0'), rgb('#8a6ae0'), rgb('#5ef0d0')])
        put(far, x, y, c); put(far, x, y - 1, mix(c, (255, 255, 255, 255), 0.5))
    near = new(W, H)
    # stalactites from the top, stalagmites and rock columns from the bottom
    ceil = heights('b1nceil', 12, 8, 3, 2, 6)
    for x in range(W):
        for y in range(0, int(ceil[x])):
            near[y, x] = rgb('#2c3a56')
    for i, x in enumerate(range(12, W, 37)):
        ln = 14 + int(hash01(i, 9) * 22)
        for y in range(int(ceil[x]) - 1, int(ceil[x]) + ln):
            half = max(0, int((ln - (y - ceil[x])) * 0.22))
            hline(near, x - half, x + half, y, rgb('#2c3a56'))
            put(near, x - half, y, rgb('#48597e'))
    floor = ridge_heights('b1floor', 160, 34, (96, 32, 16), (1.0, 0.4, 0.2))
    fill_below(near, floor, [rgb('#2c3a56'), rgb('#1c2640')], rim=rgb('#48597e'), dither_depth=26)
    for i, x in enumerate(range(30, W, 64)):
        ln = 18 + int(hash01(i, 4) * 20)
        base = int(floor[x]) + 2
        for y in range(base - ln, base):
            half = int((y - (base - ln)) * 0.25) + 1
            hline(near, x - half, x + half, y, rgb('#2c3a56'))
            put(near, x - half, y, rgb('#48597e'))
    near = wrap_outline(near)
    return far, near


def bonus2():
    """Under water."""
    far = new(W, H)
    sky(far, [rgb('#3a98d8'), rgb('#2478bc'), rgb('#16589c'), rgb('#0c3a70')], 0, H)
    # light shafts from the surface
    for (x0, wd) in ((40, 18), (150, 12), (260, 22), (330, 10)):
        for y in range(0, 150):
            for k in range(wd):
                x = x0 + k + y // 3
                if (x + y) % 3 == 0:
                    c = far[y, x % W]
                    far[y, x % W] = mix(c, (255, 255, 255, 255), 0.12 * (1 - y / 150.0))
    # wavy surface line at the top
    for x in range(W):
        yy = 3 + int(round(1.5 * math.sin(2 * math.pi * x / 32.0)))
        far[yy, x] = rgb('#a4dcff')
        far[yy + 1, x] = rgb('#6cbcf0')
    hs = heights('b2far', 124, 14, 4, 2, 6)
    fill_below(far, hs, [rgb('#0e4a7e'), rgb('#0a3a66')], rim=rgb('#1a6aa0'), dither_depth=30)
    near = new(W, H)
    floor = heights('b2floor', 146, 8, 3, 2, 5)
    fill_below(near, floor, [rgb('#1c6a8a'), rgb('#145470')], rim=rgb('#2e8aa8'), dither_depth=20)
    near = wrap_outline(near)
    # seaweed and coral silhouettes
    for i, x in enumerate(range(10, W, 29)):
        ln = 30 + int(hash01(i, 2) * 40)
        base = int(floor[x]) + 1
        col = [rgb('#1f8464'), rgb('#38b486')] if i % 3 else [rgb('#b03a5e'), rgb('#e05a7a')]
        img = new(12, ln + 2)
        for y in range(ln):
            xx = 5 + int(round(2.2 * math.sin((y + i * 7) / 5.0)))
            hline(img, xx, xx + 1, ln - y, col[0])
            put(img, xx, ln - y, col[1])
            if i % 3 == 0 and y % 8 == 4:
                hline(img, xx - 2, xx + 3, ln - y, col[0])
        outline(img)
        stamp(near, img, x - 6, base - ln - 1)
    # bubbles
    r = Rand('b2bub')
    for i in range(22):
        x, y = r.randint(0, W - 1), r.randint(20, 140)
        rr = r.choice([1, 1, 2])
        if rr == 1:
            put(near, x, y, rgb('#bfe6ff'))
            put(near, x, y - 1, (255, 255, 255, 160))
        else:
            for (dx, dy) in ((-1, 0), (1, 0), (0, -1), (0, 1)):
                put(near, (x + dx) % W, y + dy, rgb('#bfe6ff'))
            put(near, x, y, (255, 255, 255, 90))
    return far, near


def bonus3():
    """Above the clouds."""
    far = new(W, H)
    sky(far, [rgb('#2a6ad0'), rgb('#4a8ee4'), rgb('#7ab4f0'), rgb('#bfe0ff')], 0, H)
    disc(far, 80, 40, 16, rgb('#fff8d8'))
    disc(far, 80, 40, 12, rgb('#ffffff'))
    for i, (x, y, w, h) in enumerate(((150, 40, 50, 14), (280, 70, 40, 12), (20, 96, 36, 10))):
        stamp(far, cloud_sprite('b3c%d' % i, w, h, rgb('#ffffff'), rgb('#eef6ff'), rgb('#cde0f6'), rgb('#a8c6ec')), x, y)
    hs = puff_heights('b3far', 118, 8, 16, 16)
    fill_below(far, hs, [rgb('#e4eefc'), rgb('#cadcf4')], rim=rgb('#ffffff'), dither_depth=34)
    near = new(W, H)
    hs3 = puff_heights('b3near', 140, 12, 22, 24, jitter=6)
    fill_below(near, hs3, [rgb('#ffffff'), rgb('#dce8fa')], rim=rgb('#ffffff'), dither_depth=24)
    near = wrap_outline(near, rgb('#8ea2d0'))
    return far, near


PAIRS = {
    'world1': world1, 'world2': world2, 'world3': world3, 'world4': world4, 'castle': castle,
    'bonus1': bonus1, 'bonus2': bonus2, 'bonus3': bonus3,
}
ORDER = ['world1', 'world2', 'world3', 'world4', 'castle', 'bonus1', 'bonus2', 'bonus3']
