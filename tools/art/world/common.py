"""Shared drawing helpers for the world and UI art.

Images are numpy arrays of shape (h, w, 4), dtype uint8 (RGBA). Every random
choice goes through Rand with a fixed seed so a rebuild gives the same bytes.
"""
import math
import os
import random
import sys

import numpy as np
from PIL import Image

# The geometry both art tools share (clipping, outlines, lines, flips) lives in the sprite toolkit one folder up.
_ART = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
if _ART not in sys.path:
    sys.path.insert(0, _ART)

from imageops import CLEAR, clip_box, line_points, outline_ring  # noqa: E402
from imageops import flip_x as flip_h, flip_y as flip_v, scale as scale_nearest  # noqa: E402, F401

# One dark outline colour shared by every piece of world and UI art.
OUTLINE = (28, 19, 38, 255)


def rgb(hexstr, a=255):
    h = hexstr.lstrip('#')
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), a)


def ramp(*hexes):
    return [rgb(h) for h in hexes]


def mix(c1, c2, t):
    return tuple(int(round(c1[i] + (c2[i] - c1[i]) * t)) for i in range(4))


def with_alpha(c, a):
    return (c[0], c[1], c[2], a)


class Rand:
    """Seeded random source; the seed is derived from a text key so each
    piece of art has its own stable stream."""

    def __init__(self, key):
        seed = 0
        for ch in str(key):
            seed = (seed * 131 + ord(ch)) % (2 ** 31 - 1)
        self.r = random.Random(seed)

    def rand(self):
        return self.r.random()

    def randint(self, a, b):
        return self.r.randint(a, b)

    def uniform(self, a, b):
        return self.r.uniform(a, b)

    def choice(self, seq):
        return seq[self.r.randrange(len(seq))]


def new(w, h, color=CLEAR):
    a = np.zeros((h, w, 4), dtype=np.uint8)
    a[:, :] = color
    return a


def put(img, x, y, c):
    h, w = img.shape[:2]
    if 0 <= x < w and 0 <= y < h:
        if len(c) == 4 and c[3] < 255 and c[3] > 0:
            img[y, x] = blend_px(img[y, x], c)
        else:
            img[y, x] = c


def blend_px(dst, src):
    sa = src[3] / 255.0
    da = dst[3] / 255.0
    oa = sa + da * (1 - sa)
    if oa <= 0:
        return (0, 0, 0, 0)
    out = []
    for i in range(3):
        out.append(int(round((src[i] * sa + dst[i] * da * (1 - sa)) / oa)))
    out.append(int(round(oa * 255)))
    return tuple(out)


def rect(img, x, y, w, h, c):
    for yy in range(y, y + h):
        for xx in range(x, x + w):
            put(img, xx, yy, c)


def hline(img, x0, x1, y, c):
    for x in range(min(x0, x1), max(x0, x1) + 1):
        put(img, x, y, c)


def vline(img, x, y0, y1, c):
    for y in range(min(y0, y1), max(y0, y1) + 1):
        put(img, x, y, c)


def line(img, x0, y0, x1, y1, c):
    for x, y in line_points(x0, y0, x1, y1):
        put(img, x, y, c)


def disc(img, cx, cy, r, c):
    """Filled circle centred on a pixel centre or between pixels (cx, cy may be .5)."""
    for y in range(int(math.floor(cy - r)) - 1, int(math.ceil(cy + r)) + 2):
        for x in range(int(math.floor(cx - r)) - 1, int(math.ceil(cx + r)) + 2):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r + 0.25:
                put(img, x, y, c)


def ellipse(img, cx, cy, rx, ry, c):
    for y in range(int(math.floor(cy - ry)) - 1, int(math.ceil(cy + ry)) + 2):
        for x in range(int(math.floor(cx - rx)) - 1, int(math.ceil(cx + rx)) + 2):
            if ((x - cx) / max(rx, 0.01)) ** 2 + ((y - cy) / max(ry, 0.01)) ** 2 <= 1.0 + 0.5 / max(rx, ry, 1):
                put(img, x, y, c)


def round_rect(img, x, y, w, h, r, c):
    for yy in range(y, y + h):
        for xx in range(x, x + w):
            dx = max(x + r - xx - 0.5, 0, xx + 0.5 - (x + w - r))
            dy = max(y + r - yy - 0.5, 0, yy + 0.5 - (y + h - r))
            if dx * dx + dy * dy <= r * r:
                put(img, xx, yy, c)


def inside_polygon(pts, x, y):
    """Even-odd test: is the point (x, y) inside the polygon pts = [(x, y), ...]?"""
    inside = False
    n = len(pts)
    for i in range(n):
        x1, y1 = pts[i]
        x2, y2 = pts[(i + 1) % n]
        if (y1 > y) != (y2 > y):
            xi = x1 + (y - y1) * (x2 - x1) / (y2 - y1)
            if x < xi:
                inside = not inside
    return inside


