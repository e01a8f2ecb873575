#!/usr/bin/python3
"""The application icon for the desktop (the launcher, the window list): the
hero's standing frame from data/sprites/hero.png on a rounded sky-blue tile with
a ground strip, drawn at 16 x 16 pixel art and scaled up by whole steps, written
as data/icons/leapling-SIZE.png for the sizes desktops ask for.

    app_icon.py            write into data/icons/
    app_icon.py --check    rebuild into a temp dir and compare with data/icons/

Run after build_chars.py, which makes hero.png."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import syspython  # noqa: E402
syspython.require('PIL')

import filecmp  # noqa: E402
import tempfile  # noqa: E402

from PIL import Image  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
SIZES = (16, 32, 48, 64, 128, 256)
SKY = (78, 168, 236, 255)      # the menu's sky
GROUND = (92, 60, 36, 255)
GRASS = (96, 176, 64, 255)
EDGE = (40, 28, 20, 255)


def frame(name):
    """One frame of the hero sheet, cut by its atlas line."""
    with open(os.path.join(ROOT, 'data', 'sprites', 'hero.atlas'), encoding='utf-8') as f:
        for line in f:
            t = line.split()
            if len(t) >= 6 and t[0] == 'frame' and t[1] == name:
                x, y, w, h = (int(v) for v in t[2:6])
                sheet = Image.open(os.path.join(ROOT, 'data', 'sprites', 'hero.png')).convert('RGBA')
                return sheet.crop((x, y, x + w, y + h))
    raise SystemExit('app_icon: no frame %s in data/sprites/hero.atlas' % name)


def base(hero):
    """A 32 x 32 tile: rounded corners, sky, a ground strip and the hero on it."""
    n = 32
    img = Image.new('RGBA', (n, n), (0, 0, 0, 0))
    px = img.load()
    for y in range(n):
        for x in range(n):
            # Rounded by cutting three pixels off each corner's diagonal.
            cx = min(x, n - 1 - x)
            cy = min(y, n - 1 - y)
            if cx + cy < 3:
                continue
            edge = cx == 0 or cy == 0 or cx + cy == 3
            if edge:
                px[x, y] = EDGE
            elif y >= 26:
                px[x, y] = GRASS if y == 26 else GROUND
            else:
                px[x, y] = SKY
    img.alpha_composite(hero, ((n - hero.width) // 2, 26 - hero.height + 1))
    return img


def build(out):
    os.makedirs(out, exist_ok=True)
    tile = base(frame('idle_0'))
    for size in SIZES:
        # Nearest sampling keeps the pixel art sharp at every size.
        img = tile.resize((size, size), Image.NEAREST)
        img.save(os.path.join(out, 'leapling-%d.png' % size), optimize=False)


def main():
    target = os.path.join(ROOT, 'data', 'icons')
    if '--check' in sys.argv:
        with tempfile.TemporaryDirectory() as tmp:
            build(tmp)
            bad = [n for n in sorted(os.listdir(tmp))
                   if not os.path.exists(os.path.join(target, n))
                   or not filecmp.cmp(os.path.join(tmp, n), os.path.join(target, n), shallow=False)]
            if bad:
                raise SystemExit('app_icon: data/icons differs from a rebuild: ' + ', '.join(bad))
        print('app icon: rebuild matches data/icons/')
        return
    build(target)
    print('app icon: data/icons/ written')


if __name__ == '__main__':
    main()
