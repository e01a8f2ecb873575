"""Tests of the sprite toolkit: source parsing and its errors, the image
operations, the packer and atlas round trip, the contact sheet, and a full
rebuild of the real sources.

    /usr/bin/python3 -m unittest discover -s tools/art/tests
"""
import os
import shutil
import sys
import tempfile
import unittest

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.dirname(HERE)
sys.path.insert(0, ART)

import build_chars  # noqa: E402
import contact_sheet  # noqa: E402
import packer  # noqa: E402
import pixart  # noqa: E402

RAMPS = pixart.Ramps.load(os.path.join(ART, 'src', 'palette.txt'))
RED = RAMPS.colour('red.2')
GOLD = RAMPS.colour('gold.2')
OUT = RAMPS.colour('outline')


def build(text, path='t.txt'):
    src = pixart.parse_source(path, RAMPS, text)
    return {s.name: s for s in pixart.build_source(src, RAMPS)}


HEAD = 'sheet test\npalette\nr red.2\ng gold.2\nend\n'


class TempDir(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix='pixart_test_')

    def tearDown(self):
        shutil.rmtree(self.dir)


class SourceErrors(unittest.TestCase):
    CASES = [
        # (source text, line expected in the message, words expected); HEAD is lines 1-5
        (HEAD + 'frame a\nrr\nrrr\nend\n', 8, 'row is 3 wide'),
        (HEAD + 'frame a\nrx\nend\n', 7, "'x' is not in the palette"),
        (HEAD + 'frobnicate 1\n', 6, 'unknown keyword'),
        (HEAD + 'frame a\nrr\n', 6, "no 'end'"),
        ('sheet t\npalette\nr crimson.1\nend\n', 3, "unknown colour ramp 'crimson'"),
        ('sheet t\npalette\nr red.9\nend\n', 3, 'no shade'),
        (HEAD + 'frame a = b\nframe b = a\n', 7, 'refers back to itself'),
        (HEAD + 'frame a\nrr\nend\nframe b = a swap nope\n', 9, "unknown swap 'nope'"),
        (HEAD + 'frame a = b wobble\n', 6, "unknown operation 'wobble'"),
        (HEAD + 'frame a = b shift 1\n', 6, 'shift wants 2'),
        ('sheet t\npalette\n# #ff0000\nend\n', 0, ''),  # a comment, not a '#' entry: no error
        ('palette\nr red.2\nend\nframe a\nr\nend\n', 0, "no 'sheet' line"),
        (HEAD + 'frame a\nsize 2 2\nrrr\nend\n', 8, 'does not fit'),
        (HEAD + 'frame a\nrr\nend\nframe a\nrr\nend\n', 9, 'defined twice'),
        (HEAD + 'frame a\nsize 2 2\nuse ghost 0 0\nend\n', 8, "no part or frame named 'ghost'"),
        (HEAD + 'frame a\nend\n', 6, 'neither a grid nor a size'),
        (HEAD + 'variant p_ glow\n', 6, "unknown swap 'glow'"),
        (HEAD + 'frame a\nsize 2 2\npx 0 0 r@8\nend\n', 8, 'bad alpha'),
    ]

    def test_faults_name_file_and_line(self):
        for text, line, words in self.CASES:
            with self.subTest(words=words or 'comment line'):
                if not words:
                    pixart.parse_source('t.txt', RAMPS, text)
                    continue
                with self.assertRaises(pixart.SourceError) as cm:
                    build(text, 'src/x.txt')
                msg = str(cm.exception)
                self.assertIn(words, msg)
                self.assertTrue(msg.startswith('src/x.txt:%d:' % line if line else 'src/x.txt:'), msg)

    def test_empty_frame_is_an_error(self):
        with self.assertRaises(pixart.SourceError) as cm:
            build(HEAD + 'frame a\n..\n..\nend\n')
        self.assertIn('frame a is empty', str(cm.exception))


