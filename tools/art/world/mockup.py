"""A small hand-made scene per tileset (ground, step, inner corners, platform,
pipe, water and decorations) laid over the world's backgrounds, so the tiles
can be judged together on the contact sheet."""
from common import new, paste

T = 16

# 19 x 11 tiles, the camera's view. Each cell names a slot; '.' is empty.
# Two layers: back (decorations) then front (ground).
LEGEND = {
    'q': 'ground_top_left', 'w': 'ground_top', 'e': 'ground_top_right',
    'a': 'ground_left', 's': 'ground_mid', 'd': 'ground_right',
    'z': 'ground_bottom_left', 'x': 'ground_bottom', 'c': 'ground_bottom_right',
    'r': 'inner_top_left', 't': 'inner_top_right', 'f': 'inner_bottom_left', 'g': 'inner_bottom_right',
    'W': 'ground_top_alt', 'S': 'ground_mid_alt',
    'y': 'column_top', 'h': 'column_mid', 'n': 'column_bottom',
    '[': 'platform_left', '=': 'platform_mid', ']': 'platform_right', 'o': 'platform_single',
    'B': 'block', 'O': 'block_single',
    '1': 'pipe_top_left', '2': 'pipe_top_right', '3': 'pipe_body_left', '4': 'pipe_body_right',
    '~': 'water_top', '_': 'water_body',
    'k': 'back_fill', 'K': 'back_fill_alt', 'j': 'back_top', 'J': 'back_dark',
    '(': 'bush_left', '-': 'bush_mid', ')': 'bush_right', 'b': 'bush_small',
    'u': 'grass_tuft', 'U': 'grass_tuft_alt', 'v': 'flower', 'V': 'flower_alt',
    'm': 'rock_small', 'M': 'rock_big', '>': 'sign_arrow', '{': 'fence_left', '|': 'fence_mid', '}': 'fence_right',
}

FRONT = [
    '...................',
    '...................',
    '.........[==].....o',
    '...................',
    '................y..',
    '.....12....qwwe.h..',
    '.....34....asSd.n..',
    'wwWwwwwwwwwrsstwWww',
    'sssssssssSsssssssss',
    'sSsssssssssssSsssss',
    'xxxxxxxxxxxxxxxxxxx',
]

BACK = [
    '...................',
    '...................',
    '...................',
    '...................',
    '...................',
    '...................',
    '.(--)v.u..Mm.....bV',
    '...................',
    '...................',
    '...................',
    '...................',
]

BIG = [
    '...................',
    '...................',
    '...................',
    '...................',
    '...................',
    '.......12..........',
    '.......34..........',
    '...................',
    '...................',
    '...................',
    '...................',
]

BACK2 = [
    '...................',
    '...................',
    '...................',
    '...................',
    '...................',
    '...................',
    '{||}.....>.........',
    '...................',
    '...................',
    '...................',
    '...................',
]


def tiles_dict(sheet, slots, columns=8):
    out = {}
    for i, (name, _, _) in enumerate(slots):
        x, y = (i % columns) * T, (i // columns) * T
        out[name] = sheet[y:y + T, x:x + T]
    return out


def big_piece_name(slots):
    for (n, _, _) in slots:
        if n.endswith('_top_left') and n.split('_')[0] not in ('ground', 'inner', 'pipe'):
            return n[:-len('_top_left')]
    return None


def scene(sheet, slots, far, near):
    """The view of a level: backgrounds tiled across, then the decoration
    layers, the big piece, and the ground in front."""
    tiles = tiles_dict(sheet, slots)
    w, h = 19 * T, 11 * T
    img = new(w, h)
    for bg in (far, near):
        if bg is None:
            continue
        y = (h - bg.shape[0]) // 2
        x = 0
        while x < w:
            paste(img, bg, x, y)
            x += bg.shape[1]
    b = big_piece_name(slots)
    big = {}
    if b:
        big = {'@1': b + '_top_left', '@2': b + '_top_right', '@3': b + '_bottom_left', '@4': b + '_bottom_right'}
    for layer in (BACK2, BACK, BIG, FRONT):
        for ty, row in enumerate(layer):
            for tx, ch in enumerate(row):
                if ch == '.':
                    continue
                name = big.get('@' + ch) if layer is BIG else LEGEND.get(ch)
                if name in tiles:
                    paste(img, tiles[name], tx * T, ty * T)
    return img
