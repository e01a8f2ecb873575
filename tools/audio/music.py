"""Song files (tools/audio/music/<name>.txt) -> one seamless loop of samples.

File format, one directive per line ('#' at the start of a line or after a space starts a comment):
  desc <text>                      what the tune is, for docs/audio.md
  tempo <bpm>   steps <per beat>   beats <per bar>   swing <0..0.5>   rms <dBFS>
  instrument <name> wave=<square|triangle|saw|sine|noise> key=value ...
  drum <token> <instrument> [<instrument> ...]
  channel <name> <instrument|drums> [vol=] [lowpass=Hz] [echo=beats:feedback:mix] [mono=0|1]
  pattern <name>
  <channel>: <tokens>              (notation.py; several lines for one channel join up)
  order <pattern> <pattern> ...    (the loop, in play order; several order lines join up)

Instrument keys: wave duty dutyend levels short a d s r vol slide slidetime slidedelay vib vibrate vibdelay
arp arprate pluck lowpass lowpassend res noisemul, and note (fixed pitch for drums), gate (fraction of the note
held, default 1), chord (arp|stack), transpose (semitones).
"""
import math
import re
from dataclasses import dataclass, field
from pathlib import Path

import numpy as np

import synth
from notation import NotationError, parse_line

_TONE_KEYS = {
    "wave": "wave", "duty": "duty", "dutyend": "duty_end", "levels": "steps", "short": "short",
    "a": "a", "d": "d", "s": "s", "r": "r", "vol": "vol", "slide": "slide", "slidetime": "slide_time",
    "slidedelay": "slide_delay", "vib": "vib", "vibrate": "vib_rate", "vibdelay": "vib_delay",
    "arp": "arp", "arprate": "arp_rate", "lowpass": "lowpass", "lowpassend": "lowpass_end", "res": "res",
    "noisemul": "noise_mul", "pluck": "pluck",
}

TAIL_SECONDS = 3.0


@dataclass
class Instrument:
    tone: synth.Tone
    note: int = 60
    gate: float = 1.0
    chord: str = "arp"
    transpose: int = 0


@dataclass
class Channel:
    name: str
    instrument: str      # instrument name, or "drums"
    vol: float = 1.0
    lowpass: float = 0.0
    echo: tuple = ()     # (delay in beats, feedback, mix)
    mono: bool = True


@dataclass
class Song:
    name: str
    path: str
    desc: str = ""
    tempo: float = 120.0
    steps: int = 4
    beats: int = 4
    swing: float = 0.0
    rms: float = -18.0
    instruments: dict = field(default_factory=dict)
    drums: dict = field(default_factory=dict)
    channels: list = field(default_factory=list)
    patterns: dict = field(default_factory=dict)   # name -> (length, {channel: [Event]})
    order: list = field(default_factory=list)


def _kv(items, where):
    out = {}
    for it in items:
        if "=" not in it:
            raise NotationError(f"{where}: expected key=value, got {it!r}")
        k, v = it.split("=", 1)
        out[k] = v
    return out


def _num(v, where, key):
    try:
        return float(v)
    except ValueError:
        raise NotationError(f"{where}: {key}={v!r} is not a number") from None


def _instrument(items, where):
    kv = _kv(items, where)
    if "wave" not in kv:
        raise NotationError(f"{where}: instrument needs wave=")
    tone_params = {}
    inst = Instrument(tone=synth.Tone())
    for k, v in kv.items():
        if k == "note":
            inst.note = synth.note_to_midi(v)
        elif k == "gate":
            inst.gate = _num(v, where, k)
        elif k == "chord":
            if v not in ("arp", "stack"):
                raise NotationError(f"{where}: chord must be arp or stack")
            inst.chord = v
        elif k == "transpose":
            inst.transpose = int(_num(v, where, k))
        elif k in _TONE_KEYS:
            if k == "arp":
                tone_params["arp"] = [_num(x, where, k) for x in v.split(",")]
            elif k in ("wave",):
                tone_params["wave"] = v
            elif k == "short":
                tone_params["short"] = v not in ("0", "false", "no")
            else:
                tone_params[_TONE_KEYS[k]] = _num(v, where, k)
        else:
            raise NotationError(f"{where}: unknown instrument key {k!r}")
    inst.tone = synth.Tone.from_dict(tone_params, where)
    return inst


