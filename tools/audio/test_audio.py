#!/usr/bin/python3
"""Tests of the audio tools' own logic (notation, envelopes, limiter, loop folding, determinism).

    python3 tools/audio/test_audio.py
"""
import os
import sys

try:
    import numpy  # noqa: F401
except ImportError:
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    sys.exit("test_audio.py: numpy is missing")

import tempfile
import unittest
from pathlib import Path

import numpy as np

sys.path.insert(0, str(Path(__file__).resolve().parent))
import effects  # noqa: E402
import music  # noqa: E402
import synth  # noqa: E402
from notation import NotationError, parse_line  # noqa: E402

SONG_HEAD = """desc test
tempo 120
steps 4
beats 4
instrument lead wave=square duty=0.25 a=0.002 d=0.1 s=0.6 r=0.4 vol=0.5
channel lead lead
"""


class TempSong:
    def __init__(self, body):
        self.body = body

    def __enter__(self):
        self.dir = tempfile.TemporaryDirectory()
        self.path = Path(self.dir.name) / "T.txt"
        self.path.write_text(SONG_HEAD + self.body)
        return self.path

    def __exit__(self, *exc):
        self.dir.cleanup()


class NotationTest(unittest.TestCase):
    def test_tokens(self):
        cases = [
            # text, expected (pos, length, pitches) per event, total steps
            ("C4 D4:2 - .", [(0, 1, (60,)), (1, 3, (62,))], 5),
            ("[A4 .]*2", [(0, 1, (69,)), (2, 1, (69,))], 4),
            ("C4maj:4 F#3 Bb3", [(0, 4, (60, 64, 67)), (4, 1, (54,)), (5, 1, (58,))], 6),
            (". - C5", [(2, 1, (72,))], 3),  # a hold after a rest is just more rest
        ]
        for text, want, total in cases:
            with self.subTest(text=text):
                evs, n = parse_line(text, "t")
                self.assertEqual([(e.pos, e.length, e.pitches) for e in evs], want)
                self.assertEqual(n, total)

    def test_errors_name_the_place(self):
        cases = [
            ("C4 D4 | E4", 4, "bar 1 has 2 steps"),
            ("C4:4 | E4:3", 4, "last bar has 3 steps"),
            ("H4", 0, "bad token"),
            ("C4xyz", 0, "unknown chord quality"),
            ("[C4 D4*2", 0, "unbalanced"),
        ]
        for text, bar, msg in cases:
            with self.subTest(text=text):
                with self.assertRaises(NotationError) as cm:
                    parse_line(text, "song.txt:7", bar)
                self.assertIn("song.txt:7", str(cm.exception))
                self.assertIn(msg, str(cm.exception))

    def test_unknown_drum(self):
        with self.assertRaises(NotationError):
            parse_line("k . q", "t", 0, drums={"k"})


class SynthTest(unittest.TestCase):
    def test_lfsr_periods(self):
        self.assertEqual(len(synth.lfsr_table(False)), 32767)
        self.assertEqual(len(synth.lfsr_table(True)), 93)

    def test_envelope_ends_on_zero(self):
        for s in (0.0, 0.6):
            with self.subTest(s=s):
                tone = synth.Tone(wave="square", s=s, d=0.05, r=0.05)
                x = synth.render_voice(tone, 60, 0.1)
                self.assertLess(abs(x[-1]), 1e-3)
                self.assertLess(abs(x[0]), 1e-3)

    def test_cut_voice_is_faded(self):
        x = synth.render_voice(synth.Tone(wave="saw", s=1.0), 60, 1.0, length=0.2)
        self.assertEqual(len(x), int(round(0.2 * synth.SR)))
        self.assertLess(abs(x[-1]), 1e-3)

    def test_limiter_holds_ceiling(self):
        rng = np.random.default_rng(3)
        x = rng.uniform(-0.3, 0.3, 20000)
        x[5000] = 3.0
        for loop in (False, True):
            with self.subTest(loop=loop):
                y, red = synth.limiter(x, ceiling_db=-2.0, loop=loop)
                self.assertLessEqual(np.max(np.abs(y)), 10 ** (-2 / 20) + 1e-12)
                self.assertGreater(red, 0)
                # the gain only dips around the loud sample; the rest passes untouched
                far = np.abs(np.arange(len(x)) - 5000) > 1000
                self.assertTrue(np.array_equal(y[far], x[far]))
                self.assertAlmostEqual(abs(y[5000]), 10 ** (-2 / 20), places=6)

    def test_echo_repeats_decay(self):
        x = np.zeros(4000)
        x[0] = 1.0
        y = synth.echo(x, 1000 / synth.SR, 0.5, 1.0)
        self.assertAlmostEqual(y[1000], 0.5)
        self.assertAlmostEqual(y[2000], 0.25)


