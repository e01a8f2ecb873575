"""Sound effects described in tools/audio/effects.toml -> mono 16-bit samples.

Each table [name] is one clip: `desc` (what it is), optional `peak` (dBFS the clip is scaled to, default -3),
`echo = [delay s, feedback, mix]`, `lowpass` (Hz), and one or more [[name.layer]] voices. A layer is a Tone
(synth.py field names: wave, duty, a, d, s, r, slide, vib, arp, lowpass, ...) plus:
  note = "C5" or hz = 440      pitch (for noise: LFSR clock / noise_mul)
  at = 0.0                     start time, s
  gate = 0.1                   held time, s (the release follows)
  repeat, every, step_semis, step_vol
                               play the layer `repeat` times, `every` s apart, each time shifted by
                               step_semis semitones and scaled by step_vol
  seq = "C5:2 E5 G5:4"         a note line instead of one note; `step` s per step, `legato` fraction held
"""
import math
import tomllib

import numpy as np

import synth
from notation import NotationError, parse_line

_LAYER_ONLY = {"note", "hz", "at", "gate", "repeat", "every", "step_semis", "step_vol", "seq", "step", "legato"}
_CLIP_KEYS = {"desc", "peak", "echo", "lowpass", "layer"}
MAX_SECONDS = 4.0


def load(path):
    with open(path, "rb") as f:
        try:
            data = tomllib.load(f)
        except tomllib.TOMLDecodeError as e:
            raise NotationError(f"{path}: {e}") from None
    for name, clip in data.items():
        where = f"{path} [{name}]"
        if not isinstance(clip, dict):
            raise NotationError(f"{where}: expected a table")
        bad = set(clip) - _CLIP_KEYS
        if bad:
            raise NotationError(f"{where}: unknown keys {sorted(bad)}")
        if not clip.get("layer"):
            raise NotationError(f"{where}: no [[{name}.layer]]")
        if not clip.get("desc"):
            raise NotationError(f"{where}: no desc")
    return data


def _pitch(layer, where):
    if "hz" in layer:
        return 69.0 + 12.0 * math.log2(float(layer["hz"]) / 440.0)
    if "note" in layer:
        return float(synth.note_to_midi(layer["note"]))
    return 69.0


def _render_layer(layer, where, sr):
    tone = synth.Tone.from_dict({k: v for k, v in layer.items() if k not in _LAYER_ONLY}, where)
    notes = []  # (start s, midi, gate s, cut length s or None)
    if "seq" in layer:
        step = float(layer.get("step", 0.1))
        legato = float(layer.get("legato", 0.9))
        evs, total = parse_line(layer["seq"], where)
        for i, e in enumerate(evs):
            nxt = evs[i + 1].pos * step if i + 1 < len(evs) else None
            start = e.pos * step
            cut = None if nxt is None else nxt - start + 0.003
            for p in e.pitches:
                notes.append((start, float(p), e.length * step * legato, cut))
    else:
        notes.append((0.0, _pitch(layer, where), float(layer.get("gate", 0.1)), None))
    at = float(layer.get("at", 0.0))
    reps = int(layer.get("repeat", 1))
    every = float(layer.get("every", 0.1))
    semis = float(layer.get("step_semis", 0.0))
    vstep = float(layer.get("step_vol", 1.0))
    parts = []
    for r in range(reps):
        for start, midi, gate, cut in notes:
            x = synth.render_voice(tone, midi + r * semis, gate, cut, sr) * (vstep ** r)
            parts.append((int(round((at + r * every + start) * sr)), x))
    return parts


def render(name, clip, path, sr=synth.SR):
    """Returns (samples, limiter reduction dB)."""
    parts = []
    for i, layer in enumerate(clip["layer"]):
        parts.extend(_render_layer(layer, f"{path} [{name}] layer {i + 1}", sr))
    n = max(s + len(x) for s, x in parts)
    if clip.get("echo"):
        delay, fb, amount = (float(v) for v in clip["echo"])
        n += int(sr * delay * (math.log(1e-3) / math.log(fb) if fb > 0 else 1.0))
    if n > MAX_SECONDS * sr:
        raise NotationError(f"{path} [{name}]: {n / sr:.2f} s is longer than {MAX_SECONDS} s")
    out = np.zeros(n)
    for s, x in parts:
        out[s:s + len(x)] += x
    if clip.get("lowpass"):
        out = synth.lowpass_fir(out, float(clip["lowpass"]), sr)
    if clip.get("echo"):
        out = synth.echo(out, delay, fb, amount, sr)
    out -= np.mean(out)
    # drop the inaudible end of echo and decay tails
    loud = np.nonzero(np.abs(out) > 1e-3 * np.max(np.abs(out)))[0]
    out = out[: loud[-1] + 1]
    peak = float(np.max(np.abs(out)))
    if peak <= 0:
        raise NotationError(f"{path} [{name}]: renders silence")
    out *= 10.0 ** (float(clip.get("peak", -3.0)) / 20.0) / peak
    out, reduction = synth.limiter(out, ceiling_db=-1.0, sr=sr)
    # start and end on silence so the clip never clicks when it starts or stops
    fi = min(len(out) // 4, int(0.001 * sr))
    fo = min(len(out) // 4, int(0.004 * sr))
    out[:fi] *= np.linspace(0.0, 1.0, fi)
    out[-fo:] *= np.linspace(1.0, 0.0, fo)
    return out, reduction
