#!/usr/bin/python3
"""Contact sheet: every frame of one or more sprite atlases, enlarged, with its
name, so the whole set can be checked at a glance.

    contact_sheet.py OUT.png data/sprites/hero.atlas data/sprites/enemies.atlas ...
    contact_sheet.py OUT.png --all data/sprites      (every atlas of a folder)

Works on any atlas of the game (characters, world art, UI). Frames are drawn at
3x, or smaller where a frame would not fit the page (wide backgrounds), on a
checkerboard so transparency shows; a small red mark shows the pivot.
"""
import os
import sys

try:
    import numpy as np
    from PIL import Image, ImageDraw, ImageFont
except ImportError:
    # A private python earlier on PATH may lack Debian's numpy and PIL.
    deb = '/usr/bin/python3'
    if __name__ == '__main__' and os.path.exists(deb) and os.path.realpath(sys.executable) != os.path.realpath(deb):
        os.execv(deb, [deb] + sys.argv)
    raise

PAGE_W = 1400
MARGIN = 10
GAP = 8
LABEL_H = 12
TITLE_H = 18
BG = (38, 34, 50, 255)
CHECK = ((74, 70, 88, 255), (60, 56, 74, 255))
TEXT = (236, 232, 244, 255)
TITLE = (255, 214, 110, 255)
PIVOT = (255, 60, 60, 255)


class AtlasError(Exception):
    pass


class Frame:
    def __init__(self, name, x, y, w, h, px, py):
        self.name, self.x, self.y, self.w, self.h, self.px, self.py = name, x, y, w, h, px, py


def read_atlas(path):
    """Parses an atlas file. Returns (ppu, [Frame], png path). Raises
    AtlasError naming the file and line on any fault."""
    frames = []
    ppu = None
    names = set()
    try:
        with open(path, encoding='utf-8') as f:
            lines = f.read().splitlines()
    except OSError as e:
        raise AtlasError('%s: cannot read: %s' % (path, e.strerror))
    if not lines or lines[0].strip() != '# leapling atlas 1':
        raise AtlasError('%s:1: first line must be "# leapling atlas 1"' % path)
    for n, raw in enumerate(lines[1:], 2):
        t = raw.split()
        if not t or t[0].startswith('#'):
            continue
        try:
            if t[0] == 'ppu' and len(t) == 2:
                ppu = int(t[1])
            elif t[0] == 'frame' and len(t) == 8:
                fr = Frame(t[1], int(t[2]), int(t[3]), int(t[4]), int(t[5]), float(t[6]), float(t[7]))
                if fr.name in names:
                    raise AtlasError('%s:%d: frame %s appears twice' % (path, n, fr.name))
                if fr.w <= 0 or fr.h <= 0 or fr.x < 0 or fr.y < 0:
                    raise AtlasError('%s:%d: frame %s has a bad rectangle' % (path, n, fr.name))
                names.add(fr.name)
                frames.append(fr)
            elif t[0] == 'border' and len(t) == 6:
                if t[1] not in names:
                    raise AtlasError('%s:%d: border for unknown frame %s' % (path, n, t[1]))
                [int(v) for v in t[2:]]
            else:
                raise AtlasError('%s:%d: cannot read line %r' % (path, n, raw))
        except ValueError:
            raise AtlasError('%s:%d: bad number in %r' % (path, n, raw))
    if ppu is None:
        raise AtlasError('%s: no "ppu" line' % path)
    png = os.path.splitext(path)[0] + '.png'
    return ppu, frames, png


def load_frames(atlas_path):
    ppu, frames, png = read_atlas(atlas_path)
    try:
        with Image.open(png) as im:
            sheet = np.array(im.convert('RGBA'), dtype=np.uint8)
    except OSError as e:
        raise AtlasError('%s: cannot read the sheet image: %s' % (png, e))
    out = []
    for fr in frames:
        if fr.x + fr.w > sheet.shape[1] or fr.y + fr.h > sheet.shape[0]:
            raise AtlasError('%s: frame %s lies outside the %dx%d sheet' % (atlas_path, fr.name,
                                                                           sheet.shape[1], sheet.shape[0]))
        out.append((fr, sheet[fr.y:fr.y + fr.h, fr.x:fr.x + fr.w]))
    return out


