#!/usr/bin/python3
"""Checks every data/tilesets/*.tsx: the real Tiled opens and re-saves it
without a change, its image exists with the size the tsx states, every
tile has a "kind", and solid tiles (ground, pipe) carry a collision shape
while the others carry none.

Usage: check_tilesets.py [TILESET_DIR]   (exit 0 when all pass)
"""
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import syspython  # noqa: E402
syspython.require('PIL')

from PIL import Image  # noqa: E402

DEFAULT_DIR = os.path.normpath(os.path.join(HERE, '..', '..', '..', 'data', 'tilesets'))
KINDS = {'ground', 'deco', 'pipe', 'water', 'trap'}


def check_content(path):
    errors = []
    root = ET.parse(path).getroot()
    if root.tag != 'tileset':
        return ['not a tileset']
    tw, th = int(root.get('tilewidth')), int(root.get('tileheight'))
    count, cols = int(root.get('tilecount')), int(root.get('columns'))
    if (tw, th) != (16, 16):
        errors.append('tiles are %dx%d, not 16x16' % (tw, th))
    img = root.find('image')
    src = os.path.join(os.path.dirname(path), img.get('source'))
    if not os.path.exists(src):
        errors.append('image %s is missing' % img.get('source'))
    else:
        w, h = Image.open(src).size
        if (w, h) != (int(img.get('width')), int(img.get('height'))):
            errors.append('image is %dx%d, tsx says %sx%s' % (w, h, img.get('width'), img.get('height')))
        if w != cols * tw or h < ((count + cols - 1) // cols) * th:
            errors.append('image %dx%d does not hold %d tiles in %d columns' % (w, h, count, cols))
    seen = set()
    for tile in root.findall('tile'):
        tid = int(tile.get('id'))
        seen.add(tid)
        props = {p.get('name'): p.get('value') for p in tile.findall('properties/property')}
        kind = props.get('kind')
        if kind not in KINDS:
            errors.append('tile %d: kind %r is not one of %s' % (tid, kind, sorted(KINDS)))
            continue
        objs = tile.findall('objectgroup/object')
        if kind in ('ground', 'pipe') and not objs:
            errors.append('tile %d (%s): solid but has no collision shape' % (tid, props.get('name')))
        if kind in ('deco', 'water', 'trap') and objs:
            errors.append('tile %d (%s): %s tile must not collide' % (tid, props.get('name'), kind))
        for o in objs:
            x, y = float(o.get('x', 0)), float(o.get('y', 0))
            w, h = float(o.get('width', 0)), float(o.get('height', 0))
            if w <= 0 or h <= 0 or x < 0 or y < 0 or x + w > tw or y + h > th:
                errors.append('tile %d: collision rectangle %s,%s %sx%s is outside the tile' % (tid, x, y, w, h))
    missing = sorted(set(range(count)) - seen)
    if missing:
        errors.append('tiles without properties: %s' % missing)
    return errors


def check_tiled(path):
    """Re-saves the tileset with Tiled next to a copy of its image."""
    with tempfile.TemporaryDirectory(prefix='leap_tsx_') as tmp:
        root = ET.parse(path).getroot()
        img = root.find('image').get('source')
        shutil.copy(path, os.path.join(tmp, 'in.tsx'))
        src_img = os.path.join(os.path.dirname(path), img)
        if os.path.exists(src_img):
            shutil.copy(src_img, os.path.join(tmp, img))
        env = dict(os.environ, QT_QPA_PLATFORM='offscreen')
        r = subprocess.run(['tiled', '--export-tileset', 'tsx', 'in.tsx', 'out.tsx'], cwd=tmp, env=env,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=60)
        if r.returncode != 0:
            return ['tiled exited with %d: %s' % (r.returncode, r.stderr.strip().splitlines()[-1:] or '')]
        with open(os.path.join(tmp, 'in.tsx'), 'rb') as a, open(os.path.join(tmp, 'out.tsx'), 'rb') as b:
            if a.read() != b.read():
                return ['Tiled re-saved it differently (run tiled --export-tileset on it and diff)']
    return []


def main(argv):
    folder = argv[0] if argv else DEFAULT_DIR
    files = sorted(f for f in os.listdir(folder) if f.endswith('.tsx'))
    if not files:
        print('no .tsx files in %s' % folder)
        return 1
    failed = 0
    for f in files:
        path = os.path.join(folder, f)
        errors = check_content(path) + check_tiled(path)
        if errors:
            failed += 1
            for e in errors:
                print('%s: %s' % (path, e))
        else:
            print('%s: ok' % path)
    print('%d passed, %d failed' % (len(files) - failed, failed))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
