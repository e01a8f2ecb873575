#!/usr/bin/python3
"""Builds the world and UI art of Leapling:

  data/tilesets/<set>.png + .tsx            eight tilesets
  data/sprites/bg_<name>_near/far.png+.atlas eight background pairs
  data/sprites/ui_hud.*, ui_menu.*          the HUD and menu sheets
  data/sprites/loading.*                    the full-screen loading pictures, one per world
  data/fonts/game.ttf, body.ttf + licences  copied from Debian's font packages
  docs/contact_sheet_world.png              everything on one page

Usage: build_world.py [--out ROOT] [--no-contact]
ROOT defaults to the repository; the output is byte-identical on every run.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, HERE)

import syspython  # noqa: E402
syspython.require('numpy', 'PIL')

import argparse  # noqa: E402

import atlas  # noqa: E402
import backgrounds  # noqa: E402
import contact  # noqa: E402
import fonts  # noqa: E402
import loading  # noqa: E402
import loading_screen  # noqa: E402
import mockup  # noqa: E402
import tileset  # noqa: E402
import ui  # noqa: E402
from themes import THEMES, TILESET_ORDER  # noqa: E402

REPO = os.path.normpath(os.path.join(HERE, '..', '..', '..'))

# which background pair stands behind each tileset's sample view
SCENE_BG = {'world1': 'world1', 'world2': 'world2', 'world3': 'world3', 'world4': 'world4', 'castle': 'castle',
            'underground': 'bonus1', 'water': 'bonus2', 'clouds': 'bonus3'}


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--out', default=REPO, help='root folder to write data/ and docs/ into')
    ap.add_argument('--no-contact', action='store_true', help='skip the contact sheet')
    args = ap.parse_args(argv)
    root = os.path.abspath(args.out)
    tiles_dir = os.path.join(root, 'data', 'tilesets')
    sprites_dir = os.path.join(root, 'data', 'sprites')

    sets = []
    for name in TILESET_ORDER:
        sheet, slots = tileset.build(name, THEMES[name], tiles_dir)
        sets.append((name, sheet, slots))
    tileset.write_layout(os.path.join(tiles_dir, 'LAYOUT.txt'), sets)

    bgs = []
    for name in backgrounds.ORDER:
        far, near = backgrounds.PAIRS[name]()
        for layer, img in (('far', far), ('near', near)):
            base = os.path.join(sprites_dir, 'bg_%s_%s' % (name, layer))
            atlas.write_single(img, base + '.png', base + '.atlas')
        bgs.append((name, far, near))
    bg_by_name = {n: (f, nr) for (n, f, nr) in bgs}
    set_by_name = {n: (s, sl) for (n, s, sl) in sets}

    p = ui.pics()
    pics = [loading.picture(i, set_by_name, bg_by_name) for i in range(1, 5)]
    hud = ui.hud_frames(p)
    menu = ui.menu_frames(p, pics)
    atlas.write_sheet(hud, os.path.join(sprites_dir, 'ui_hud.png'), os.path.join(sprites_dir, 'ui_hud.atlas'))
    atlas.write_sheet(menu, os.path.join(sprites_dir, 'ui_menu.png'), os.path.join(sprites_dir, 'ui_menu.atlas'))
    screens = [atlas.Frame('world%d' % i, loading_screen.picture(i, set_by_name, bg_by_name)) for i in range(1, 5)]
    atlas.write_sheet(screens, os.path.join(sprites_dir, 'loading.png'), os.path.join(sprites_dir, 'loading.atlas'),
                      max_width=2 * loading_screen.W + 3)

    fonts.install(os.path.join(root, 'data', 'fonts'))

    if not args.no_contact:
        scenes = {}
        for (name, sheet, slots) in sets:
            far, near = bg_by_name[SCENE_BG[name]]
            scenes[name] = mockup.scene(sheet, slots, far, near)
        contact.build(os.path.join(root, 'docs', 'contact_sheet_world.png'), sets, bgs,
                      [('ui_hud', hud), ('ui_menu', menu)], scenes)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