def checker(w, h, cell):
    yy, xx = np.mgrid[0:h, 0:w]
    odd = ((xx // cell + yy // cell) % 2).astype(bool)
    img = np.zeros((h, w, 4), dtype=np.uint8)
    img[~odd] = CHECK[0]
    img[odd] = CHECK[1]
    return img


def make_contact_sheet(atlas_paths, out_png, scale=3):
    font = ImageFont.load_default()
    sections = []
    for p in atlas_paths:
        sections.append((os.path.splitext(os.path.basename(p))[0], load_frames(p)))
    # lay out first, then draw on a page of the right height
    placed = []
    y = MARGIN
    for title, frames in sections:
        placed.append(('title', title, MARGIN, y))
        y += TITLE_H
        x, row_h = MARGIN, 0
        for fr, img in frames:
            k = scale
            while k > 1 and fr.w * k > PAGE_W - 2 * MARGIN:
                k -= 1
            if fr.w * k > PAGE_W - 2 * MARGIN:
                k = 1
            label_w = int(font.getlength(fr.name)) if hasattr(font, 'getlength') else 6 * len(fr.name)
            cell_w = max(fr.w * k, label_w)
            cell_h = fr.h * k + LABEL_H
            if x + cell_w > PAGE_W - MARGIN and x > MARGIN:
                x, y = MARGIN, y + row_h + GAP
                row_h = 0
            placed.append(('frame', (fr, img, k, cell_w), x, y))
            x += cell_w + GAP
            row_h = max(row_h, cell_h)
        y += row_h + GAP * 2
    page = np.zeros((y + MARGIN, PAGE_W, 4), dtype=np.uint8)
    page[:] = BG
    labels = []
    for kind, what, x, yy in placed:
        if kind == 'title':
            labels.append((x, yy + 2, what, TITLE))
            continue
        fr, img, k, cell_w = what
        big = np.repeat(np.repeat(img, k, axis=0), k, axis=1)
        ox = x + (cell_w - fr.w * k) // 2
        bg = checker(fr.w * k, fr.h * k, max(k * 2, 4))
        a = big[:, :, 3:4].astype(np.int32)
        comp = (big[:, :, :3].astype(np.int32) * a + bg[:, :, :3].astype(np.int32) * (255 - a)) // 255
        page[yy:yy + fr.h * k, ox:ox + fr.w * k, :3] = comp.astype(np.uint8)
        page[yy:yy + fr.h * k, ox:ox + fr.w * k, 3] = 255
        px = ox + int(round(fr.px * fr.w * k))
        py = yy + fr.h * k - int(round(fr.py * fr.h * k))
        for dx, dy in ((0, 0), (-1, 0), (1, 0), (0, -1), (0, 1)):
            qx, qy = min(max(px + dx, 0), PAGE_W - 1), min(max(py + dy, 0), page.shape[0] - 1)
            page[qy, qx] = PIVOT
        labels.append((x, yy + fr.h * k + 1, fr.name, TEXT))
    im = Image.fromarray(page, 'RGBA')
    d = ImageDraw.Draw(im)
    for x, yy, text, col in labels:
        d.text((x, yy), text, fill=col, font=font)
    os.makedirs(os.path.dirname(os.path.abspath(out_png)), exist_ok=True)
    im.convert('RGB').save(out_png, format='PNG', optimize=False, compress_level=9)
    return out_png


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    out = argv[0]
    paths = []
    args = argv[1:]
    i = 0
    while i < len(args):
        if args[i] == '--all' and i + 1 < len(args):
            d = args[i + 1]
            paths += [os.path.join(d, f) for f in sorted(os.listdir(d)) if f.endswith('.atlas')]
            i += 2
        else:
            paths.append(args[i])
            i += 1
    if not paths:
        print('no atlas files given', file=sys.stderr)
        return 2
    try:
        make_contact_sheet(paths, out)
    except AtlasError as e:
        print('contact sheet: %s' % e, file=sys.stderr)
        return 1
    print('wrote %s (%d atlases)' % (out, len(paths)))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
