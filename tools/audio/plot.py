#!/usr/bin/python3
"""Waveform + spectrogram picture of clips, to eyeball clipping, silence and seams without listening.

    python3 tools/audio/plot.py OUT.png data/music/MainMusic.ogg [data/sounds/coinClip.wav@0.1:0.5 ...]

A clip may end in @START:LENGTH (seconds) to show only that stretch.

Each clip gets a band: the waveform (red where within 0.5 dB of full scale), the -1 dBFS lines, and a log
spectrogram (0 - 11 kHz) below it. A last strip shows the loop seam: the final and first 20 ms side by side.
"""
import os
import sys

try:
    import numpy  # noqa: F401
except ImportError:
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    sys.exit("plot.py: numpy is missing")

import subprocess
import tempfile
from pathlib import Path

import numpy as np
from PIL import Image, ImageDraw

sys.path.insert(0, str(Path(__file__).resolve().parent))
import synth  # noqa: E402

W = 1200
WAVE_H = 120
SPEC_H = 160
SEAM_W = 300


def load(path):
    path = Path(path)
    if path.suffix == ".ogg":
        with tempfile.TemporaryDirectory() as tmp:
            wav = Path(tmp) / "x.wav"
            subprocess.run(["oggdec", "-Q", "-o", str(wav), str(path)], check=True)
            return synth.read_wav(wav)
    return synth.read_wav(path)


def wave_img(x):
    img = Image.new("RGB", (W, WAVE_H), (20, 20, 28))
    d = ImageDraw.Draw(img)
    mid = WAVE_H // 2
    lim = 10 ** (-1 / 20)
    for yv in (lim, -lim):
        y = int(mid - yv * (mid - 2))
        d.line([(0, y), (W, y)], fill=(90, 60, 60))
    edges = np.linspace(0, len(x), W + 1).astype(int)
    for i in range(W):
        seg = x[edges[i]:max(edges[i + 1], edges[i] + 1)]
        lo, hi = float(seg.min()), float(seg.max())
        hot = max(abs(lo), abs(hi)) > 10 ** (-0.5 / 20)
        d.line([(i, int(mid - hi * (mid - 2))), (i, int(mid - lo * (mid - 2)))],
               fill=(255, 60, 60) if hot else (120, 200, 255))
    return img


def spec_img(x, sr):
    n = 1024
    hop = max(1, (len(x) - n) // W) if len(x) > n else 1
    frames = []
    win = np.hanning(n)
    for i in range(W):
        s = i * hop
        seg = x[s:s + n]
        if len(seg) < n:
            seg = np.pad(seg, (0, n - len(seg)))
        frames.append(np.abs(np.fft.rfft(seg * win)))
    mag = np.array(frames).T  # (freq, time)
    db = 20 * np.log10(mag + 1e-9)
    db = np.clip((db - db.max() + 60) / 60, 0, 1)
    # log frequency axis, 60 Hz .. 11 kHz
    hz = np.geomspace(sr / 2 * 0.999, 60.0, SPEC_H)
    rows = np.clip((hz / (sr / 2) * (mag.shape[0] - 1)).astype(int), 0, mag.shape[0] - 1)
    v = (db[rows] * 255).astype(np.uint8)
    rgb = np.stack([v, (v * 0.8).astype(np.uint8), (255 - v) // 3], axis=-1)
    return Image.fromarray(rgb, "RGB")


def seam_img(x, sr):
    k = int(0.02 * sr)
    seg = np.concatenate([x[-k:], x[:k]])
    img = Image.new("RGB", (SEAM_W, WAVE_H), (20, 20, 28))
    d = ImageDraw.Draw(img)
    mid = WAVE_H // 2
    pts = [(int(i * (SEAM_W - 1) / (len(seg) - 1)), int(mid - v * (mid - 2))) for i, v in enumerate(seg)]
    d.line(pts, fill=(180, 255, 140))
    d.line([(SEAM_W // 2, 0), (SEAM_W // 2, WAVE_H)], fill=(200, 80, 80))
    return img


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out = sys.argv[1]
    bands = []
    for arg in sys.argv[2:]:
        p, _, part = arg.partition("@")
        x, sr = load(p)
        if part:
            start, _, length = part.partition(":")
            s0 = int(float(start) * sr)
            x = x[s0:s0 + int(float(length) * sr)] if length else x[s0:]
        band = Image.new("RGB", (W + SEAM_W + 10, WAVE_H + SPEC_H + 24), (0, 0, 0))
        ImageDraw.Draw(band).text((4, 4), f"{Path(p).name}{'@' + part if part else ''}  {len(x) / sr:.2f} s  peak {synth.peak_dbfs(x):.1f} dBFS"
                                  f"  rms {synth.rms_dbfs(x):.1f} dBFS   (right: last|first 20 ms)",
                                  fill=(255, 255, 255))
        band.paste(wave_img(x), (0, 20))
        band.paste(spec_img(x, sr), (0, 20 + WAVE_H + 2))
        band.paste(seam_img(x, sr), (W + 10, 20))
        bands.append(band)
    img = Image.new("RGB", (bands[0].width, sum(b.height for b in bands)), (0, 0, 0))
    y = 0
    for b in bands:
        img.paste(b, (0, y))
        y += b.height
    img.save(out, optimize=False)


if __name__ == "__main__":
    main()
