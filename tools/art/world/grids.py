"""Reads the text pixel grids in tools/art/world/icons/*.txt.

Format (one file may hold many pictures):
    # comment
    @palette
    o #1c1326          one character, a colour (#rrggbb or #rrggbbaa)
    @pic icon_coin      starts a picture; its rows follow, one character per pixel
    ..oooo..
    .......            '.' (or a space) is transparent

All pictures of a file share the file's palette; a later @palette line
adds or replaces characters.
"""
import os

import numpy as np

from common import OUTLINE


def parse_color(text):
    h = text.lstrip('#')
    r, g, b = int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16)
    a = int(h[6:8], 16) if len(h) >= 8 else 255
    return (r, g, b, a)


def load_grid_file(path):
    pics = {}
    palette = {'.': (0, 0, 0, 0), ' ': (0, 0, 0, 0), 'o': OUTLINE}
    mode = None
    name = None
    rows = []

    def finish():
        if name is not None:
            if not rows:
                raise ValueError('%s: picture %s has no rows' % (path, name))
            w = max(len(r) for r in rows)
            img = np.zeros((len(rows), w, 4), dtype=np.uint8)
            for y, row in enumerate(rows):
                for x, ch in enumerate(row):
                    if ch not in palette:
                        raise ValueError('%s: picture %s uses unknown colour %r' % (path, name, ch))
                    img[y, x] = palette[ch]
            if name in pics:
                raise ValueError('%s: picture %s defined twice' % (path, name))
            pics[name] = img

    with open(path, encoding='utf-8') as f:
        for lineno, raw in enumerate(f, 1):
            line = raw.rstrip('\n')
            if line.startswith('#') or (not line.strip() and mode != 'pic'):
                continue
            if line.startswith('@palette'):
                finish()
                name, rows, mode = None, [], 'palette'
                continue
            if line.startswith('@pic'):
                finish()
                parts = line.split()
                if len(parts) != 2:
                    raise ValueError('%s:%d: expected "@pic NAME"' % (path, lineno))
                name, rows, mode = parts[1], [], 'pic'
                continue
            if mode == 'palette':
                parts = line.split()
                if len(parts) != 2 or len(parts[0]) != 1:
                    raise ValueError('%s:%d: expected "C #rrggbb"' % (path, lineno))
                palette[parts[0]] = parse_color(parts[1])
            elif mode == 'pic':
                if not line.strip():
                    continue
                rows.append(line.rstrip())
            else:
                raise ValueError('%s:%d: text outside @palette/@pic' % (path, lineno))
    finish()
    return pics


def load_dir(folder):
    pics = {}
    for fn in sorted(os.listdir(folder)):
        if fn.endswith('.txt'):
            for k, v in load_grid_file(os.path.join(folder, fn)).items():
                if k in pics:
                    raise ValueError('%s: picture %s already defined in another file' % (fn, k))
                pics[k] = v
    return pics
