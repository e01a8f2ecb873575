"""Small deterministic chip synthesizer: oscillators, envelopes, filters, limiter, WAV output.

Everything is plain numpy on float64 and fixed tables (no random generator at all), so the same
parameters always give the same samples. Voices are rendered one note at a time and mixed by the callers
(effects.py, music.py).
"""
import math
import wave
from dataclasses import dataclass, fields

import numpy as np

SR = 22050

_NOTE_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_to_midi(name):
    """'C4' -> 60, 'F#5' -> 78, 'Bb3' -> 58. Raises ValueError on anything else."""
    s = name.strip()
    if len(s) < 2 or s[0] not in _NOTE_STEPS:
        raise ValueError(f"bad note name {name!r}")
    semis = _NOTE_STEPS[s[0]]
    rest = s[1:]
    if rest[:1] == "#":
        semis += 1
        rest = rest[1:]
    elif rest[:1] == "b":
        semis -= 1
        rest = rest[1:]
    if not rest.lstrip("-").isdigit():
        raise ValueError(f"bad note name {name!r}")
    return 12 * (int(rest) + 1) + semis


def midi_to_hz(m):
    return 440.0 * np.power(2.0, (np.asarray(m, dtype=np.float64) - 69.0) / 12.0)


# ---------------------------------------------------------------------------------------------------------
# Noise: a 15-bit linear feedback shift register as on old consoles. Long mode taps bits 0 and 1 (32767-step
# hiss), short mode taps bits 0 and 6 (93-step metallic buzz). The whole period is tabulated once.

def _lfsr_table(short):
    reg = 1
    tap = 6 if short else 1
    out = []
    while True:
        out.append(1.0 if reg & 1 else -1.0)
        bit = (reg ^ (reg >> tap)) & 1
        reg = (reg >> 1) | (bit << 14)
        if reg == 1:
            break
    return np.array(out, dtype=np.float64)


_LFSR = {}


