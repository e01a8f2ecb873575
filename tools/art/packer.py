"""Packs sprites into one sheet png and writes its .atlas text.

Atlas format (read by the game):
    # leapling atlas 1
    ppu 16
    frame <name> <x> <y> <w> <h> <pivotX> <pivotY>
x, y, w, h in png pixels, y down from the top; the pivot is a fraction of the
frame measured from its left and bottom edges.
"""
import os
import re

import numpy as np
from PIL import Image

MAX_SIDE = 1024
PAD = 1


def natural_key(name):
    """walk_2 before walk_10."""
    return [int(t) if t.isdigit() else t for t in re.split(r'(\d+)', name)]


def shelf_pack(sizes, width, pad=PAD):
    """Shelf packing in the given order. sizes: [(w, h)]. Returns positions
    and the used (width, height)."""
    x = y = pad
    shelf = 0
    used_w = 0
    pos = []
    for w, h in sizes:
        if w + 2 * pad > width:
            return None, None
        if x + w + pad > width:
            y += shelf + pad
            x, shelf = pad, 0
        pos.append((x, y))
        x += w + pad
        shelf = max(shelf, h)
        used_w = max(used_w, x)
    return pos, (used_w, y + shelf + pad)


def pack(sprites, pad=PAD):
    """Places sprites tallest first (then widest, then by name), so the layout
    depends only on the sprites. Tries sheet widths from narrow to wide and
    keeps the first whose height does not exceed its width."""
    order = sorted(sprites, key=lambda s: (-s.h, -s.w, natural_key(s.name)))
    sizes = [(s.w, s.h) for s in order]
    best = None
    for width in (64, 128, 256, 512, 768, 1024):
        pos, used = shelf_pack(sizes, width, pad)
        if pos is None:
            continue
        best = (pos, used)
        if used[1] <= width:
            break
    if best is None or best[1][0] > MAX_SIDE or best[1][1] > MAX_SIDE:
        raise ValueError('sprites do not fit a %dx%d sheet' % (MAX_SIDE, MAX_SIDE))
    pos, used = best
    return [(s, x, y) for s, (x, y) in zip(order, pos)], used


def fmt(v):
    s = ('%.4f' % v).rstrip('0').rstrip('.')
    return '0' if s in ('', '-0') else s


def save_png(img, path):
    """RGBA png without metadata, so a rebuild is byte-identical."""
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    Image.fromarray(img, 'RGBA').save(path, format='PNG', optimize=False, compress_level=9)


def write_sheet(name, sprites, out_dir, ppu=16):
    """Writes <out_dir>/<name>.png and <name>.atlas; returns the two paths."""
    placed, (w, h) = pack(sprites)
    sheet = np.zeros((h, w, 4), dtype=np.uint8)
    for s, x, y in placed:
        sheet[y:y + s.h, x:x + s.w] = s.img
    png = os.path.join(out_dir, name + '.png')
    atlas = os.path.join(out_dir, name + '.atlas')
    save_png(sheet, png)
    lines = ['# leapling atlas 1', 'ppu %d' % ppu]
    for s, x, y in sorted(placed, key=lambda p: natural_key(p[0].name)):
        lines.append('frame %s %d %d %d %d %s %s' % (s.name, x, y, s.w, s.h, fmt(s.pivot[0]), fmt(s.pivot[1])))
    with open(atlas, 'w', encoding='utf-8', newline='\n') as f:
        f.write('\n'.join(lines) + '\n')
    return png, atlas