class Frames(unittest.TestCase):
    def test_grid_sits_bottom_centred_above_its_outline(self):
        f = build(HEAD + 'size 6 6\noutline auto\nframe a\nrr\nrr\nend\n')['a']
        alpha = f.img[:, :, 3] > 0
        # fill at x 2..3, y 3..4; outline one pixel round it, bottom row free for it
        self.assertEqual(tuple(f.img[3, 2]), RED)
        self.assertEqual(tuple(f.img[5, 2]), OUT)
        self.assertEqual(tuple(f.img[3, 1]), OUT)
        self.assertFalse(alpha[5, 1])  # no diagonal corners
        self.assertEqual(int(alpha.sum()), 4 + 8)

    def test_center_alignment_and_at(self):
        fr = build(HEAD + 'size 6 6\nalign center\nframe a\nr\nend\nframe b\nat 0 0\nr\nend\n')
        self.assertEqual(np.argwhere(fr['a'].img[:, :, 3] > 0).tolist(), [[2, 2]])
        self.assertEqual(np.argwhere(fr['b'].img[:, :, 3] > 0).tolist(), [[0, 0]])

    def test_mirror_even_and_odd(self):
        fr = build(HEAD + 'frame e\nmirror even\nrg\nend\nframe o\nmirror odd\nrg\nend\n')
        self.assertEqual([tuple(c) for c in fr['e'].img[0]], [RED, GOLD, GOLD, RED])
        self.assertEqual([tuple(c) for c in fr['o'].img[0]], [RED, GOLD, RED])

    def test_swap_exchanges_colours_at_once(self):
        text = HEAD + 'swap x\nr gold.2\ng red.2\nend\nframe a\nrg\nend\nframe b = a swap x\n'
        b = build(text)['b']
        self.assertEqual([tuple(c) for c in b.img[0]], [GOLD, RED])

    def test_variant_prefixes_every_frame_and_keeps_the_pivot(self):
        text = HEAD + 'pivot 0.5 0\nswap x\nr gold.2\nend\nframe a\nr\nend\nframe b = a flipx\nvariant p_ x\n'
        fr = build(text)
        self.assertEqual(sorted(fr), ['a', 'b', 'p_a', 'p_b'])
        self.assertEqual(tuple(fr['p_a'].img[0, 0]), GOLD)
        self.assertEqual(fr['p_b'].pivot, (0.5, 0.0))

    def test_use_composites_and_ops_apply_to_the_part(self):
        text = HEAD + 'part p\nr.\nend\nframe a\nsize 3 1\nuse p 1 0 flipx\nend\n'
        a = build(text)['a']
        self.assertEqual((a.img[:, :, 3] > 0).tolist(), [[False, False, True]])

    def test_under_keeps_what_is_drawn(self):
        text = HEAD + 'part p\ngg\nend\nframe a\nr.\nunder p 0 0\nend\n'
        a = build(text)['a']
        self.assertEqual([tuple(c) for c in a.img[0]], [RED, GOLD])

    def test_clear_erases(self):
        a = build(HEAD + 'frame a\nrr\npx 0 0 clear\nend\n')['a']
        self.assertEqual(int(a.img[0, 0, 3]), 0)

    def test_palette_colour_with_alpha(self):
        a = build(HEAD + 'frame a\nsize 1 1\npx 0 0 r@80\nend\n')['a']
        self.assertEqual(tuple(a.img[0, 0]), RED[:3] + (0x80,))


