"""The HUD and menu sheets (ui_hud, ui_menu). Pieces are small and crisp:
the UI scales them by whole numbers, so one pixel here is 3-4 on screen."""
import math
import os

import numpy as np

from common import (OUTLINE, CLEAR, new, put, rect, hline, vline, disc, ellipse, round_rect, mix,
                    with_alpha, outline, rgb, paste, flip_h, flip_v, recolor, inside_polygon)
from atlas import Frame
import grids

HERE = os.path.dirname(os.path.abspath(__file__))
WHITE = (255, 255, 255, 255)

# button colour ramps: dark, mid, light, highlight
GREEN = [rgb('#1e7a3a'), rgb('#34a84c'), rgb('#5ed05e'), rgb('#b4f29c')]
BLUE = [rgb('#1f4f9c'), rgb('#2f78d6'), rgb('#5aa8f0'), rgb('#b4e0ff')]
ORANGE = [rgb('#a8481e'), rgb('#e0742a'), rgb('#ffa040'), rgb('#ffd8a0')]
YELLOW = [rgb('#b07410'), rgb('#e8a818'), rgb('#ffd23f'), rgb('#fff2b0')]
RED = [rgb('#8c1e2e'), rgb('#d0363e'), rgb('#f0605a'), rgb('#ffb0a8')]
PURPLE = [rgb('#4a2a8c'), rgb('#7042c4'), rgb('#9a6ae8'), rgb('#d4c0ff')]
GREY = [rgb('#3e4258'), rgb('#686e88'), rgb('#9096ae'), rgb('#c8ccdc')]
TEAL = [rgb('#14606a'), rgb('#1e9496'), rgb('#3ac8c0'), rgb('#b0f4ea')]
PANEL = [rgb('#8a5a2e'), rgb('#c88a4a'), rgb('#f6dca8'), rgb('#fff4d8')]


def pics():
    return grids.load_dir(os.path.join(HERE, 'icons'))


def glyph(p, name, color=None):
    """A white glyph from the text sources, optionally recoloured, outlined."""
    g = p[name].copy()
    if color is not None:
        m = g[:, :, 3] > 0
        shade = np.all(g[:, :, :3] == np.array([214, 220, 240], dtype=np.uint8), axis=2) & m
        g[m] = color
        g[shade] = mix(color, (0, 0, 0, 255), 0.15)
    big = new(g.shape[1] + 2, g.shape[0] + 2)
    paste(big, g, 1, 1)
    return outline(big)


def center_paste(dst, src, dy=0, dx=0):
    x = (dst.shape[1] - src.shape[1]) // 2 + dx
    y = (dst.shape[0] - src.shape[0]) // 2 + dy
    paste(dst, src, x, y)
    return dst


# --- buttons -----------------------------------------------------------------

