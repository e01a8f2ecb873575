"""Small pixel-art toolkit for Leapling's character and object sprites.

Images are numpy arrays of shape (h, w, 4), dtype uint8, RGBA. Sprites are
described in text files (see tools/art/src/README.md for the format): character
grids with a palette legend, parts composited into frames, and frames derived
from others by mirroring, shifting, recolouring and the like. Everything here is
deterministic, so the same sources always give the same pixels.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from imageops import (  # noqa: F401  (re-exported for tools and tests)
    CLEAR, crop, draw_ellipse, draw_line, draw_rect, fit, flip_x, flip_y, new, outline, paste, paste_plain,
    put, recolour, rotate90, scale, set_alpha, shade, shift, squash_x, squash_y, tint,
)


class SourceError(Exception):
    """Bad sprite source: the message names the file and line."""

    def __init__(self, path, line, msg):
        where = '%s:%d' % (path, line) if line else str(path)
        super().__init__('%s: %s' % (where, msg))
        self.path, self.line, self.msg = path, line, msg


# --- colours ------------------------------------------------------------------

HEX_RE = re.compile(r'^#([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$')


def parse_hex(text):
    if not HEX_RE.match(text):
        raise ValueError('not a colour: %r (want #rrggbb or #rrggbbaa)' % text)
    h = text[1:]
    a = int(h[6:8], 16) if len(h) == 8 else 255
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), a)


class Ramps:
    """Named colour ramps shared by every sprite (dark to light), read from a
    text file of lines `name #c0 #c1 ...`. `name.i` picks one shade, a bare
    `name` the first one, `name.i@aa` gives it alpha aa (hex)."""

    def __init__(self):
        self.ramps = {}
        self._index = None

    @classmethod
    def load(cls, path):
        r = cls()
        with open(path, encoding='utf-8') as f:
            for n, raw in enumerate(f, 1):
                line = raw.strip()
                if not line or line.startswith('#'):
                    continue  # a ramp line starts with its name, so '#' here is a comment
                toks = line.split()
                if len(toks) < 2:
                    raise SourceError(path, n, 'ramp %s has no colours' % toks[0])
                try:
                    r.ramps[toks[0]] = [parse_hex(t) for t in toks[1:]]
                except ValueError as e:
                    raise SourceError(path, n, str(e))
        return r

    def neighbour(self, c, step):
        """The shade `step` places lighter (+) or darker (-) than colour c in
        its ramp, or None when c is in no ramp or the ramp ends there."""
        if self._index is None:
            self._index = {}
            for name in sorted(self.ramps):
                for i, col in enumerate(self.ramps[name]):
                    self._index.setdefault(col[:3], (name, i))
        hit = self._index.get(tuple(int(v) for v in c[:3]))
        if hit is None:
            return None
        ramp = self.ramps[hit[0]]
        j = hit[1] + step
        if 0 <= j < len(ramp):
            return ramp[j][:3] + (int(c[3]),)
        return None

    def colour(self, spec):
        """Resolves '#rrggbb[aa]', 'ramp', 'ramp.i' or any of them with '@aa'."""
        alpha = None
        if '@' in spec:
            spec, a = spec.split('@', 1)
            try:
                alpha = int(a, 16)
            except ValueError:
                raise ValueError('bad alpha %r' % a)
            if not 0 <= alpha <= 255:
                raise ValueError('alpha %r out of range' % a)
        if spec == 'clear':
            c = CLEAR
        elif spec.startswith('#'):
            c = parse_hex(spec)
        else:
            name, _, idx = spec.partition('.')
            if name not in self.ramps:
                raise ValueError('unknown colour ramp %r' % name)
            ramp = self.ramps[name]
            i = 0
            if idx:
                if not idx.isdigit() or int(idx) >= len(ramp):
                    raise ValueError('ramp %s has no shade %r (0..%d)' % (name, idx, len(ramp) - 1))
                i = int(idx)
            c = ramp[i]
        if alpha is not None:
            c = (c[0], c[1], c[2], alpha)
        return c


# --- sprite sources -------------------------------------------------------------

OPS = {  # derived-frame operations and their argument counts
    'flipx': 0, 'flipy': 0, 'rot90': 0, 'rot180': 0, 'rot270': 0,
    'shift': 2, 'swap': 1, 'squashx': 1, 'squashy': 1, 'outline': 0,
    'alpha': 1, 'tint': 2, 'scale': 1, 'crop': 4, 'fit': 2, 'shade': 0,
}

TRANSPARENT = '.'


class Item:
    """One `part` or `frame` of a source file."""

    def __init__(self, kind, name, line):
        self.kind = kind          # 'part' or 'frame'
        self.name = name
        self.line = line
        self.rows = []            # grid rows
        self.grid_line = 0
        self.commands = []        # (line, tokens) in order
        self.derive = None        # (line, source name, [op tokens]) for `frame a = b ops`
        self.size = None
        self.pivot = None
        self.outline = None       # None: the file's setting
        self.at = None            # grid top-left in the canvas
        self.align = None         # None: the file's setting
        self.mirror = None        # None, 'even' or 'odd'
        self.shade = False        # top-left lighting before the outline


class Source:
    """A parsed sprite source file."""

    def __init__(self, path):
        self.path = path
        self.sheet = None
        self.size = None
        self.pivot = (0.5, 0.0)
        self.outline = False
        self.align = 'bottom'
        self.palette = {TRANSPARENT: CLEAR}
        self.swaps = {}           # name -> {char: colour}
        self.items = []           # parts and frames, in file order
        self.variants = []        # (line, prefix, swap name)

    def item(self, name):
        for it in self.items:
            if it.name == name:
                return it
        return None


def _floats(path, n, toks, count, what):
    if len(toks) != count:
        raise SourceError(path, n, '%s wants %d numbers' % (what, count))
    try:
        return tuple(float(t) for t in toks)
    except ValueError:
        raise SourceError(path, n, '%s wants numbers, got %s' % (what, ' '.join(toks)))


def _ints(path, n, toks, count, what):
    vals = _floats(path, n, toks, count, what)
    if any(v != int(v) for v in vals):
        raise SourceError(path, n, '%s wants whole numbers' % what)
    return tuple(int(v) for v in vals)


def parse_source(path, ramps, text=None):
    """Reads one sprite source. Raises SourceError naming the line on any fault."""
    if text is None:
        with open(path, encoding='utf-8') as f:
            text = f.read()
    src = Source(path)
    block = None       # ('palette'|'swap', name) or an Item
    block_line = 0
    for n, raw in enumerate(text.splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith('#'):
            continue
        toks = line.split()
        if line == 'end':
            if block is None:
                raise SourceError(path, n, "'end' without an open block")
            block = None
            continue
        if isinstance(block, tuple):
            # palette or swap legend: `<char> <colour>`
            if len(toks) != 2 or len(toks[0]) != 1:
                raise SourceError(path, n, 'legend lines are "<one character> <colour>"')
            ch = toks[0]
            if ch == TRANSPARENT:
                raise SourceError(path, n, "'.' is always transparent")
            if ch == '#':
                raise SourceError(path, n, "'#' starts a comment and cannot be a palette character")
            try:
                col = ramps.colour(toks[1])
            except ValueError as e:
                raise SourceError(path, n, str(e))
            if block[0] == 'palette':
                src.palette[ch] = col
            else:
                src.swaps[block[1]][ch] = col
            continue
        if isinstance(block, Item):
            if ' ' not in line:
                # grid rows never hold spaces; command lines always do
                if not block.rows:
                    block.grid_line = n
                block.rows.append((n, line))
                continue
            _item_command(src, block, n, toks)
            continue
        # top level
        key = toks[0]
        if key == 'sheet':
            if len(toks) != 2:
                raise SourceError(path, n, 'sheet wants one name')
            src.sheet = toks[1]
        elif key == 'size':
            src.size = _ints(path, n, toks[1:], 2, 'size')
        elif key == 'pivot':
            src.pivot = _floats(path, n, toks[1:], 2, 'pivot')
        elif key == 'outline':
            if len(toks) != 2 or toks[1] not in ('auto', 'none'):
                raise SourceError(path, n, 'outline is "auto" or "none"')
            src.outline = toks[1] == 'auto'
        elif key == 'align':
            if len(toks) != 2 or toks[1] not in ('bottom', 'center'):
                raise SourceError(path, n, 'align is "bottom" or "center"')
            src.align = toks[1]
        elif key == 'palette':
            block, block_line = ('palette', None), n
        elif key == 'swap':
            if len(toks) != 2:
                raise SourceError(path, n, 'swap wants one name')
            src.swaps.setdefault(toks[1], {})
            block, block_line = ('swap', toks[1]), n
        elif key == 'variant':
            if len(toks) != 3:
                raise SourceError(path, n, 'variant wants a prefix and a swap name')
            src.variants.append((n, toks[1], toks[2]))
        elif key in ('part', 'frame'):
            if len(toks) < 2:
                raise SourceError(path, n, '%s wants a name' % key)
            name = toks[1]
            if not re.match(r'^[A-Za-z0-9_]+$', name):
                raise SourceError(path, n, 'bad name %r (letters, digits, _)' % name)
            if src.item(name):
                raise SourceError(path, n, '%r is defined twice' % name)
            it = Item(key, name, n)
            src.items.append(it)
            if len(toks) >= 3 and toks[2] == '=':
                if len(toks) < 4:
                    raise SourceError(path, n, 'derived frame wants a source after "="')
                it.derive = (n, toks[3], _check_ops(path, n, toks[4:]))
            elif len(toks) == 2:
                block, block_line = it, n
            else:
                raise SourceError(path, n, 'expected "%s NAME" or "%s NAME = SOURCE ops..."' % (key, key))
        else:
            raise SourceError(path, n, 'unknown keyword %r' % key)
    if block is not None:
        raise SourceError(path, block_line, "the block opened here has no 'end'")
    if src.sheet is None:
        raise SourceError(path, 0, "no 'sheet' line")
    for ln, _, sw in src.variants:
        if sw not in src.swaps:
            raise SourceError(path, ln, 'unknown swap %r' % sw)
    return src


def _check_ops(path, n, toks):
    i = 0
    while i < len(toks):
        op = toks[i]
        if op not in OPS:
            raise SourceError(path, n, 'unknown operation %r' % op)
        if i + OPS[op] > len(toks) - 1 and OPS[op] > 0:
            raise SourceError(path, n, '%s wants %d argument(s)' % (op, OPS[op]))
        i += 1 + OPS[op]
    return toks


def _item_command(src, it, n, toks):
    path = src.path
    key = toks[0]
    if key == 'size':
        it.size = _ints(path, n, toks[1:], 2, 'size')
    elif key == 'pivot':
        it.pivot = _floats(path, n, toks[1:], 2, 'pivot')
    elif key == 'at':
        it.at = _ints(path, n, toks[1:], 2, 'at')
    elif key == 'outline':
        if len(toks) != 2 or toks[1] not in ('auto', 'none'):
            raise SourceError(path, n, 'outline is "auto" or "none"')
        it.outline = toks[1] == 'auto'
    elif key == 'align':
        if len(toks) != 2 or toks[1] not in ('bottom', 'center'):
            raise SourceError(path, n, 'align is "bottom" or "center"')
        it.align = toks[1]
    elif key == 'shade':
        if len(toks) != 2 or toks[1] not in ('on', 'off'):
            raise SourceError(path, n, 'shade is "on" or "off"')
        it.shade = toks[1] == 'on'
    elif key == 'mirror':
        if len(toks) != 2 or toks[1] not in ('even', 'odd'):
            raise SourceError(path, n, 'mirror is "even" (doubles the width) or "odd" (shares the last column)')
        it.mirror = toks[1]
    elif key in ('use', 'under'):
        if len(toks) < 4:
            raise SourceError(path, n, '%s wants NAME X Y [ops...]' % key)
        _ints(path, n, toks[2:4], 2, key)
        _check_ops(path, n, toks[4:])
        it.commands.append((n, toks))
    elif key in ('rect', 'line', 'ellipse', 'ring', 'px'):
        counts = {'rect': 5, 'line': 5, 'ellipse': 5, 'ring': 7, 'px': 3}
        if len(toks) != counts[key] + 1:
            raise SourceError(path, n, '%s wants %d values' % (key, counts[key]))
        _floats(path, n, toks[1:-1], counts[key] - 1, key)
        it.commands.append((n, toks))
    else:
        raise SourceError(path, n, 'unknown command %r in %s %s' % (key, it.kind, it.name))


class Built:
    def __init__(self, img, pivot, line):
        self.img = img
        self.pivot = pivot
        self.line = line


class Evaluator:
    """Turns a parsed Source into images, resolving parts, uses and derived
    frames on demand (with a check against reference loops)."""

    def __init__(self, src, ramps):
        self.src = src
        self.ramps = ramps
        self.done = {}
        self.busy = set()

    def err(self, line, msg):
        return SourceError(self.src.path, line, msg)

    def colour(self, line, spec):
        """A palette character, or any colour the ramps understand; either may
        carry '@aa' (hex alpha)."""
        base, at, a = spec.partition('@')
        if len(base) == 1 and base in self.src.palette:
            c = self.src.palette[base]
            if not at:
                return c
            try:
                alpha = int(a, 16)
            except ValueError:
                alpha = -1
            if not 0 <= alpha <= 255 or len(a) != 2:
                raise self.err(line, 'bad alpha %r (two hex digits)' % a)
            return (c[0], c[1], c[2], alpha)
        try:
            return self.ramps.colour(spec)
        except ValueError as e:
            raise self.err(line, str(e))

    def outline_colour(self):
        return self.src.palette.get('o', self.ramps.colour('outline'))

    def get(self, name, line):
        if name in self.done:
            return self.done[name]
        it = self.src.item(name)
        if it is None:
            raise self.err(line, 'no part or frame named %r' % name)
        if name in self.busy:
            raise self.err(line, '%r refers back to itself' % name)
        self.busy.add(name)
        b = self.build(it)
        self.busy.discard(name)
        self.done[name] = b
        return b

    def grid_image(self, it):
        rows = [r for _, r in it.rows]
        if it.mirror:
            rows = [r + (r[::-1] if it.mirror == 'even' else r[-2::-1]) for r in rows]
        w = len(rows[0])
        for (ln, r), full in zip(it.rows, rows):
            if len(full) != w:
                raise self.err(ln, 'grid row is %d wide, the first row is %d' % (len(full), w))
        img = new(w, len(rows))
        for y, ((ln, r), full) in enumerate(zip(it.rows, rows)):
            for x, ch in enumerate(full):
                if ch not in self.src.palette:
                    raise self.err(ln, 'character %r is not in the palette' % ch)
                img[y, x] = self.src.palette[ch]
        return img

    def build(self, it):
        if it.derive:
            ln, base, ops = it.derive
            b = self.get(base, ln)
            img = self.apply_ops(ln, b.img, ops)
            return Built(img, it.pivot or b.pivot, it.line)
        grid = self.grid_image(it) if it.rows else None
        if it.kind == 'part':
            size = it.size or (grid.shape[1::-1] if grid is not None else None)
        else:
            size = it.size or self.src.size or (grid.shape[1::-1] if grid is not None else None)
        if size is None:
            raise self.err(it.line, '%s %s has neither a grid nor a size' % (it.kind, it.name))
        w, h = size
        canvas = new(w, h)
        want_outline = it.outline if it.outline is not None else (self.src.outline and it.kind == 'frame')
        if grid is not None:
            gh, gw = grid.shape[:2]
            if it.at is not None:
                gx, gy = it.at
            elif (it.align or self.src.align) == 'center':
                gx, gy = (w - gw) // 2, (h - gh) // 2
            else:
                # bottom-centred, leaving the bottom row for the outline when there is room
                gx, gy = (w - gw) // 2, h - gh - (1 if want_outline and gh < h else 0)
            if gx < 0 or gy < 0 or gx + gw > w or gy + gh > h:
                raise self.err(it.grid_line, 'grid %dx%d does not fit the %dx%d canvas' % (gw, gh, w, h))
            paste(canvas, grid, gx, gy)
        for ln, toks in it.commands:
            self.command(canvas, ln, toks)
        if it.shade:
            canvas = self.shaded(canvas)
        if want_outline:
            canvas = outline(canvas, self.outline_colour())
        return Built(canvas, it.pivot or self.src.pivot, it.line)

    def shaded(self, img):
        keep = [self.outline_colour()] + [self.src.palette[c] for c in 'ew' if c in self.src.palette]
        return shade(img, self.ramps, keep)

    def command(self, canvas, ln, toks):
        key = toks[0]
        if key in ('use', 'under'):
            b = self.get(toks[1], ln)
            img = self.apply_ops(ln, b.img, toks[4:])
            x, y = int(toks[2]), int(toks[3])
            if key == 'use':
                paste(canvas, img, x, y)
            else:
                layer = new(canvas.shape[1], canvas.shape[0])
                paste(layer, img, x, y)
                paste(layer, canvas, 0, 0)
                canvas[:] = layer
            return
        c = self.colour(ln, toks[-1])
        v = [float(t) for t in toks[1:-1]]
        if key == 'rect':
            draw_rect(canvas, int(v[0]), int(v[1]), int(v[2]), int(v[3]), c)
        elif key == 'line':
            draw_line(canvas, int(v[0]), int(v[1]), int(v[2]), int(v[3]), c)
        elif key == 'ellipse':
            draw_ellipse(canvas, v[0], v[1], v[2], v[3], c)
        elif key == 'ring':
            draw_ellipse(canvas, v[0], v[1], v[2], v[3], c, inner=(v[4], v[5]))
        elif key == 'px':
            put(canvas, int(v[0]), int(v[1]), c)

    def apply_ops(self, ln, img, ops):
        i = 0
        while i < len(ops):
            op = ops[i]
            args = ops[i + 1:i + 1 + OPS[op]]
            i += 1 + OPS[op]
            try:
                if op == 'flipx':
                    img = flip_x(img)
                elif op == 'flipy':
                    img = flip_y(img)
                elif op in ('rot90', 'rot180', 'rot270'):
                    img = rotate90(img, int(op[3:]) // 90)
                elif op == 'shift':
                    img = shift(img, int(args[0]), int(args[1]))
                elif op == 'swap':
                    img = self.swap(ln, img, args[0])
                elif op == 'squashx':
                    img = squash_x(img, int(args[0]))
                elif op == 'squashy':
                    img = squash_y(img, int(args[0]))
                elif op == 'outline':
                    img = outline(img, self.outline_colour())
                elif op == 'shade':
                    img = self.shaded(img)
                elif op == 'alpha':
                    img = set_alpha(img, int(args[0], 16))
                elif op == 'tint':
                    img = tint(img, self.colour(ln, args[0]), float(args[1]))
                elif op == 'scale':
                    img = scale(img, int(args[0]))
                elif op == 'crop':
                    img = crop(img, *[int(a) for a in args])
                elif op == 'fit':
                    img = fit(img, int(args[0]), int(args[1]))
            except ValueError:
                raise self.err(ln, 'bad arguments for %s: %s' % (op, ' '.join(args)))
        return img

    def swap(self, ln, img, name):
        if name not in self.src.swaps:
            raise self.err(ln, 'unknown swap %r' % name)
        mapping = {}
        for ch, col in self.src.swaps[name].items():
            if ch not in self.src.palette:
                raise self.err(ln, 'swap %s recolours %r, which is not in the palette' % (name, ch))
            mapping[self.src.palette[ch]] = col
        return recolour(img, mapping)


class Sprite:
    """A finished frame: name, picture, pivot (fractions from left and bottom)."""

    def __init__(self, name, img, pivot, origin):
        self.name = name
        self.img = img
        self.pivot = pivot
        self.origin = origin      # 'file:line' for error messages

    @property
    def w(self):
        return self.img.shape[1]

    @property
    def h(self):
        return self.img.shape[0]


def build_source(src, ramps):
    """Every `frame` of a source (and its variants) as Sprites, in file order."""
    ev = Evaluator(src, ramps)
    out = []
    for it in src.items:
        if it.kind != 'frame':
            continue
        b = ev.get(it.name, it.line)
        out.append(Sprite(it.name, b.img, b.pivot, '%s:%d' % (src.path, it.line)))
    base = list(out)
    for ln, prefix, swap in src.variants:
        for s in base:
            img = ev.swap(ln, s.img, swap)
            out.append(Sprite(prefix + s.name, img, s.pivot, '%s:%d' % (src.path, ln)))
    for s in out:
        if s.img[:, :, 3].max() == 0:
            raise SourceError(src.path, 0, 'frame %s is empty' % s.name)
    return out


def load_sources(src_dir, ramps):
    """Parses and builds every *.txt sprite source under a folder, sorted by
    path. Returns {sheet: [Sprite]}; a frame name used twice in one sheet is an
    error naming both places."""
    sheets = {}
    found = []
    for dirpath, dirs, files in os.walk(src_dir):
        dirs.sort()
        for fn in files:
            if fn.endswith('.txt') and fn != 'palette.txt':
                found.append(os.path.join(dirpath, fn))
    for path in sorted(found, key=lambda p: os.path.relpath(p, src_dir)):
        src = parse_source(path, ramps)
        for s in build_source(src, ramps):
            lst = sheets.setdefault(src.sheet, [])
            for o in lst:
                if o.name == s.name:
                    raise SourceError(path, 0, 'frame %s/%s is also made at %s' % (src.sheet, s.name, o.origin))
            lst.append(s)
    return sheets