class ImageOps(unittest.TestCase):
    def test_shade_lights_top_left_and_darkens_bottom_right(self):
        img = pixart.new(4, 4)
        img[:, :] = RAMPS.colour('red.2')
        out = pixart.shade(img, RAMPS, skip=[OUT])
        self.assertEqual(tuple(out[0, 1]), RAMPS.colour('red.3'))    # top edge
        self.assertEqual(tuple(out[1, 0]), RAMPS.colour('red.3'))    # left edge
        self.assertEqual(tuple(out[3, 1]), RAMPS.colour('red.1'))    # bottom edge
        self.assertEqual(tuple(out[0, 3]), RAMPS.colour('red.1'))    # right edge wins over top
        self.assertEqual(tuple(out[1, 1]), RAMPS.colour('red.2'))    # inside untouched

    def test_shade_leaves_ramp_ends_and_skipped_colours(self):
        img = pixart.new(3, 3)
        img[:, :] = OUT
        img[0, 0] = RAMPS.colour('red.3')     # lightest shade: nothing lighter to take
        img[0, 2] = (1, 2, 3, 255)            # in no ramp
        out = pixart.shade(img, RAMPS, skip=[OUT])
        self.assertEqual(out.tolist(), img.tolist())

    def test_squash_x_keeps_the_picture_centred(self):
        img = pixart.new(8, 1)
        img[0, :, :] = RED
        out = pixart.squash_x(img, 4)
        self.assertEqual((out[0, :, 3] > 0).tolist(), [False, False, True, True, True, True, False, False])

    def test_shift_and_rotate(self):
        img = pixart.new(3, 2)
        img[0, 0] = RED
        self.assertEqual(tuple(pixart.shift(img, 1, 1)[1, 1]), RED)
        self.assertEqual(int(pixart.shift(img, -1, 0)[:, :, 3].sum()), 0)
        r = pixart.rotate90(img, 1)  # clockwise: top-left goes to top-right
        self.assertEqual(r.shape[:2], (3, 2))
        self.assertEqual(tuple(r[0, 1]), RED)

    def test_paste_blends_half_alpha(self):
        dst = pixart.new(1, 1)
        dst[0, 0] = (0, 0, 0, 255)
        src = np.array([[(200, 100, 50, 128)]], dtype=np.uint8)
        pixart.paste(dst, src, 0, 0)
        r, g, b, a = dst[0, 0].tolist()
        self.assertEqual(a, 255)
        self.assertTrue(95 <= r <= 105 and 45 <= g <= 55, dst[0, 0])


def sprite(name, w, h, colour=RED):
    img = pixart.new(w, h)
    img[:, :] = colour
    return pixart.Sprite(name, img, (0.5, 0.0), 'test')


class PackerAndAtlas(TempDir):
    def test_layout_has_padding_no_overlap_and_round_trips(self):
        rng = np.random.RandomState(7)
        sprites = []
        for i in range(40):
            w, h = int(rng.randint(1, 40)), int(rng.randint(1, 40))
            s = sprite('f_%d' % i, w, h)
            s.img[:, :, 0] = i  # mark each frame
            sprites.append(s)
        png, atlas = packer.write_sheet('t', sprites, self.dir)
        frames = contact_sheet.load_frames(atlas)
        self.assertEqual(len(frames), 40)
        with Image.open(png) as im:
            sheet_w, sheet_h = im.size
        for fr, _ in frames:
            self.assertLessEqual(fr.x + fr.w + 1, sheet_w)
            self.assertLessEqual(fr.y + fr.h + 1, sheet_h)

        def hits(a, b):
            return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]
        # a frame grown by the 1 px padding never reaches another frame
        for i, (fa, _) in enumerate(frames):
            grown = (fa.x - 1, fa.y - 1, fa.x + fa.w + 1, fa.y + fa.h + 1)
            for fb, _ in frames[i + 1:]:
                self.assertFalse(hits(grown, (fb.x, fb.y, fb.x + fb.w, fb.y + fb.h)), (fa.name, fb.name))

    def test_input_order_does_not_change_the_bytes(self):
        a = [sprite('a', 5, 9), sprite('b', 12, 3), sprite('c', 7, 7)]
        d1, d2 = os.path.join(self.dir, '1'), os.path.join(self.dir, '2')
        packer.write_sheet('s', a, d1)
        packer.write_sheet('s', list(reversed(a)), d2)
        for ext in ('.png', '.atlas'):
            with open(os.path.join(d1, 's' + ext), 'rb') as f1, open(os.path.join(d2, 's' + ext), 'rb') as f2:
                self.assertEqual(f1.read(), f2.read())

    def test_atlas_text_format(self):
        _, atlas = packer.write_sheet('s', [sprite('walk_10', 2, 2), sprite('walk_2', 2, 2)], self.dir)
        with open(atlas) as f:
            lines = f.read().splitlines()
        self.assertEqual(lines[:2], ['# leapling atlas 1', 'ppu 16'])
        self.assertEqual([ln.split()[1] for ln in lines[2:]], ['walk_2', 'walk_10'])
        self.assertEqual(lines[2].split()[6:], ['0.5', '0'])

    def test_oversized_sheet_is_refused(self):
        with self.assertRaises(ValueError):
            packer.pack([sprite('big', 1100, 4)])


