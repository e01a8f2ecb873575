"""Note-line notation shared by the music files and the effect jingles.

A line is a list of tokens, one step each unless a length follows a colon:
  C5  F#4:3  Bb3:2    a note (name, sharp/flat, octave) held for 1, 3, 2 steps
  C4maj:8  A3min:4    a chord (root + quality), arpeggiated or stacked by the instrument
  -                   holds the previous note one more step
  .                   rest (ends the previous note)
  |                   bar line: checks that the bar has exactly the right number of steps
  [ ... ]*N           repeats the bracketed tokens N times
  k  s  h             on a drum channel: the drum names the song defines
"""
import re
from dataclasses import dataclass

from synth import note_to_midi

CHORDS = {
    "maj": (0, 4, 7), "min": (0, 3, 7), "m": (0, 3, 7), "dim": (0, 3, 6), "aug": (0, 4, 8),
    "sus2": (0, 2, 7), "sus4": (0, 5, 7), "p5": (0, 7, 12), "oct": (0, 12),
    "maj7": (0, 4, 7, 11), "min7": (0, 3, 7, 10), "m7": (0, 3, 7, 10), "dom7": (0, 4, 7, 10),
    "six": (0, 4, 7, 9), "min6": (0, 3, 7, 9), "add9": (0, 4, 7, 14), "madd9": (0, 3, 7, 14),
    "dim7": (0, 3, 6, 9),
}

_NOTE_RE = re.compile(r"^([A-G][#b]?\d)([a-z][a-z0-9]*)?(?::(\d+))?$")
_DRUM_RE = re.compile(r"^([a-z][a-z0-9_]*)(?::(\d+))?$")
_REPEAT_RE = re.compile(r"\[([^\[\]]*)\]\*(\d+)")


class NotationError(ValueError):
    pass


@dataclass
class Event:
    pos: int            # step where it starts
    length: int         # steps it is held
    pitches: tuple = ()  # MIDI numbers (one for a note, several for a chord)
    drum: str = ""      # drum name on drum lines


def expand_repeats(text, where):
    prev = None
    while prev != text:
        prev = text
        text = _REPEAT_RE.sub(lambda m: " ".join([m.group(1)] * int(m.group(2))), text)
    if "[" in text or "]" in text:
        raise NotationError(f"{where}: unbalanced [ ]*N repeat")
    return text.split()


def parse_line(text, where, bar_steps=0, drums=None):
    """Parse one channel's tokens. Returns (events, total steps). `drums` is the set of drum names when
    the line is a drum line. `bar_steps` > 0 turns on the bar-line checks."""
    events = []
    pos = 0
    bar_start = 0
    bar_no = 1
    held = False  # the last event can still be extended with '-'
    for tok in expand_repeats(text, where):
        if tok == "|":
            if bar_steps and pos - bar_start != bar_steps:
                raise NotationError(f"{where}: bar {bar_no} has {pos - bar_start} steps, expected {bar_steps}")
            bar_start = pos
            bar_no += 1
            continue
        if tok == ".":
            pos += 1
            held = False
            continue
        if tok == "-":
            if held:
                events[-1].length += 1
            pos += 1
            continue
        if drums is not None:
            m = _DRUM_RE.match(tok)
            if not m or m.group(1) not in drums:
                raise NotationError(f"{where}: unknown drum {tok!r} (known: {' '.join(sorted(drums))})")
            length = int(m.group(2) or 1)
            events.append(Event(pos, length, (), m.group(1)))
        else:
            m = _NOTE_RE.match(tok)
            if not m:
                raise NotationError(f"{where}: bad token {tok!r}")
            root = note_to_midi(m.group(1))
            quality = m.group(2)
            if quality:
                if quality not in CHORDS:
                    raise NotationError(f"{where}: unknown chord quality {quality!r} in {tok!r}")
                pitches = tuple(root + i for i in CHORDS[quality])
            else:
                pitches = (root,)
            length = int(m.group(3) or 1)
            if length < 1:
                raise NotationError(f"{where}: zero length in {tok!r}")
            events.append(Event(pos, length, pitches, ""))
        pos += length
        held = True
    if bar_steps and pos != bar_start and pos - bar_start != bar_steps:
        raise NotationError(f"{where}: last bar has {pos - bar_start} steps, expected {bar_steps}")
    return events, pos
