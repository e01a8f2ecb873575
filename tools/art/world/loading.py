"""Loading pictures, one per world (160x90): a window onto the world's
backgrounds with a strip of its ground and decorations in front."""
from common import new, paste, copy_into
import mockup

W, H = 160, 90

# 10 x 3 tiles along the bottom (the last row is cut by the frame)
GROUND = [
    '..(-)..>.b',
    'wwwwWwwwww',
    'ssssssssss',
]
DECO = {'(': 'bush_left', '-': 'bush_mid', ')': 'bush_right', '>': 'sign_arrow', 'b': 'bush_small'}


def picture(index, sets, bgs):
    name = 'world%d' % index
    sheet, slots = sets[name]
    far, near = bgs[name]
    tiles = mockup.tiles_dict(sheet, slots)
    img = new(W, H)
    # the lower middle of the backgrounds, where the hills and trees are
    y0 = far.shape[0] - H - 26
    x0 = 40
    copy_into(img, far[y0:y0 + H, x0:x0 + W].copy(), 0, 0)
    paste(img, near[y0:y0 + H, x0:x0 + W].copy(), 0, 0)
    big = mockup.big_piece_name(slots)
    top_y = H - 16 * 2
    for ry, row in enumerate(GROUND):
        for rx, ch in enumerate(row):
            if ch == '.':
                continue
            tname = DECO.get(ch) or mockup.LEGEND.get(ch)
            paste(img, tiles[tname], rx * 16, top_y + (ry - 1) * 16)
    if big:
        for (part, dx, dy) in (('_top_left', 0, -2), ('_top_right', 1, -2), ('_bottom_left', 0, -1), ('_bottom_right', 1, -1)):
            paste(img, tiles[big + part], (7 + dx) * 16 + 8, top_y + dy * 16)
    return img