def mask_of(img):
    return img[:, :, 3] > 0


def outline(img, c=OUTLINE, diagonal=False):
    """Adds a 1 px outline outside the opaque pixels (in place, returns img)."""
    img[outline_ring(img, diagonal)] = c
    return img


def inner_outline(img, c=OUTLINE):
    """Darkens the edge pixels of the opaque area itself (no growth)."""
    m = mask_of(img)
    edge = np.zeros_like(m)
    pad = np.pad(m, 1, constant_values=False)
    for dy, dx in ((0, 1), (2, 1), (1, 0), (1, 2)):
        edge |= ~pad[dy:dy + m.shape[0], dx:dx + m.shape[1]]
    edge &= m
    img[edge] = c
    return img


def paste(dst, src, x, y):
    """Alpha-composites src onto dst at (x, y). Unlike the sprite toolkit's
    integer paste this blends in floats: the world art was drawn with it, and
    its bytes in data/ depend on that rounding."""
    box = clip_box(dst, src, x, y)
    if box is None:
        return dst
    x0, y0, x1, y1 = box
    s = src[y0 - y:y1 - y, x0 - x:x1 - x].astype(np.float32)
    d = dst[y0:y1, x0:x1].astype(np.float32)
    sa = s[:, :, 3:4] / 255.0
    da = d[:, :, 3:4] / 255.0
    oa = sa + da * (1 - sa)
    safe = np.where(oa > 0, oa, 1)
    rgbv = (s[:, :, :3] * sa + d[:, :, :3] * da * (1 - sa)) / safe
    out = np.concatenate([rgbv, oa * 255.0], axis=2)
    dst[y0:y1, x0:x1] = np.clip(np.round(out), 0, 255).astype(np.uint8)
    return dst


def copy_into(dst, src, x, y):
    """Plain copy (no blending), used when packing sheets."""
    sh, sw = src.shape[:2]
    dst[y:y + sh, x:x + sw] = src
    return dst


def recolor(img, mapping):
    """Replaces exact colours: mapping {src_rgba: dst_rgba}."""
    out = img.copy()
    for s, d in mapping.items():
        m = np.all(img == np.array(s, dtype=np.uint8), axis=2)
        out[m] = d
    return out


def tint(img, c, t):
    """Moves every opaque pixel's colour toward c by t (alpha kept)."""
    out = img.astype(np.float32)
    m = out[:, :, 3] > 0
    for i in range(3):
        ch = out[:, :, i]
        ch[m] = ch[m] + (c[i] - ch[m]) * t
    return np.clip(np.round(out), 0, 255).astype(np.uint8)


def save_png(arr, path):
    """Writes an RGBA png without metadata (byte-identical on rebuild)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    Image.fromarray(arr, 'RGBA').save(path, format='PNG', optimize=False, compress_level=9)


def load_png(path):
    return np.array(Image.open(path).convert('RGBA'), dtype=np.uint8)


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8', newline='\n') as f:
        f.write(text)


# --- periodic noise, so backgrounds repeat seamlessly ------------------------

def periodic_wave(x, period, terms):
    """Sum of sines whose periods divide `period`: terms = [(amp, cycles, phase)]."""
    v = 0.0
    for amp, cycles, phase in terms:
        v += amp * math.sin(2 * math.pi * (cycles * x / period) + phase)
    return v


def random_terms(key, count, base_amp, min_cycles=1, max_cycles=6):
    r = Rand(key)
    terms = []
    for i in range(count):
        cyc = r.randint(min_cycles, max_cycles)
        terms.append((base_amp / (1 + i * 0.6), cyc, r.uniform(0, 2 * math.pi)))
    return terms


def hash01(*ints):
    """Deterministic value in [0, 1) from integers (no state)."""
    h = 2166136261
    for v in ints:
        h ^= (int(v) & 0xffffffff)
        h = (h * 16777619) & 0xffffffff
        h ^= h >> 13
        h = (h * 1274126177) & 0xffffffff
    h ^= h >> 16
    return (h & 0xffffff) / float(0x1000000)


BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def dither_pick(x, y, t, c1, c2):
    """Ordered dither between two colours: t=0 gives c1, t=1 gives c2."""
    return c2 if (BAYER4[y % 4][x % 4] + 0.5) / 16.0 < t else c1


def gradient_bands(img, y0, y1, colors, dither=True):
    """Vertical gradient through a list of colours with ordered dithering between bands."""
    h = y1 - y0
    n = len(colors) - 1
    for y in range(y0, y1):
        t = (y - y0) / max(h - 1, 1) * n
        i = min(int(t), n - 1)
        f = t - i
        for x in range(img.shape[1]):
            c = dither_pick(x, y, f, colors[i], colors[i + 1]) if dither else (colors[i] if f < 0.5 else colors[i + 1])
            img[y, x] = c
