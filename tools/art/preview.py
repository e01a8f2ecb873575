#!/usr/bin/python3
"""Draws the frames of some sprite sources, enlarged, for checking an edit
without rebuilding every sheet:

    preview.py OUT.png SOURCE.txt [SOURCE.txt ...] [--scale N]   (default 6)
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import syspython  # noqa: E402
syspython.require('numpy', 'PIL')

import numpy as np  # noqa: E402
from PIL import Image, ImageDraw, ImageFont  # noqa: E402

import pixart  # noqa: E402


def main(argv):
    k = 6
    if '--scale' in argv:
        i = argv.index('--scale')
        k = int(argv[i + 1])
        argv = argv[:i] + argv[i + 2:]
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    out = argv[0]
    try:
        ramps = pixart.Ramps.load(os.path.join(HERE, 'src', 'palette.txt'))
        sprites = []
        for p in argv[1:]:
            sprites += pixart.build_source(pixart.parse_source(p, ramps), ramps)
    except pixart.SourceError as e:
        print('preview: %s' % e, file=sys.stderr)
        return 1
    gap, label = 6, 12
    width = min(1600, sum(s.w * k + gap for s in sprites) + gap)
    rows, x, y, row_h = [], gap, gap, 0
    for s in sprites:
        if x + s.w * k > width and x > gap:
            x, y, row_h = gap, y + row_h + gap, 0
        rows.append((s, x, y))
        x += max(s.w * k, 6 * len(s.name)) + gap
        row_h = max(row_h, s.h * k + label)
    page = np.zeros((y + row_h + gap, width, 3), dtype=np.uint8)
    page[:] = (70, 66, 84)
    for s, x, y in rows:
        big = pixart.scale(s.img, k).astype(np.int32)
        yy, xx = np.mgrid[0:big.shape[0], 0:big.shape[1]]
        bg = np.where((((xx // k) + (yy // k)) % 2)[:, :, None] == 0, 96, 84)
        a = big[:, :, 3:4]
        w = min(big.shape[1], width - x)
        comp = (big[:, :, :3] * a + bg * (255 - a)) // 255
        page[y:y + big.shape[0], x:x + w] = comp[:, :w].astype(np.uint8)
    im = Image.fromarray(page, 'RGB')
    d = ImageDraw.Draw(im)
    for s, x, y in rows:
        d.text((x, y + s.h * k), s.name, fill=(240, 240, 240), font=ImageFont.load_default())
    im.save(out)
    print('wrote %s (%d frames)' % (out, len(sprites)))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