def _strip_comment(line):
    return re.sub(r"(^|\s)#.*$", "", line).strip()


def parse_song(path, name):
    song = Song(name=name, path=str(path))
    text = Path(path).read_text(encoding="utf-8")
    cur = None          # current pattern name
    lines_of = {}       # pattern -> {channel: [(text, where)]}
    for no, raw in enumerate(text.splitlines(), 1):
        where = f"{path}:{no}"
        line = _strip_comment(raw)
        if not line:
            continue
        head, _, rest = line.partition(" ")
        if head.endswith(":"):
            if cur is None:
                raise NotationError(f"{where}: channel line outside a pattern")
            ch = head[:-1]
            if ch not in {c.name for c in song.channels}:
                raise NotationError(f"{where}: unknown channel {ch!r}")
            lines_of[cur].setdefault(ch, []).append((rest, where))
            continue
        args = rest.split()
        if head == "desc":
            song.desc = rest.strip()
        elif head in ("tempo", "swing", "rms"):
            setattr(song, head, _num(rest.strip(), where, head))
        elif head in ("steps", "beats"):
            setattr(song, head, int(_num(rest.strip(), where, head)))
        elif head == "instrument":
            if not args:
                raise NotationError(f"{where}: instrument needs a name")
            song.instruments[args[0]] = _instrument(args[1:], where)
        elif head == "drum":
            if len(args) < 2:
                raise NotationError(f"{where}: drum needs a token and instruments")
            for inst in args[1:]:
                if inst not in song.instruments:
                    raise NotationError(f"{where}: unknown instrument {inst!r}")
            song.drums[args[0]] = args[1:]
        elif head == "channel":
            if len(args) < 2:
                raise NotationError(f"{where}: channel needs a name and an instrument")
            if args[1] != "drums" and args[1] not in song.instruments:
                raise NotationError(f"{where}: unknown instrument {args[1]!r}")
            ch = Channel(args[0], args[1], mono=args[1] != "drums")
            for k, v in _kv(args[2:], where).items():
                if k == "vol":
                    ch.vol = _num(v, where, k)
                elif k == "lowpass":
                    ch.lowpass = _num(v, where, k)
                elif k == "echo":
                    parts = v.split(":")
                    if len(parts) != 3:
                        raise NotationError(f"{where}: echo=beats:feedback:mix")
                    ch.echo = tuple(_num(p, where, k) for p in parts)
                    if not 0 <= ch.echo[1] < 0.95:
                        raise NotationError(f"{where}: echo feedback must be in [0, 0.95)")
                elif k == "mono":
                    ch.mono = v not in ("0", "false", "no")
                else:
                    raise NotationError(f"{where}: unknown channel key {k!r}")
            song.channels.append(ch)
        elif head == "pattern":
            if len(args) != 1:
                raise NotationError(f"{where}: pattern needs one name")
            cur = args[0]
            if cur in lines_of:
                raise NotationError(f"{where}: pattern {cur!r} defined twice")
            lines_of[cur] = {}
        elif head == "order":
            song.order.extend(args)
        else:
            raise NotationError(f"{where}: unknown directive {head!r}")

    bar = song.steps * song.beats
    for pname, chans in lines_of.items():
        parsed = {}
        lengths = {}
        for ch in song.channels:
            if ch.name not in chans:
                continue
            body = " ".join(t for t, _ in chans[ch.name])
            where = chans[ch.name][0][1]
            drums = set(song.drums) if ch.instrument == "drums" else None
            evs, n = parse_line(body, f"{where} ({pname}/{ch.name})", bar, drums)
            parsed[ch.name] = evs
            lengths[ch.name] = n
        if not lengths:
            raise NotationError(f"{path}: pattern {pname!r} is empty")
        plen = max(lengths.values())
        for ch, n in lengths.items():
            if n != plen:
                raise NotationError(f"{path}: pattern {pname!r}: channel {ch} has {n} steps, others {plen}")
        song.patterns[pname] = (plen, parsed)
    if not song.order:
        raise NotationError(f"{path}: no order line")
    for p in song.order:
        if p not in song.patterns:
            raise NotationError(f"{path}: order names unknown pattern {p!r}")
    return song


def _step_time(song, pos):
    step = 60.0 / song.tempo / song.steps
    t = pos * step
    if song.swing and pos % 2 == 1:
        t += song.swing * step
    return t