class MusicTest(unittest.TestCase):
    def test_tail_folds_onto_head(self):
        # the last note rings past the end of the loop: its release must reappear at the start
        with TempSong("pattern A\nlead: . . . . . . . . . . . . . . . C5 |\norder A\n") as p:
            song = music.parse_song(p, "T")
            chans, _ = music.render_channels(song)
            x = chans["lead"]
        self.assertEqual(len(x), int(round(2.0 * synth.SR)))
        head = x[: int(0.05 * synth.SR)]
        self.assertGreater(np.max(np.abs(head)), 0.01)
        self.assertLess(abs(x[0] - x[-1]), 0.2)

    def test_mono_channel_cuts_previous_note(self):
        with TempSong("pattern A\nlead: C5 E5 . . . . . . . . . . . . . . |\norder A\n") as p:
            song = music.parse_song(p, "T")
            x = music.render_channels(song)[0]["lead"]
        # after the second note's release nothing of the first one is left
        t = int(0.125 * 2 * synth.SR + 0.4 * synth.SR) + 200
        self.assertLess(np.max(np.abs(x[t:])), 1e-6)

    def test_song_errors(self):
        cases = [
            ("pattern A\nbass: C4 |\norder A\n", "unknown channel 'bass'"),
            ("pattern A\nlead: C4:16 |\norder B\n", "unknown pattern 'B'"),
            ("pattern A\nlead: C4:16 |\n", "no order line"),
            ("channel x nothing\n", "unknown instrument 'nothing'"),
        ]
        for body, msg in cases:
            with self.subTest(msg=msg), TempSong(body) as p:
                with self.assertRaises(NotationError) as cm:
                    music.parse_song(p, "T")
                self.assertIn(msg, str(cm.exception))
                self.assertIn("T.txt", str(cm.exception))

    def test_render_is_deterministic(self):
        with TempSong("pattern A\nlead: C5:4 E5:4 G5:4 C6:4 |\norder A A\n") as p:
            a, _ = music.render_song(music.parse_song(p, "T"))
            b, _ = music.render_song(music.parse_song(p, "T"))
        self.assertTrue(np.array_equal(synth.to_pcm16(a), synth.to_pcm16(b)))
        self.assertAlmostEqual(synth.rms_dbfs(a), -18.0, places=3)


class EffectsTest(unittest.TestCase):
    def test_bad_effect_files(self):
        cases = [
            ('[x]\ndesc = "d"\nlayer = [ { wave = "square", wobble = 1 } ]\n', "unknown tone parameter 'wobble'"),
            ('[x]\ndesc = "d"\n', "no [[x.layer]]"),
            ('[x]\nlayer = [ { wave = "square" } ]\n', "no desc"),
            ('[x]\ndesc = "d"\nlayer = [ { wave = "organ" } ]\n', "unknown wave 'organ'"),
            ('[x\n', "fx.toml"),
        ]
        for text, msg in cases:
            with self.subTest(msg=msg), tempfile.TemporaryDirectory() as d:
                path = Path(d) / "fx.toml"
                path.write_text(text)
                with self.assertRaises((NotationError, ValueError)) as cm:
                    clips = effects.load(path)
                    for name, clip in clips.items():
                        effects.render(name, clip, path)
                self.assertIn(msg, str(cm.exception))

    def test_clip_is_scaled_to_its_peak(self):
        clip = {"desc": "d", "peak": -6.0, "layer": [{"wave": "square", "note": "A4", "gate": 0.2}]}
        x, _ = effects.render("x", clip, "fx.toml")
        self.assertAlmostEqual(synth.peak_dbfs(x), -6.0, places=2)


if __name__ == "__main__":
    unittest.main()