class AtlasReader(TempDir):
    def write(self, text, png_size=(8, 8)):
        path = os.path.join(self.dir, 'x.atlas')
        with open(path, 'w') as f:
            f.write(text)
        packer.save_png(pixart.new(*png_size), os.path.join(self.dir, 'x.png'))
        return path

    def test_faults_name_the_file_and_line(self):
        cases = [
            ('ppu 16\n', ':1: first line'),
            ('# leapling atlas 1\nframe a 0 0 2 2 0.5 0.5\n', 'no "ppu" line'),
            ('# leapling atlas 1\nppu 16\nframe a 0 0 2 2 0.5\n', ':3: cannot read line'),
            ('# leapling atlas 1\nppu 16\nframe a 0 0 two 2 0.5 0.5\n', ':3: bad number'),
            ('# leapling atlas 1\nppu 16\nframe a 0 0 2 2 .5 .5\nframe a 2 0 2 2 .5 .5\n', ':4: frame a appears twice'),
            ('# leapling atlas 1\nppu 16\nborder a 1 1 1 1\n', ':3: border for unknown frame a'),
            ('# leapling atlas 1\nppu 16\nframe a 4 4 8 8 .5 .5\n', 'lies outside the 8x8 sheet'),
            ('# leapling atlas 1\nppu 16\nframe a 0 0 0 2 .5 .5\n', ':3: frame a has a bad rectangle'),
        ]
        for text, words in cases:
            with self.subTest(words=words):
                path = self.write(text)
                with self.assertRaises(contact_sheet.AtlasError) as cm:
                    contact_sheet.load_frames(path)
                self.assertIn(words, str(cm.exception))
                self.assertIn('x.atlas', str(cm.exception))

    def test_missing_png_is_reported(self):
        path = self.write('# leapling atlas 1\nppu 16\n')
        os.remove(os.path.join(self.dir, 'x.png'))
        with self.assertRaises(contact_sheet.AtlasError) as cm:
            contact_sheet.load_frames(path)
        self.assertIn('x.png', str(cm.exception))

    def test_contact_sheet_takes_ui_and_background_atlases(self):
        # a 9-slice panel frame and a background wider than the page
        text = ('# leapling atlas 1\nppu 16\nframe panel 0 0 24 24 0.5 0.5\nborder panel 6 6 6 6\n'
                'frame main 0 24 600 40 0.5 0.5\n')
        path = self.write(text, png_size=(600, 64))
        out = os.path.join(self.dir, 'cs.png')
        contact_sheet.make_contact_sheet([path], out)
        with Image.open(out) as im:
            self.assertEqual(im.size[0], contact_sheet.PAGE_W)
        self.assertEqual(contact_sheet.main([out, '--all', self.dir]), 0)


class RealSources(TempDir):
    def test_full_build_has_every_required_frame_and_is_repeatable(self):
        d1, d2 = os.path.join(self.dir, 'a'), os.path.join(self.dir, 'b')
        made = build_chars.build(d1, d1)
        build_chars.build(d2, d2)
        for p in made:
            with open(p, 'rb') as f1, open(os.path.join(d2, os.path.basename(p)), 'rb') as f2:
                self.assertEqual(f1.read(), f2.read(), os.path.basename(p))
        required = build_chars.read_required(os.path.join(ART, 'frames.txt'))
        for sheet, names in required.items():
            _, frames, _ = contact_sheet.read_atlas(os.path.join(d1, sheet + '.atlas'))
            have = {f.name: f for f in frames}
            for n in names:
                self.assertIn(n, have, '%s/%s' % (sheet, n))
        hero = {f.name: f for f in contact_sheet.read_atlas(os.path.join(d1, 'hero.atlas'))[1]}
        for name, f in hero.items():
            self.assertEqual((f.w, f.h, f.px, f.py), (16, 24, 0.5, 0.0), name)

    def test_range_expansion(self):
        self.assertEqual(build_chars.expand('walk_0..2'), ['walk_0', 'walk_1', 'walk_2'])
        self.assertEqual(build_chars.expand('pipe_top'), ['pipe_top'])


if __name__ == '__main__':
    unittest.main()
