"""Full-screen loading pictures, one per world of 20 levels (19 x 11 tiles,
the camera's view, 304x176): the world's two background layers with a stretch
of its ground, a pipe, a block row and floating platforms in front, so the
picture looks like the levels it leads into. Each world gets its own
arrangement of the same pieces; the top middle stays sky, where the start-up
scene puts the game's logo."""
from common import new, paste
import mockup

T = 16
W, H = 19 * T, 11 * T

# One layout per world. Letters are mockup.LEGEND's; '.' is empty.
FRONT = {
    1: [
        '...................',
        '...................',
        '..............[=]..',
        '...................',
        '..BBBB.............',
        '..............12...',
        '.........qwe..34...',
        'wwWwwwwwwrsstwwWwww',
        'sssssssssSsssssssss',
        'sSsssssssssssSsssss',
        'xxxxxxxxxxxxxxxxxxx',
    ],
    2: [
        '...................',
        '...................',
        '[==]...............',
        '...................',
        '.............BBB...',
        '..12...............',
        '..34.......qwwe....',
        'wwwwwWwwwwwrsstwwww',
        'sssssssSsssssssssss',
        'sssSsssssssssssSsss',
        'xxxxxxxxxxxxxxxxxxx',
    ],
    3: [
        '...................',
        '...................',
        '...............[=].',
        '...................',
        '..BBB...[==]...o...',
        '...............y...',
        '....qwe.....12.h...',
        'wwwwrstwWwww34wnwww',
        'ssssssssssssssSssss',
        'sSssssssSssssssssss',
        'xxxxxxxxxxxxxxxxxxx',
    ],
    4: [
        '...................',
        '...................',
        '.o............[===]',
        '...................',
        '......BBBB.........',
        '...................',
        '.12.........qwwe...',
        'w34wwWwwwwwwrsstwww',
        'sssssssssSsssssssss',
        'sssSssssssssssssSss',
        'xxxxxxxxxxxxxxxxxxx',
    ],
}

BACK = {
    1: '.(--)v.u..Mm.....bV',
    2: '.....u.(-)....b.vU.',
    3: 'Vb.......(--)..m...',
    4: '....b.{||}.u....v..',
}


def picture(index, sets, bgs):
    name = 'world%d' % index
    sheet, slots = sets[name]
    far, near = bgs[name]
    tiles = mockup.tiles_dict(sheet, slots)
    img = new(W, H)
    # the backgrounds side by side, each layer starting at its own offset so the hills do not line up
    for bg, x0 in ((far, -40 * index), (near, -72 * index)):
        y = (H - bg.shape[0]) // 2
        x = x0 % bg.shape[1] - bg.shape[1]
        while x < W:
            paste(img, bg, x, y)
            x += bg.shape[1]
    for tx, ch in enumerate(BACK[index]):
        if ch != '.' and mockup.LEGEND.get(ch) in tiles:
            paste(img, tiles[mockup.LEGEND[ch]], tx * T, 6 * T)
    for ty, row in enumerate(FRONT[index]):
        for tx, ch in enumerate(row):
            if ch == '.':
                continue
            tname = mockup.LEGEND.get(ch)
            if tname in tiles:
                paste(img, tiles[tname], tx * T, ty * T)
    return img