def song_events(song):
    """Absolute events per channel over one pass of the order: {channel: [(pos, Event)]}, and total steps."""
    out = {ch.name: [] for ch in song.channels}
    pos = 0
    for p in song.order:
        plen, parsed = song.patterns[p]
        for ch, evs in parsed.items():
            for e in evs:
                out[ch].append((pos + e.pos, e))
        pos += plen
    return out, pos


def _voices_for(song, ch, ev):
    """(Instrument, MIDI pitch, arp override) triples that one event sounds."""
    if ch.instrument == "drums":
        return [(song.instruments[i], song.instruments[i].note, None) for i in song.drums[ev.drum]]
    inst = song.instruments[ch.instrument]
    if len(ev.pitches) == 1:
        return [(inst, ev.pitches[0], None)]
    if inst.chord == "arp":
        root = ev.pitches[0]
        return [(inst, root, tuple(float(p - root) for p in ev.pitches))]
    return [(inst, p, None) for p in ev.pitches]


def render_channels(song, sr=synth.SR):
    """Each channel as one loop, effects applied, channel volume applied: {name: samples}, total steps.
    The tail that rings past the end is folded back onto the head, and channel effects run circularly,
    so the loop joins up without a seam."""
    step = 60.0 / song.tempo / song.steps
    events, total = song_events(song)
    loop_len = int(round(total * step * sr))
    tail = int(TAIL_SECONDS * sr)
    out = {}
    for ch in song.channels:
        buf = np.zeros(loop_len + tail + sr)
        evs = events[ch.name]
        for idx, (pos, ev) in enumerate(evs):
            start_t = _step_time(song, pos)
            limit = None
            if ch.mono:
                # one voice per channel: the next note (after the loop, the first one) cuts this one off
                if idx + 1 < len(evs):
                    nxt = _step_time(song, evs[idx + 1][0])
                else:
                    nxt = loop_len / sr + _step_time(song, evs[0][0])
                limit = nxt - start_t + 0.003
            voices = _voices_for(song, ch, ev)
            scale = 1.0 / math.sqrt(len(voices)) if ch.instrument != "drums" and len(voices) > 1 else 1.0
            for inst, midi, arp in voices:
                tone = inst.tone
                if arp is not None:
                    tone = synth.Tone(**{**tone.__dict__, "arp": arp})
                gate = ev.length * step * inst.gate
                x = synth.render_voice(tone, midi + inst.transpose, gate, limit, sr) * scale
                s0 = int(round(start_t * sr))
                n = min(len(x), len(buf) - s0)
                buf[s0:s0 + n] += x[:n]
        if np.any(buf[loop_len + tail:]):
            raise NotationError(f"{song.path}: channel {ch.name} rings longer than {TAIL_SECONDS} s past the end")
        # fold what rings past the end of the loop back onto its head
        wet = buf[:loop_len].copy()
        wrap = buf[loop_len:loop_len + tail]
        k = min(len(wrap), loop_len)
        wet[:k] += wrap[:k]
        if ch.lowpass > 0:
            wet = synth.circular(lambda v: synth.lowpass_fir(v, ch.lowpass, sr), wet, 128)
        if ch.echo:
            beats, fb, amount = ch.echo
            delay = beats * 60.0 / song.tempo
            pre = int(sr * delay * (math.log(1e-5) / math.log(fb) if fb > 0 else 1.0)) + 1
            wet = synth.circular(lambda v: synth.echo(v, delay, fb, amount, sr), wet, pre)
        out[ch.name] = wet * ch.vol
    return out, total


def render_song(song, sr=synth.SR):
    """Returns (samples, info): the mixed loop at the song's loudness, peaks limited below -2 dBFS (the Vorbis
    encoder overshoots a little; the files must stay below -1 dBFS)."""
    chans, total = render_channels(song, sr)
    mix = np.sum(np.array(list(chans.values())), axis=0)
    loop_len = len(mix)
    mix -= mix.mean()
    rms_before = synth.rms_dbfs(mix)
    mix *= 10.0 ** ((song.rms - rms_before) / 20.0)
    mix, reduction = synth.limiter(mix, ceiling_db=-2.0, sr=sr, loop=True)
    info = {"seconds": loop_len / sr, "limit_db": reduction, "bars": total / (song.steps * song.beats)}
    return mix, info
