"""Image operations of the sprite toolkit: compositing, mirroring, shifting,
recolouring, outlining, top-left shading, resampling and a few drawing
primitives. Images are numpy arrays (h, w, 4) of uint8 RGBA; all arithmetic is
integer, so results are the same on every machine.
"""
import math

import numpy as np

CLEAR = (0, 0, 0, 0)


def new(w, h):
    return np.zeros((h, w, 4), dtype=np.uint8)


def clip_box(dst, src, x, y):
    """The part of dst that src covers when its top-left is at (x, y), as
    (x0, y0, x1, y1) in dst's pixels; None when they do not overlap."""
    sh, sw = src.shape[:2]
    dh, dw = dst.shape[:2]
    x0, y0 = max(x, 0), max(y, 0)
    x1, y1 = min(x + sw, dw), min(y + sh, dh)
    if x0 >= x1 or y0 >= y1:
        return None
    return x0, y0, x1, y1


def paste(dst, src, x, y):
    """Alpha-composites src onto dst with src's top-left at (x, y); clips."""
    box = clip_box(dst, src, x, y)
    if box is None:
        return dst
    x0, y0, x1, y1 = box
    s = src[y0 - y:y1 - y, x0 - x:x1 - x].astype(np.int32)
    d = dst[y0:y1, x0:x1].astype(np.int32)
    sa = s[:, :, 3:4]
    full = (sa == 255)[:, :, 0]
    some = ((sa > 0) & (sa < 255))[:, :, 0]
    out = d.copy()
    out[full] = s[full]
    if some.any():
        # integer "over" blend: deterministic across machines
        da = d[:, :, 3:4]
        oa = sa + da * (255 - sa) // 255
        safe = np.where(oa > 0, oa, 1)
        rgb = (s[:, :, :3] * sa + d[:, :, :3] * da * (255 - sa) // 255) // safe
        blend = np.concatenate([rgb, oa], axis=2)
        out[some] = blend[some]
    dst[y0:y1, x0:x1] = np.clip(out, 0, 255).astype(np.uint8)
    return dst


def flip_x(img):
    return img[:, ::-1].copy()


def flip_y(img):
    return img[::-1, :].copy()


def rotate90(img, quarter_turns):
    """Quarter turns clockwise."""
    return np.rot90(img, k=-(quarter_turns % 4), axes=(0, 1)).copy()


def shift(img, dx, dy):
    """Moves the picture inside its own canvas; what leaves the canvas is lost."""
    out = np.zeros_like(img)
    h, w = img.shape[:2]
    sx0, sx1 = max(0, -dx), min(w, w - dx)
    sy0, sy1 = max(0, -dy), min(h, h - dy)
    if sx0 < sx1 and sy0 < sy1:
        out[sy0 + dy:sy1 + dy, sx0 + dx:sx1 + dx] = img[sy0:sy1, sx0:sx1]
    return out


def recolour(img, mapping):
    """Replaces exact colours, mapping {src_rgba: dst_rgba}; all at once, so
    swapping two colours works."""
    out = img.copy()
    masks = [(np.all(img == np.array(s, dtype=np.uint8), axis=2), d) for s, d in sorted(mapping.items())]
    for m, d in masks:
        out[m] = d
    return out


def outline_ring(img, diagonal=False):
    """Mask of the transparent pixels touching an opaque one (sideways, and
    corner to corner with `diagonal`): where a 1 px outline goes."""
    m = img[:, :, 3] > 0
    grow = np.zeros_like(m)
    grow[1:, :] |= m[:-1, :]
    grow[:-1, :] |= m[1:, :]
    grow[:, 1:] |= m[:, :-1]
    grow[:, :-1] |= m[:, 1:]
    if diagonal:
        grow[1:, 1:] |= m[:-1, :-1]
        grow[:-1, :-1] |= m[1:, 1:]
        grow[1:, :-1] |= m[:-1, 1:]
        grow[:-1, 1:] |= m[1:, :-1]
    return grow & ~m


def outline(img, colour, diagonal=False):
    """1 px outline just outside the opaque pixels (in the same canvas)."""
    out = img.copy()
    out[outline_ring(img, diagonal)] = colour
    return out


def shade(img, ramps, skip=()):
    """Light from the top-left: opaque pixels on a top or left edge take the
    next lighter shade of their ramp, those on a bottom or right edge the next
    darker one. Colours in `skip` (the outline, eyes) stay as they are."""
    m = img[:, :, 3] > 0
    pad = np.pad(m, 1, constant_values=False)
    up, down = ~pad[:-2, 1:-1], ~pad[2:, 1:-1]
    left, right = ~pad[1:-1, :-2], ~pad[1:-1, 2:]
    dark = m & (down | right)
    light = m & (up | left) & ~dark
    out = img.copy()
    skip = {tuple(c[:3]) for c in skip}
    cache = {}
    for mask, step in ((light, 1), (dark, -1)):
        ys, xs = np.nonzero(mask)
        for y, x in zip(ys.tolist(), xs.tolist()):
            c = tuple(int(v) for v in img[y, x])
            if c[:3] in skip:
                continue
            key = (c, step)
            if key not in cache:
                cache[key] = ramps.neighbour(c, step)
            if cache[key] is not None:
                out[y, x] = cache[key]
    return out


def squash_x(img, width):
    """Nearest-neighbour resample to `width` columns, centred in the same
    canvas (a coin seen edge-on, a squeezed spring)."""
    h, w = img.shape[:2]
    width = max(1, min(width, w))
    cols = [min(w - 1, int((i + 0.5) * w / width)) for i in range(width)]
    small = img[:, cols]
    out = np.zeros_like(img)
    x0 = (w - width) // 2
    out[:, x0:x0 + width] = small
    return out


def squash_y(img, height):
    """Nearest-neighbour resample to `height` rows, kept on the bottom edge."""
    h, w = img.shape[:2]
    height = max(1, min(height, h))
    rows = [min(h - 1, int((i + 0.5) * h / height)) for i in range(height)]
    out = np.zeros_like(img)
    out[h - height:] = img[rows]
    return out


def scale(img, k):
    return np.repeat(np.repeat(img, k, axis=0), k, axis=1)


def set_alpha(img, a):
    out = img.copy()
    m = out[:, :, 3] > 0
    out[:, :, 3][m] = (out[:, :, 3][m].astype(np.int32) * a // 255).astype(np.uint8)
    return out


def tint(img, colour, t):
    """Moves every opaque pixel toward `colour` by t in 0..1 (alpha kept)."""
    out = img.astype(np.int32)
    m = out[:, :, 3] > 0
    k = int(round(t * 256))
    for i in range(3):
        ch = out[:, :, i]
        ch[m] = ch[m] + ((colour[i] - ch[m]) * k) // 256
    return np.clip(out, 0, 255).astype(np.uint8)


def crop(img, x, y, w, h):
    out = new(w, h)
    paste_plain(out, img[max(0, y):y + h, max(0, x):x + w], max(0, -x), max(0, -y))
    return out


def paste_plain(dst, src, x, y):
    """Copies src (no blending) into dst at (x, y); clips."""
    box = clip_box(dst, src, x, y)
    if box is not None:
        x0, y0, x1, y1 = box
        dst[y0:y1, x0:x1] = src[y0 - y:y1 - y, x0 - x:x1 - x]
    return dst


def fit(img, w, h):
    """Places img bottom-centred on a w x h canvas (cropping what overflows)."""
    out = new(w, h)
    ih, iw = img.shape[:2]
    paste_plain(out, img, (w - iw) // 2, h - ih)
    return out


# --- drawing primitives (used by the `draw` commands of sources) ----------------

def put(img, x, y, c):
    h, w = img.shape[:2]
    if 0 <= x < w and 0 <= y < h:
        if c[3] == 255 or c[3] == 0:
            img[y, x] = c
        else:
            paste(img, np.array([[c]], dtype=np.uint8), x, y)


def draw_rect(img, x, y, w, h, c):
    for yy in range(y, y + h):
        for xx in range(x, x + w):
            put(img, xx, yy, c)


def line_points(x0, y0, x1, y1):
    """The pixels of a Bresenham line from (x0, y0) to (x1, y1), both ends
    included, in order from the first."""
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx = 1 if x0 < x1 else -1
    sy = 1 if y0 < y1 else -1
    err = dx + dy
    while True:
        yield x0, y0
        if x0 == x1 and y0 == y1:
            break
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


def draw_line(img, x0, y0, x1, y1, c):
    for x, y in line_points(x0, y0, x1, y1):
        put(img, x, y, c)


def draw_ellipse(img, cx, cy, rx, ry, c, inner=None):
    """Filled ellipse centred at (cx, cy) (half pixels allowed); with `inner`
    = (irx, iry) only the ring between the two is filled."""
    rx, ry = max(rx, 0.01), max(ry, 0.01)
    for y in range(int(math.floor(cy - ry)) - 1, int(math.ceil(cy + ry)) + 2):
        for x in range(int(math.floor(cx - rx)) - 1, int(math.ceil(cx + rx)) + 2):
            px, py = x + 0.5, y + 0.5
            d = ((px - cx) / rx) ** 2 + ((py - cy) / ry) ** 2
            if d > 1.0:
                continue
            if inner is not None:
                irx, iry = max(inner[0], 0.01), max(inner[1], 0.01)
                if ((px - cx) / irx) ** 2 + ((py - cy) / iry) ** 2 <= 1.0:
                    continue
            put(img, x, y, c)
