#!/usr/bin/python3
"""Rebuilds the character and object sheets (hero, enemies, bosses, items,
blocks, weapons) from the text sources in tools/art/src/, and the contact sheet
docs/contact_sheet_chars.png.

    build_chars.py                 write into data/sprites/ and docs/
    build_chars.py --out DIR       write everything into DIR instead
    build_chars.py --check         rebuild into a temp dir, compare with the repo

Every sheet must hold at least the frames listed in tools/art/frames.txt: those
names are what templates and scenes ask for.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import syspython  # noqa: E402
syspython.require('numpy', 'PIL')

import filecmp  # noqa: E402
import re  # noqa: E402
import shutil  # noqa: E402
import tempfile  # noqa: E402

import contact_sheet  # noqa: E402
import packer  # noqa: E402
import pixart  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
SRC = os.path.join(HERE, 'src')
SHEETS = ('hero', 'items', 'blocks', 'enemies', 'bosses', 'weapons')
CONTACT = 'contact_sheet_chars.png'


def expand(pattern):
    """'walk_0..3' -> walk_0 walk_1 walk_2 walk_3; other names stay as they are."""
    m = re.match(r'^(.*?)(\d+)\.\.(\d+)(.*)$', pattern)
    if not m:
        return [pattern]
    a, b = int(m.group(2)), int(m.group(3))
    return ['%s%d%s' % (m.group(1), i, m.group(4)) for i in range(a, b + 1)]


def read_required(path):
    """frames.txt: `sheet NAME` lines, then the frame names that sheet must hold
    (several per line, `a_0..3` ranges, `{p_}` marks an optional-prefix copy)."""
    req = {}
    cur = None
    with open(path, encoding='utf-8') as f:
        for n, raw in enumerate(f, 1):
            line = raw.split('#', 1)[0].strip()
            if not line:
                continue
            t = line.split()
            if t[0] == 'sheet':
                cur = req.setdefault(t[1], [])
                continue
            if cur is None:
                raise SystemExit('%s:%d: frame names before the first "sheet" line' % (path, n))
            for tok in t:
                names = expand(tok.replace('{p_}', ''))
                cur += names
                if tok.startswith('{p_}'):
                    cur += ['p_' + x for x in names]
    return req


def build(out_sprites, out_docs):
    ramps = pixart.Ramps.load(os.path.join(SRC, 'palette.txt'))
    sheets = pixart.load_sources(SRC, ramps)
    required = read_required(os.path.join(HERE, 'frames.txt'))
    problems = []
    for sheet in SHEETS:
        have = {s.name for s in sheets.get(sheet, [])}
        for name in required.get(sheet, []):
            if name not in have:
                problems.append('%s/%s' % (sheet, name))
    unknown = sorted(set(sheets) - set(SHEETS))
    if unknown:
        raise SystemExit('sources name sheets this tool does not own: %s' % ', '.join(unknown))
    if problems:
        raise SystemExit('missing frames: %s' % ', '.join(problems))
    atlases = []
    for sheet in SHEETS:
        _, atlas = packer.write_sheet(sheet, sheets[sheet], out_sprites)
        atlases.append(atlas)
    contact_sheet.make_contact_sheet(atlases, os.path.join(out_docs, CONTACT))
    return [os.path.join(out_sprites, s + ext) for s in SHEETS for ext in ('.png', '.atlas')] + \
        [os.path.join(out_docs, CONTACT)]


def main(argv):
    try:
        if argv == ['--check']:
            tmp = tempfile.mkdtemp(prefix='leap_chars_')
            try:
                made = build(tmp, tmp)
                bad = []
                for p in made:
                    name = os.path.basename(p)
                    repo = os.path.join(ROOT, 'docs' if name == CONTACT else 'data/sprites', name)
                    if not os.path.exists(repo) or not filecmp.cmp(p, repo, shallow=False):
                        bad.append(os.path.relpath(repo, ROOT))
            finally:
                shutil.rmtree(tmp)
            if bad:
                print('out of date (run tools/art/build_chars.py): %s' % ', '.join(bad), file=sys.stderr)
                return 1
            print('character sheets are up to date (%d files)' % len(made))
            return 0
        if len(argv) == 2 and argv[0] == '--out':
            made = build(argv[1], argv[1])
        elif not argv:
            made = build(os.path.join(ROOT, 'data', 'sprites'), os.path.join(ROOT, 'docs'))
        else:
            print(__doc__.strip(), file=sys.stderr)
            return 2
    except (pixart.SourceError, contact_sheet.AtlasError, ValueError) as e:
        print('build_chars: %s' % e, file=sys.stderr)
        return 1
    for p in made:
        print('wrote %s' % os.path.relpath(p, ROOT) if p.startswith(ROOT) else 'wrote %s' % p)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