def lfsr_table(short):
    if short not in _LFSR:
        t = _lfsr_table(short)
        # begin away from the all-but-one-zero seed state, whose long run of equal bits would thump
        t = np.roll(t, -(len(t) * 5 // 11))
        _LFSR[short] = t - t.mean()
    return _LFSR[short]


# ---------------------------------------------------------------------------------------------------------
# Oscillators. `freq` is an array of Hz per sample; phase starts at 0 so every note begins the same way.

def phase_of(freq, sr=SR):
    inc = np.asarray(freq, dtype=np.float64) / sr
    ph = np.empty_like(inc)
    ph[0] = 0.0
    np.cumsum(inc[:-1], out=ph[1:])
    return ph, inc


def _blep(t, dt):
    """PolyBLEP residual: rounds off the hard edges of square and saw waves to keep aliasing down."""
    out = np.zeros_like(t)
    m = t < dt
    x = t[m] / dt[m]
    out[m] = x + x - x * x - 1.0
    m = t > 1.0 - dt
    x = (t[m] - 1.0) / dt[m]
    out[m] = x * x + x + x + 1.0
    return out


def oscillator(wave_name, freq, sr=SR, duty=0.5, steps=0, short=False):
    n = len(freq)
    if n == 0:
        return np.zeros(0)
    ph, inc = phase_of(freq, sr)
    if wave_name == "noise":
        table = lfsr_table(short)
        idx = np.floor(ph).astype(np.int64) % len(table)
        return table[idx]
    t = ph - np.floor(ph)
    dt = np.clip(inc, 1e-9, 0.45)
    if wave_name == "square":
        d = np.clip(np.broadcast_to(np.asarray(duty, dtype=np.float64), (n,)), 0.02, 0.98)
        naive = np.where(t < d, 1.0, -1.0)
        t2 = t - d
        t2 -= np.floor(t2)
        out = naive + _blep(t, dt) - _blep(t2, dt)
        # centre the pulse so narrow duties carry no DC offset
        return out - (2.0 * d - 1.0)
    if wave_name == "saw":
        return 2.0 * t - 1.0 - _blep(t, dt)
    if wave_name == "triangle":
        # starts at 0 going up, like a sine
        u = t + 0.25
        u -= np.floor(u)
        out = 1.0 - 4.0 * np.abs(u - 0.5)
        if steps:
            # stepped triangle of the old sound chips: a little grit in the bass
            levels = float(steps - 1)
            out = np.round((out + 1.0) * 0.5 * levels) / levels * 2.0 - 1.0
        return out
    if wave_name == "sine":
        return np.sin(2.0 * math.pi * t)
    raise ValueError(f"unknown wave {wave_name!r}")


# ---------------------------------------------------------------------------------------------------------
# Envelopes and pitch curves.

def adsr(n, gate, a, d, s, r, sr=SR):
    """Amplitude for n samples: linear attack a, exponential decay d towards sustain s while the gate
    (seconds) is held, then a release r that lands exactly on 0. With s = 0 the sound is a one-shot:
    it dies away over a + d whatever the gate."""
    t = np.arange(n, dtype=np.float64) / sr
    a = max(a, 0.0015)  # a 0 ms attack clicks
    if s <= 0:
        d = max(d, 0.003)
        u = np.maximum(t - a, 0.0)
        dec = np.exp(-5.0 * u / d) * np.clip(1.0 - u / d, 0.0, 1.0)
        return np.where(t < a, t / a, dec)
    env = np.where(t < a, t / a, 1.0)
    if d > 0:
        dec = s + (1.0 - s) * np.exp(-5.0 * np.maximum(t - a, 0.0) / d)
        env = np.where(t < a, env, dec)
    else:
        env = np.where(t < a, env, s)
    if gate < a:
        level = gate / a
    elif d > 0:
        level = s + (1.0 - s) * math.exp(-5.0 * (gate - a) / d)
    else:
        level = s
    r = max(r, 0.003)
    u = t - gate
    rel = level * np.exp(-4.0 * np.clip(u, 0.0, None) / r) * np.clip(1.0 - u / r, 0.0, 1.0)
    return np.where(t < gate, env, rel)


@dataclass
class Tone:
    """One voice's sound. Pitches are in semitones (MIDI numbers); slides and vibrato too.
    s = 0 makes a one-shot (percussion): it rings for a + d and ignores the gate and r."""
    wave: str = "square"
    duty: float = 0.5
    duty_end: float = -1.0      # <0: no duty sweep
    steps: int = 0              # triangle quantisation levels, 0 = smooth
    short: bool = False         # noise: metallic short LFSR mode
    a: float = 0.002
    d: float = 0.1
    s: float = 0.6
    r: float = 0.05
    vol: float = 0.5
    slide: float = 0.0          # semitones reached after slide_time
    slide_time: float = 0.1
    slide_delay: float = 0.0
    vib: float = 0.0            # vibrato depth, semitones
    vib_rate: float = 6.0
    vib_delay: float = 0.0
    arp: tuple = ()             # semitone offsets cycled at arp_rate
    arp_rate: float = 20.0
    pluck: float = 0.0          # >0: each arpeggio step re-strikes and dies away over this many seconds
    lowpass: float = 0.0        # Hz, 0 = open
    lowpass_end: float = 0.0    # Hz at the end of the voice (sweep), 0 = same as lowpass
    res: float = 0.7            # filter Q
    noise_mul: float = 16.0     # noise: LFSR clock = note frequency * noise_mul

    @classmethod
    def from_dict(cls, params, where):
        known = {f.name: f for f in fields(cls)}
        kw = {}
        for k, v in params.items():
            if k not in known:
                raise ValueError(f"{where}: unknown tone parameter {k!r}")
            if k == "arp":
                v = tuple(float(x) for x in v)
            elif k == "wave":
                v = str(v)
                if v not in ("square", "saw", "triangle", "sine", "noise"):
                    raise ValueError(f"{where}: unknown wave {v!r}")
            elif k == "short":
                v = bool(v)
            elif k == "steps":
                v = int(v)
            else:
                v = float(v)
            kw[k] = v
        return cls(**kw)


def pitch_curve(tone, midi, n, sr=SR):
    t = np.arange(n, dtype=np.float64) / sr
    m = np.full(n, float(midi))
    if tone.slide:
        frac = np.clip((t - tone.slide_delay) / max(tone.slide_time, 1e-4), 0.0, 1.0)
        m += tone.slide * frac
    if tone.vib:
        fade = np.clip((t - tone.vib_delay) / 0.08, 0.0, 1.0)
        m += tone.vib * fade * np.sin(2.0 * math.pi * tone.vib_rate * np.maximum(t - tone.vib_delay, 0.0))
    if tone.arp:
        arp = np.asarray(tone.arp, dtype=np.float64)
        m += arp[(np.floor(t * tone.arp_rate).astype(np.int64)) % len(arp)]
    return m


def render_voice(tone, midi, gate, length=None, sr=SR):
    """One note: `gate` seconds held, then its release. `length` (seconds) cuts it short with a 3 ms fade,
    as a single-voice channel does when the next note starts."""
    if tone.s <= 0:
        full = max(tone.a, 0.0015) + max(tone.d, 0.003)
    else:
        full = gate + max(tone.r, 0.003)
    if length is not None and length < full:
        n = max(1, int(round(length * sr)))
        cut = True
    else:
        n = max(1, int(math.ceil(full * sr)))
        cut = False
    m = pitch_curve(tone, midi, n, sr)
    freq = midi_to_hz(m)
    if tone.wave == "noise":
        freq = freq * tone.noise_mul
    duty = tone.duty
    if tone.duty_end >= 0:
        duty = np.linspace(tone.duty, tone.duty_end, n)
    x = oscillator(tone.wave, freq, sr, duty=duty, steps=tone.steps, short=tone.short)
    x *= adsr(n, gate, tone.a, tone.d, tone.s, tone.r, sr)
    if tone.pluck > 0 and tone.arp:
        t = np.arange(n, dtype=np.float64) / sr
        u = (t * tone.arp_rate) % 1.0 / tone.arp_rate
        x *= np.exp(-5.0 * u / tone.pluck) * np.clip(u / 0.0015, 0.0, 1.0)
    if tone.lowpass > 0:
        end = tone.lowpass_end if tone.lowpass_end > 0 else tone.lowpass
        if end == tone.lowpass:
            x = lowpass_fir(x, tone.lowpass, sr)
        else:
            cutoff = tone.lowpass * np.power(end / tone.lowpass, np.linspace(0.0, 1.0, n))
            x = svf_lowpass(x, cutoff, tone.res, sr)
    if cut:
        f = min(n, int(0.003 * sr))
        if f > 1:
            x[-f:] *= np.linspace(1.0, 0.0, f)
    return x * tone.vol


# ---------------------------------------------------------------------------------------------------------
# Filters and effects.

def lowpass_kernel(cutoff, sr=SR, taps=63):
    fc = min(cutoff / sr, 0.49)
    k = np.arange(taps, dtype=np.float64) - (taps - 1) / 2.0
    h = 2.0 * fc * np.sinc(2.0 * fc * k) * np.blackman(taps)
    return h / h.sum()


def lowpass_fir(x, cutoff, sr=SR, taps=63):
    """Linear-phase low-pass, no delay (symmetric kernel, 'same' alignment)."""
    if len(x) == 0:
        return x
    return np.convolve(x, lowpass_kernel(cutoff, sr, taps), mode="same")[: len(x)]


def svf_lowpass(x, cutoff, q, sr=SR):
    """Trapezoidal state-variable low-pass whose cutoff may change every sample (filter sweeps).
    A per-sample loop: use it on short sounds only."""
    g = np.tan(math.pi * np.clip(cutoff, 20.0, sr * 0.45) / sr)
    k = 1.0 / max(q, 0.3)
    a1 = 1.0 / (1.0 + g * (g + k))
    a2 = g * a1
    a3 = g * a2
    ic1 = ic2 = 0.0
    xs = x.tolist()
    a1l, a2l, a3l = a1.tolist(), a2.tolist(), a3.tolist()
    out = [0.0] * len(xs)
    for i, v0 in enumerate(xs):
        v3 = v0 - ic2
        v1 = a1l[i] * ic1 + a2l[i] * v3
        v2 = ic2 + a2l[i] * ic1 + a3l[i] * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        out[i] = v2
    return np.array(out, dtype=np.float64)


def echo(x, delay, feedback, mix, sr=SR):
    """Feedback delay line (y = x + fb * y[n - D]), returned as dry + mix * wet. Processed block by block:
    every block only needs the block one delay earlier."""
    dlen = max(1, int(round(delay * sr)))
    wet = np.zeros_like(x)
    for start in range(dlen, len(x), dlen):
        end = min(start + dlen, len(x))
        prev = x[start - dlen:end - dlen] + wet[start - dlen:end - dlen]
        wet[start:end] = feedback * prev
    return x + mix * wet


def circular(fn, x, pre):
    """Apply a causal or centred process to a looping signal: feed it the loop's own end first so the head
    hears what came before it, as it will when the loop repeats."""
    pre = min(pre, len(x))
    pad = np.concatenate([x[len(x) - pre:], x, x[:pre]])
    return fn(pad)[pre:pre + len(x)]


def _sliding_min(v, half):
    from numpy.lib.stride_tricks import sliding_window_view
    padded = np.pad(v, half, mode="edge")
    return sliding_window_view(padded, 2 * half + 1).min(axis=1)


def _box_mean(v, half):
    padded = np.pad(v, half, mode="edge")
    c = np.concatenate([[0.0], np.cumsum(padded)])
    w = 2 * half + 1
    return (c[w:] - c[:-w]) / w


def limiter(x, ceiling_db=-1.5, window_ms=8.0, sr=SR, loop=False):
    """Look-ahead peak limiter. The gain at each sample is the mean over +-w of the minimum over +-w of the
    gain each sample needs, so it never lets a peak through and moves smoothly over ~2w.
    Returns (limited signal, largest gain reduction in dB)."""
    c = 10.0 ** (ceiling_db / 20.0)
    need = np.minimum(1.0, c / np.maximum(np.abs(x), 1e-12))
    if need.min() >= 1.0:
        return x.copy(), 0.0
    half = max(1, int(sr * window_ms / 1000.0))
    if loop:
        g = circular(lambda v: _box_mean(_sliding_min(v, half), half), need, 4 * half)
    else:
        g = _box_mean(_sliding_min(need, half), half)
    g = np.minimum(g, need)  # guards against float rounding in the mean
    return x * g, float(-20.0 * math.log10(g.min()))


def db(v):
    return -120.0 if v <= 1e-6 else 20.0 * math.log10(v)


def peak_dbfs(x):
    return db(float(np.max(np.abs(x)))) if len(x) else -120.0


def rms_dbfs(x):
    return db(float(np.sqrt(np.mean(np.square(x))))) if len(x) else -120.0


def to_pcm16(x):
    return np.clip(np.rint(x * 32767.0), -32767, 32767).astype("<i2")


def write_wav(path, x, sr=SR):
    pcm = to_pcm16(x)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(pcm.tobytes())


def read_wav(path):
    """Mono or stereo 16-bit WAV -> (float mono samples in -1..1, sample rate)."""
    with wave.open(str(path), "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError(f"{path}: not 16-bit PCM")
        ch, sr, n = w.getnchannels(), w.getframerate(), w.getnframes()
        data = np.frombuffer(w.readframes(n), dtype="<i2").astype(np.float64) / 32767.0
    if ch > 1:
        data = data.reshape(-1, ch).mean(axis=1)
    return data, sr