def button_base(w, h, ramp_, pressed=False, radius=4, lip=2):
    """Rounded, lit from the top-left, a darker lip under it that a press pushes down."""
    img = new(w, h)
    top = lip if pressed else 0
    body_h = h - lip
    if not pressed:
        round_rect(img, 0, lip, w, body_h, radius, ramp_[0])
    round_rect(img, 0, top, w, body_h, radius, ramp_[1])
    # upper half lighter, a highlight line near the top-left
    for y in range(top, top + body_h // 2):
        for x in range(w):
            if img[y, x, 3] and tuple(img[y, x]) == tuple(ramp_[1]):
                img[y, x] = ramp_[2]
    for x in range(radius, w - radius):
        if img[top + 1, x, 3]:
            img[top + 1, x] = ramp_[3]
    for y in range(top + radius, top + body_h // 2):
        if img[y, 1, 3]:
            img[y, 1] = ramp_[3]
    out = new(w, h)
    # outline drawn inside the frame so the size stays w x h
    m = img[:, :, 3] > 0
    pad = np.pad(m, 1, constant_values=False)
    edge = m & ~(pad[:-2, 1:-1] & pad[2:, 1:-1] & pad[1:-1, :-2] & pad[1:-1, 2:])
    out[:, :] = img
    out[edge] = OUTLINE
    return out


def round_button(d, ramp_, pressed=False, lip=2):
    img = new(d, d)
    r = (d - lip) / 2.0 - 0.5
    cx = (d - 1) / 2.0
    top = lip if pressed else 0
    if not pressed:
        disc(img, cx, r + lip, r, ramp_[0])
    disc(img, cx, r + top, r, ramp_[1])
    for y in range(d):
        for x in range(d):
            if img[y, x, 3] and tuple(img[y, x]) == tuple(ramp_[1]) and y < top + r:
                img[y, x] = ramp_[2]
    for y in range(d):
        for x in range(d):
            if img[y, x, 3]:
                dd = math.hypot(x - (cx - r * 0.35), y - (top + r * 0.55))
                if abs(dd - r * 0.72) < 0.6 and x < cx and y < top + r * 0.7:
                    img[y, x] = ramp_[3]
    m = img[:, :, 3] > 0
    pad = np.pad(m, 1, constant_values=False)
    edge = m & ~(pad[:-2, 1:-1] & pad[2:, 1:-1] & pad[1:-1, :-2] & pad[1:-1, 2:])
    img[edge] = OUTLINE
    return img


def icon_button(base_fn, icon, pressed=False, lip=2, dy=-1):
    img = base_fn(pressed)
    center_paste(img, icon, dy=(dy + (lip if pressed else 0) - lip // 2))
    return img


# --- procedural icons ---------------------------------------------------------

def coin_icon(d=12):
    img = new(d, d)
    c = (d - 1) / 2.0
    disc(img, c, c, d / 2.0 - 0.5, OUTLINE)
    disc(img, c, c, d / 2.0 - 1.5, YELLOW[1])
    disc(img, c - 0.5, c - 0.5, d / 2.0 - 2.5, YELLOW[2])
    # the coin's engraved slot
    vline(img, int(c), int(c - d * 0.22), int(c + d * 0.25), YELLOW[0])
    vline(img, int(c) + 1, int(c - d * 0.22), int(c + d * 0.25), YELLOW[3])
    put(img, int(c - d * 0.25), int(c - d * 0.2), WHITE)
    return img


def clock_icon(d=12):
    img = new(d, d)
    c = (d - 1) / 2.0
    disc(img, c, c + 0.5, d / 2.0 - 0.5, OUTLINE)
    disc(img, c, c + 0.5, d / 2.0 - 1.5, rgb('#f4f6fc'))
    for y in range(d):
        for x in range(d):
            if tuple(img[y, x]) == tuple(rgb('#f4f6fc')) and math.hypot(x - c, y - c - 0.5) > d / 2.0 - 2.6 and (x > c or y > c):
                img[y, x] = rgb('#b8c0d8')
    vline(img, int(c), int(c - d * 0.25), int(c + 0.5), OUTLINE)
    hline(img, int(c), int(c + d * 0.25), int(c + 0.5), OUTLINE)
    put(img, int(c), 0, RED[1]); put(img, int(c) + 1, 0, RED[1])
    return img


def star_shape(w, h, fill, light, dark, ro=None, ri=None):
    img = new(w, h)
    cx, cy = (w - 1) / 2.0, h / 2.0 + 0.35
    ro = ro or min(w, h) / 2.0 + 0.4
    ri = ri or ro * 0.52
    pts = []
    for k in range(10):
        r = ro if k % 2 == 0 else ri
        a = -math.pi / 2 + k * math.pi / 5
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    for y in range(h):
        for x in range(w):
            if inside_polygon(pts, x, y):
                img[y, x] = fill
                if y + 0.5 < cy and x < cx + 1:
                    img[y, x] = light
                if y > cy + ro * 0.25 and x > cx:
                    img[y, x] = dark
    m = img[:, :, 3] > 0
    pad = np.pad(m, 1, constant_values=False)
    edge = m & ~(pad[:-2, 1:-1] & pad[2:, 1:-1] & pad[1:-1, :-2] & pad[1:-1, 2:])
    img[edge] = OUTLINE
    return img


def star_on(w, h):
    img = star_shape(w, h, YELLOW[2], YELLOW[3], YELLOW[1])
    if w >= 16:
        put(img, int(w * 0.38), int(h * 0.35), WHITE)
    return img


def star_off(w, h):
    return star_shape(w, h, rgb('#5a5e78'), rgb('#7a7e98'), rgb('#464a62'))


def flame_icon():
    img = new(12, 14)
    red, org, yel, wht = rgb('#e0402a'), rgb('#ff8a34'), rgb('#ffd45e'), rgb('#fff4b0')
    for (c, sc) in ((red, 1.0), (org, 0.72), (yel, 0.45)):
        cx, base = 5.5, 12.5
        for y in range(14):
            t = (base - y) / (12.0 * sc)
            if 0 <= t <= 1:
                half = 5.0 * sc * math.sin(math.pi * min(1, t * 0.9 + 0.05)) * (1 - t * 0.35)
                xs = cx + math.sin(t * 3.2) * 1.3 * t
                for x in range(12):
                    if abs(x - xs) <= half:
                        img[y, x] = c
    put(img, 5, 10, wht); put(img, 6, 10, wht); put(img, 5, 9, wht)
    return outline(img)


def laser_icon():
    img = new(14, 12)
    # a ray gun shooting a beam
    rect(img, 1, 4, 7, 4, GREY[2]); hline(img, 1, 7, 4, GREY[3]); rect(img, 2, 8, 3, 3, GREY[1])
    rect(img, 8, 5, 2, 2, RED[2])
    for x in range(10, 14):
        put(img, x, 5, rgb('#ff5a8a')); put(img, x, 6, rgb('#ffd0e0'))
    put(img, 3, 5, rgb('#5ef0d0'))
    return outline(img)


def bomb_icon():
    img = new(12, 13)
    disc(img, 5.5, 7.5, 4.6, rgb('#2a2a40'))
    disc(img, 4.3, 6.3, 2.2, rgb('#4a4a6a'))
    put(img, 3, 5, rgb('#9a9ac0'))
    rect(img, 7, 2, 2, 2, GREY[2])
    put(img, 9, 1, rgb('#a0703a')); put(img, 10, 0, rgb('#ffd45e')); put(img, 11, 1, rgb('#ff8a34'))
    return outline(img)


def bullet_icon():
    img = new(13, 8)
    rect(img, 0, 1, 7, 5, YELLOW[1]); hline(img, 0, 6, 1, YELLOW[3]); hline(img, 0, 6, 5, YELLOW[0])
    for x in range(7, 12):
        hw = int(round(2.6 * math.sqrt(max(0.0, 1 - ((x - 7) / 5.0) ** 2))))
        vline(img, x, 3 - hw + 1, 3 + hw, GREY[2])
        put(img, x, 3 - hw + 1, GREY[3])
    vline(img, 0, 1, 5, YELLOW[0])
    return outline(img)


def lollipop_icon():
    img = new(16, 16)
    rect(img, 7, 9, 2, 7, rgb('#f4f0e8')); vline(img, 8, 9, 15, rgb('#c8c0b0'))
    disc(img, 7.5, 5.5, 5.2, rgb('#ff6ea8'))
    for k in range(40):
        a = k * 0.45
        r = k * 0.13
        x, y = 7.5 + math.cos(a) * r, 5.5 + math.sin(a) * r
        if r < 5:
            put(img, int(round(x)), int(round(y)), rgb('#fff0f6'))
    put(img, 5, 3, WHITE)
    img[15, :] = CLEAR
    return outline(img)


def coins_icon():
    """Three coins in a little pile."""
    img = new(16, 16)
    for (x, y) in ((3, 0), (0, 6), (7, 6)):
        paste(img, coin_icon(9), x, y + 1)
    return img


def castle_icon():
    img = new(14, 14)
    s = [rgb('#4a4e63'), rgb('#6e7389'), rgb('#9aa0b5'), rgb('#c9cede')]
    rect(img, 1, 6, 3, 7, s[2]); rect(img, 10, 6, 3, 7, s[1])
    rect(img, 4, 4, 6, 9, s[2]); vline(img, 9, 4, 12, s[1])
    for x in (1, 3, 10, 12):
        put(img, x, 5, s[2] if x < 7 else s[1])
    for x in (4, 6, 8):
        put(img, x, 3, s[2])
    rect(img, 6, 9, 2, 4, OUTLINE)
    put(img, 2, 8, OUTLINE); put(img, 11, 8, OUTLINE)
    vline(img, 7, 0, 3, OUTLINE)
    put(img, 8, 0, RED[1]); put(img, 9, 0, RED[1]); put(img, 8, 1, RED[2])
    return outline(img)


def coffee_frame(i):
    """Coffee cup with rising steam; frames 0-2 loop."""
    img = new(32, 32)
    cup, cup_l, cup_d = rgb('#f4f0e8'), WHITE, rgb('#c0b8ac')
    coffee = rgb('#6a3a1e')
    ellipse(img, 15.5, 29, 12, 2.2, rgb('#d0c8bc'))
    rect(img, 7, 16, 17, 11, cup)
    for y in range(16, 28):
        w_ = 0 if y < 24 else (y - 23)
        hline(img, 7 + w_, 23 - w_, y, cup)
        put(img, 8 + w_, y, cup_l)
        put(img, 22 - w_, y, cup_d)
    ellipse(img, 15, 16, 8.5, 2, cup_d)
    ellipse(img, 15, 16, 7, 1.2, coffee)
    for y in range(18, 24):
        for x in range(24, 29):
            d = math.hypot(x - 24, y - 21)
            if 1.5 <= d <= 3.2:
                put(img, x, y, cup if y < 21 else cup_d)
    hline(img, 10, 19, 21, RED[1])
    put(img, 14, 20, RED[2]); put(img, 15, 22, RED[2])
    out = outline(img)
    # steam: three wisps drifting up, phase by frame
    for k, x0 in enumerate((11, 15, 19)):
        for j in range(9):
            y = 13 - j - ((i * 3 + k * 2) % 4)
            x = x0 + int(round(math.sin((j + i * 2 + k) * 0.9) * 1.2))
            if 0 <= y < 32 and j < 8:
                a = int(220 * (1 - j / 9.0))
                put(out, x, y, (236, 240, 250, a))
    return out


def bar(w, h, ramp_):
    img = new(w, h)
    for y in range(h):
        c = ramp_[2] if y < h // 2 else ramp_[1]
        if y == 0:
            c = ramp_[3]
        if y == h - 1:
            c = ramp_[0]
        hline(img, 0, w - 1, y, c)
    for x in range(0, w, 4):
        put(img, x, h // 2, mix(tuple(img[h // 2, x]), ramp_[3], 0.35))
    return img


def bar_frame(w, h):
    img = new(w, h)
    round_rect(img, 0, 0, w, h, 3, OUTLINE)
    round_rect(img, 1, 1, w - 2, h - 2, 2, rgb('#e8ecf8'))
    rect(img, 2, 2, w - 4, h - 4, rgb('#2a2440'))
    hline(img, 2, w - 3, 2, rgb('#1a1630'))
    hline(img, 3, w - 4, h - 1, OUTLINE)
    for x in range(2, w - 2):
        put(img, x, h - 2, rgb('#b8c0d8'))
    return img


def dpad(state):
    """Round pad, 48 px: left, right and down (squat) arrows; the pressed
    arrow is lit and pushed in."""
    d = 48
    img = new(d, d)
    base = [rgb('#2a2e48'), rgb('#4a5070'), rgb('#6a7294'), rgb('#a0a8c8')]
    disc(img, 23.5, 24.5, 23.4, base[0])
    disc(img, 23.5, 23.5, 23.0, base[1])
    disc(img, 22.5, 22.0, 20.5, base[2])
    disc(img, 23.5, 23.5, 19.5, base[1])
    # inner dish
    disc(img, 23.5, 23.5, 8, base[0])
    disc(img, 23.5, 24.5, 7, base[1])
    m = img[:, :, 3] > 0
    pad = np.pad(m, 1, constant_values=False)
    edge = m & ~(pad[:-2, 1:-1] & pad[2:, 1:-1] & pad[1:-1, :-2] & pad[1:-1, 2:])
    img[edge] = OUTLINE

    def arrow(direction, lit):
        a = new(14, 14)
        col = YELLOW if lit else [rgb('#b8c0dc'), rgb('#dce2f4'), WHITE, WHITE]
        for i in range(7):
            hline(a, 6 - i, 7 + i, 3 + i, col[1] if i < 4 else col[0])
            put(a, 6 - i, 3 + i, col[2])
        rect(a, 5, 10, 4, 3, col[0])
        a = outline(a)
        if direction == 'down':
            a = flip_v(a)
        elif direction == 'left':
            a = np.rot90(a, 1).copy()
        elif direction == 'right':
            a = np.rot90(a, -1).copy()
        return a

    for direction, (x, y) in (('left', (2, 17)), ('right', (32, 17)), ('down', (17, 32))):
        lit = state == direction
        a = arrow(direction, lit)
        off = 1 if lit else 0
        if lit:
            # a dark well under a pressed arrow
            disc(img, x + 7, y + 7 + off, 7, base[0])
        paste(img, a, x, y + off)
    return img


def panel(w, h, ramp_, rim_light, rim_dark, fill, radius=5):
    img = new(w, h)
    round_rect(img, 0, 0, w, h, radius, OUTLINE)
    round_rect(img, 1, 1, w - 2, h - 2, radius - 1, ramp_[1])
    round_rect(img, 2, 2, w - 4, h - 5, radius - 2, rim_light)
    round_rect(img, 3, 3, w - 6, h - 7, radius - 2, ramp_[1])
    round_rect(img, 4, 4, w - 8, h - 9, max(radius - 3, 1), fill)
    hline(img, 5, w - 6, 4, mix(fill, rim_dark, 0.35))
    for x in range(2, w - 2):
        if img[h - 2, x, 3]:
            img[h - 2, x] = ramp_[0]
    return img


def minimap_bar(w=100, h=6):
    img = new(w, h)
    round_rect(img, 0, 0, w, h, 2, OUTLINE)
    rect(img, 1, 1, w - 2, h - 2, rgb('#2a2440'))
    hline(img, 2, w - 3, 2, rgb('#6a7294'))
    for x in range(10, w - 5, 10):
        put(img, x, 3, rgb('#a0a8c8'))
    return img


def minimap_player():
    img = new(7, 9)
    disc(img, 3, 3, 3, RED[1])
    disc(img, 2.6, 2.6, 1.5, RED[2])
    put(img, 2, 2, WHITE)
    for y in range(5, 9):
        hline(img, 3 - (8 - y) // 2, 3 + (8 - y) // 2, y, RED[1])
    out = new(9, 11)
    paste(out, img, 1, 1)
    return outline(out)


def minimap_flag():
    img = new(9, 12)
    vline(img, 1, 1, 11, GREY[3])
    for y in range(1, 6):
        hline(img, 2, 2 + (5 - abs(y - 3)) + 2, y, GREEN[2] if y < 3 else GREEN[1])
    out = new(11, 13)
    paste(out, img, 1, 0)
    return outline(out)


def watch_badge():
    img = button_base(20, 11, PURPLE, lip=1, radius=3)
    play = new(5, 5)
    for i in range(3):
        vline(play, i + 1, i, 4 - i, WHITE)
    vline(play, 0, 0, 4, WHITE)
    paste(img, play, 3, 2)
    return img


def logo(p):
    """LEAPLING in chunky letters: warm gradient, dark outline, a 3D lip."""
    word = 'LEAPLING'
    gap = 1
    letters = [p['letter_' + ch] for ch in word]
    lw = sum(l.shape[1] for l in letters) + gap * (len(letters) - 1)
    lh = letters[0].shape[0]
    W_, H_ = lw + 6, lh + 10
    mask = new(W_, H_)
    x = 3
    for i, l in enumerate(letters):
        y = 3 + (1 if i % 2 else 0)
        paste(mask, l, x, y)
        x += l.shape[1] + gap
    m = mask[:, :, 3] > 0
    grad = [rgb('#fff2a0'), rgb('#ffd23f'), rgb('#ffa030'), rgb('#f06a2a')]
    img = new(W_, H_)
    # extrusion under the letters
    for dy in (3, 2, 1):
        sh = np.zeros_like(m)
        sh[dy:, :] = m[:-dy, :]
        img[sh] = rgb('#a8381e') if dy < 3 else rgb('#6e1e1e')
    ys = np.nonzero(m)[0]
    y0, y1 = ys.min(), ys.max()
    for y in range(H_):
        for xx in range(W_):
            if m[y, xx]:
                t = (y - y0) / float(max(1, y1 - y0))
                k = min(int(t * 3.999), 3)
                img[y, xx] = grad[k]
                if y == y0 or (y > 0 and not m[y - 1, xx]):
                    img[y, xx] = WHITE
    outline(img)
    # sparkle
    for (sx, sy) in ((W_ - 4, 1),):
        put(img, sx, sy, WHITE); put(img, sx - 1, sy + 1, WHITE); put(img, sx + 1, sy + 1, WHITE); put(img, sx, sy + 2, WHITE)
    return img


def menu_cloud():
    img = new(34, 18)
    for (cx, cy, r) in ((9, 11, 6), (17, 8, 7.5), (25, 11, 5.5), (13, 13, 4), (21, 13, 4)):
        disc(img, cx, cy, r, rgb('#eef4ff'))
    for (cx, cy, r) in ((15, 6, 4), (8, 9, 3)):
        disc(img, cx, cy, r, WHITE)
    for x in range(34):
        ys = np.nonzero(img[:, x, 3])[0]
        if len(ys):
            img[ys[-1], x] = rgb('#c8d8f0')
            if len(ys) > 1:
                img[ys[-2], x] = rgb('#dce6f8')
    return outline(img, rgb('#7a90c0'))


def menu_hill():
    img = new(64, 32)
    for x in range(64):
        h = 28 * math.sin(math.pi * (x + 0.5) / 64.0) ** 0.8
        top = int(round(32 - h))
        for y in range(top, 32):
            img[y, x] = rgb('#4aa03e') if y > top + 2 else rgb('#7ccc4e')
    for y in range(32):
        for x in range(64):
            if img[y, x, 3] and y > 20 and (x + y) % 2 == 0:
                img[y, x] = rgb('#38883a')
    for (x, y) in ((20, 14), (36, 10), (46, 18), (14, 22)):
        put(img, x, y, rgb('#ffd23f')); put(img, x, y - 1, rgb('#ffffff'))
    out = outline(img)
    out[31, :] = img[31, :]
    return out


def restart_glyph():
    """A circular arrow (counter-clockwise), open at the top right."""
    n = 14
    img = new(n, n)
    c = 6.5
    for y in range(n):
        for x in range(n):
            d = math.hypot(x - c, y - c - 0.5)
            ang = math.degrees(math.atan2(y - c - 0.5, x - c))
            if 3.2 <= d <= 5.4 and not (-62 < ang < -8):
                img[y, x] = WHITE if y < 7 else rgb('#d6dcf0')
    # arrow head on the right end, pointing up
    for i, (x0, x1) in enumerate(((8, 13), (9, 12), (10, 11))):
        hline(img, x0, x1, 6 - i, WHITE)
    big = new(n + 2, n + 2)
    paste(big, img, 1, 1)
    return outline(big)


def sound_glyph(p, on):
    sp = p['g_speaker']
    img = new(14, 11)
    paste(img, sp, 0, 1)
    if on:
        for (r, a0) in ((3.0, 50), (5.5, 55)):
            for y in range(11):
                for x in range(6, 14):
                    d = math.hypot(x - 5, y - 5)
                    ang = abs(math.degrees(math.atan2(y - 5, x - 5)))
                    if abs(d - r) < 0.6 and ang <= a0:
                        img[y, x] = WHITE
    else:
        for i in range(5):
            put(img, 8 + i, 3 + i, WHITE); put(img, 12 - i, 3 + i, WHITE)
    big = new(16, 13)
    paste(big, img, 1, 1)
    return outline(big)


NAVY = [rgb('#1c2a4a'), rgb('#2e4270'), rgb('#4a64a0'), rgb('#8aa8e0')]


def hud_frames(p):
    F = []
    F.append(Frame('bar_frame', bar_frame(52, 10)))
    F.append(Frame('bar_fill_score', bar(48, 6, BLUE)))
    F.append(Frame('bar_fill_coins', bar(48, 6, YELLOW)))
    F.append(Frame('bar_fill_time', bar(48, 6, GREEN)))
    F.append(Frame('icon_coin', coin_icon(12)))
    F.append(Frame('icon_clock', clock_icon(12)))
    F.append(Frame('icon_star', p['star_small'].copy()))
    F.append(Frame('heart', p['heart'].copy()))
    for st in ('normal', 'left', 'right', 'down'):
        F.append(Frame('dpad_' + st, dpad(st)))
    for name, ramp_, g in (('btn_a', RED, 'g_a'), ('btn_b', BLUE, 'g_b')):
        for pressed in (False, True):
            img = round_button(24, ramp_, pressed)
            center_paste(img, glyph(p, g), dy=(1 if pressed else -1))
            F.append(Frame(name + ('_pressed' if pressed else ''), img))
    for name, icon in (('btn_fire', flame_icon()), ('btn_laser', laser_icon()), ('btn_bomb', bomb_icon()),
                       ('btn_bullet', bullet_icon())):
        img = button_base(22, 22, NAVY, radius=5)
        center_paste(img, icon, dy=-1)
        F.append(Frame(name, img))
    # the bare weapon pictures, for the video offer dialog
    for name, icon in (('icon_fire', flame_icon()), ('icon_laser', laser_icon()), ('icon_bomb', bomb_icon()),
                       ('icon_bullet', bullet_icon())):
        F.append(Frame(name, icon))
    F.append(Frame('watch_badge', watch_badge()))
    pz = button_base(16, 16, BLUE, radius=4)
    center_paste(pz, glyph(p, 'g_pause'), dy=-1)
    F.append(Frame('btn_pause', pz))
    F.append(Frame('minimap_bar', minimap_bar()))
    F.append(Frame('minimap_player', minimap_player(), pivot=(0.5, 0.0)))
    F.append(Frame('minimap_flag', minimap_flag(), pivot=(0.5, 0.0)))
    return F


def menu_frames(p, loading):
    F = []
    F.append(Frame('panel', panel(24, 24, PANEL, PANEL[3], PANEL[0], PANEL[2]), border=(7, 7, 7, 8)))
    dark = [rgb('#141226'), rgb('#2a2848'), rgb('#5a5a88'), rgb('#8a8ab8')]
    pd = panel(24, 24, dark, dark[2], dark[0], with_alpha(rgb('#1e1c36'), 235))
    F.append(Frame('panel_dark', pd, border=(7, 7, 7, 8)))
    dl = panel(32, 32, PANEL, PANEL[3], PANEL[0], PANEL[2])
    # a ribbon for the dialog's title
    rect(dl, 4, 4, 24, 8, BLUE[1]); hline(dl, 4, 27, 4, BLUE[3]); hline(dl, 4, 27, 5, BLUE[2]); hline(dl, 4, 27, 11, BLUE[0])
    F.append(Frame('dialog', dl, border=(8, 8, 13, 8)))

    def btn(name, ramp_, icon, w=24, h=24, dy=-1):
        img = button_base(w, h, ramp_, radius=5)
        if icon is not None:
            center_paste(img, icon, dy=dy)
        F.append(Frame(name, img))

    btn('btn_play', GREEN, scale_glyph(glyph(p, 'g_play')), w=40, h=26)
    btn('btn_menu', BLUE, glyph(p, 'g_menu'))
    btn('btn_restart', ORANGE, restart_glyph())
    btn('btn_next', GREEN, glyph(p, 'g_next'))
    btn('btn_resume', GREEN, glyph(p, 'g_play'))
    btn('btn_store', YELLOW, glyph(p, 'g_store'))
    btn('btn_sound_on', BLUE, sound_glyph(p, True))
    btn('btn_sound_off', GREY, sound_glyph(p, False))
    btn('btn_close', RED, glyph(p, 'g_close'), w=18, h=18)
    btn('btn_left', BLUE, glyph(p, 'g_left'))
    btn('btn_right', BLUE, flip_h(glyph(p, 'g_left')))
    btn('btn_video', PURPLE, glyph(p, 'g_video'))
    btn('level_btn', TEAL, None)
    lk = button_base(24, 24, GREY, radius=5)
    center_paste(lk, p['lock'], dy=-1)
    F.append(Frame('level_btn_locked', lk))
    F.append(Frame('lock', p['lock'].copy()))
    F.append(Frame('level_pointer', level_pointer(), pivot=(0.5, 0.0)))
    F.append(Frame('castle_icon', castle_icon()))
    F.append(Frame('star_on', p['star_small'].copy()))
    F.append(Frame('star_off', small_star_off(p)))
    F.append(Frame('star_big_on', star_on(20, 20)))
    F.append(Frame('star_big_off', star_off(20, 20)))
    for n in (1, 2, 3):
        img = new(33, 11)
        for k in range(3):
            s = p['star_small'] if k < n else small_star_off(p)
            paste(img, s, k * 11, 0)
        F.append(Frame('stars_%d' % n, img))
    for i in range(3):
        F.append(Frame('break_%d' % i, coffee_frame(i)))
    for i, pic in enumerate(loading):
        F.append(Frame('loading_world%d' % (i + 1), pic))
    F.append(Frame('logo', logo(p)))
    F.append(Frame('menu_cloud', menu_cloud()))
    F.append(Frame('menu_hill', menu_hill(), pivot=(0.5, 0.0)))
    F.append(Frame('item_strawberry', p['item_strawberry'].copy()))
    F.append(Frame('item_lollipop', lollipop_icon()))
    F.append(Frame('item_shield', p['item_shield'].copy()))
    F.append(Frame('item_eye', p['item_eye'].copy()))
    F.append(Frame('item_coins', coins_icon()))
    return F


def scale_glyph(g):
    """Doubles a glyph's inner pixels but keeps a 1 px outline (crisp at 2x)."""
    inner = g.copy()
    m = np.all(inner == np.array(OUTLINE, dtype=np.uint8), axis=2)
    inner[m] = CLEAR
    big = np.repeat(np.repeat(inner, 2, axis=0), 2, axis=1)
    out = new(big.shape[1] + 2, big.shape[0] + 2)
    paste(out, big, 1, 1)
    # remove the doubled transparent margin, then outline
    return outline(out)


def level_pointer():
    """A bouncing-style arrow that points down at the highest unlocked level."""
    img = new(11, 11)
    rect(img, 3, 0, 5, 5, YELLOW[2])
    vline(img, 3, 0, 4, YELLOW[3])
    for i in range(6):
        hline(img, i, 10 - i, 5 + i, YELLOW[2] if i < 3 else YELLOW[1])
    put(img, 1, 6, YELLOW[3])
    out = new(13, 13)
    paste(out, img, 1, 1)
    return outline(out)


def small_star_off(p):
    return recolor(p['star_small'], {rgb('#ffe27a'): rgb('#7a7e98'), rgb('#ffc21a'): rgb('#5a5e78'),
                                     rgb('#c07a10'): rgb('#464a62')})
