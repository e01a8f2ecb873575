"""Packs named frames into one sheet and writes the leapling atlas text."""
from common import new, copy_into, save_png, write_text


class Frame:
    def __init__(self, name, img, pivot=(0.5, 0.5), border=None):
        self.name = name
        self.img = img
        self.pivot = pivot
        self.border = border  # (left, right, top, bottom) for 9-slice panels
        self.x = self.y = 0

    @property
    def w(self):
        return self.img.shape[1]

    @property
    def h(self):
        return self.img.shape[0]


def pack(frames, max_width=512, pad=1):
    """Shelf packing: tallest first, then by name, so the layout never depends
    on the order frames were made in. Returns (width, height)."""
    order = sorted(frames, key=lambda f: (-f.h, -f.w, f.name))
    x = y = pad
    shelf_h = 0
    used_w = 0
    for f in order:
        if f.w + 2 * pad > max_width:
            raise ValueError('frame %s is wider than the sheet' % f.name)
        if x + f.w + pad > max_width:
            y += shelf_h + pad
            x = pad
            shelf_h = 0
        f.x, f.y = x, y
        x += f.w + pad
        shelf_h = max(shelf_h, f.h)
        used_w = max(used_w, x)
    height = y + shelf_h + pad
    width = used_w
    if width > 1024 or height > 1024:
        raise ValueError('sheet is %dx%d, over 1024' % (width, height))
    return width, height


def fmt(v):
    s = ('%.4f' % v).rstrip('0').rstrip('.')
    return s if s not in ('', '-0') else '0'


def write_sheet(frames, png_path, atlas_path, ppu=16, max_width=512):
    names = [f.name for f in frames]
    if len(set(names)) != len(names):
        dup = sorted({n for n in names if names.count(n) > 1})
        raise ValueError('duplicate frame names: %s' % ', '.join(dup))
    w, h = pack(frames, max_width)
    sheet = new(w, h)
    for f in frames:
        copy_into(sheet, f.img, f.x, f.y)
    save_png(sheet, png_path)
    lines = ['# leapling atlas 1', 'ppu %d' % ppu]
    for f in sorted(frames, key=lambda f: f.name):
        lines.append('frame %s %d %d %d %d %s %s' % (f.name, f.x, f.y, f.w, f.h, fmt(f.pivot[0]), fmt(f.pivot[1])))
        if f.border:
            lines.append('border %s %d %d %d %d' % ((f.name,) + tuple(f.border)))
    write_text(atlas_path, '\n'.join(lines) + '\n')
    return sheet


def write_single(img, png_path, atlas_path, ppu=16, pivot=(0.5, 0.5)):
    save_png(img, png_path)
    h, w = img.shape[:2]
    text = '# leapling atlas 1\nppu %d\nframe main 0 0 %d %d %s %s\n' % (ppu, w, h, fmt(pivot[0]), fmt(pivot[1]))
    write_text(atlas_path, text)
