#!/usr/bin/python3
"""Re-renders every sound and music loop into a temporary folder and compares with what is checked in
(data/sounds, data/music, docs/audio.md), then checks the clips themselves: format, length, peaks below
-1 dBFS, seamless music loops, music loudness within 3 dB, no two effects alike. Prints the level table.

    python3 tools/audio/check.py [--root ROOT]

Exit status 0 when every check passes.
"""
import os
import sys

try:
    import numpy  # noqa: F401
except ImportError:
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    sys.exit("check.py: numpy is missing (apt-get install python3-numpy)")

import argparse
import tempfile
import wave
from pathlib import Path

import numpy as np

sys.path.insert(0, str(Path(__file__).resolve().parent))
import build  # noqa: E402
import synth  # noqa: E402
from notation import NotationError  # noqa: E402

JINGLES = {"gameOverClip", "levelClearClip"}   # may run up to 4 s; every other effect 0.05 - 2 s
MUSIC_SECONDS = (25.0, 90.0)
PEAK_LIMIT_DB = -1.0
RMS_SPREAD_DB = 3.0
SIMILAR = 0.97        # spectrogram match above which two effects of about the same length count as alike


class Report:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, what):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print(f"FAIL: {what}")
        return ok


def wav_format(path):
    with wave.open(str(path), "rb") as w:
        return w.getnchannels(), w.getframerate(), w.getsampwidth(), w.getcomptype()


def compare_outputs(rep, root, fresh, tmp):
    for sub, ext in (("data/sounds", "wav"), ("data/music", "ogg")):
        have = {p.name for p in (root / sub).glob(f"*.{ext}")}
        want = {p.name for p in (fresh / sub).glob(f"*.{ext}")}
        rep.check(not (want - have), f"{sub}: missing {sorted(want - have)} (run tools/audio/build.py)")
        rep.check(not (have - want), f"{sub}: files with no source {sorted(have - want)}")
        for name in sorted(want & have):
            a, b = (root / sub / name).read_bytes(), (fresh / sub / name).read_bytes()
            if a == b:
                rep.check(True, "")
                continue
            if ext == "ogg":
                da, _ = build.decode_ogg(root / sub / name, tmp)
                db_, _ = build.decode_ogg(fresh / sub / name, tmp)
                same = len(da) == len(db_) and np.array_equal(da, db_)
                if same:
                    print(f"note: {sub}/{name}: encoder bytes differ from a rebuild, decoded audio is identical")
                rep.check(same, f"{sub}/{name}: differs from a rebuild, also after decoding")
            else:
                rep.check(False, f"{sub}/{name}: differs from a rebuild (sources changed without build.py?)")
    doc_a = root / "docs/audio.md"
    rep.check(doc_a.exists() and doc_a.read_text() == (fresh / "docs/audio.md").read_text(),
              "docs/audio.md: out of date (run tools/audio/build.py)")


def _features(x, sr):
    """Coarse spectrogram: 6 equal time slices of the clip, each a log spectrum over 24 log-spaced bands.
    Two effects that match here (same sweep, same timbre, same direction) would sound alike."""
    edges = np.geomspace(50, sr / 2, 25)
    out = []
    for part in np.array_split(x, 6):
        n = max(256, 1 << int(np.ceil(np.log2(max(len(part), 1)))))
        spec = np.abs(np.fft.rfft(np.pad(part, (0, n - len(part))) * np.hanning(n)))
        freqs = np.fft.rfftfreq(n, 1 / sr)
        out.extend(spec[(freqs >= lo) & (freqs < hi)].sum() + 1e-6 for lo, hi in zip(edges[:-1], edges[1:]))
    v = np.log10(np.array(out))
    v -= v.mean()
    return v / (np.linalg.norm(v) + 1e-12)


def check_clips(rep, root, tmp):
    rows = []
    feats = {}
    pcm = {}
    for path in sorted((root / "data/sounds").glob("*.wav")):
        name = path.stem
        fmt = wav_format(path)
        rep.check(fmt == (1, synth.SR, 2, "NONE"), f"{path}: format {fmt}, want mono {synth.SR} Hz 16-bit PCM")
        x, sr = synth.read_wav(path)
        secs = len(x) / sr
        hi = 4.0 if name in JINGLES else 2.0
        rep.check(0.05 <= secs <= hi, f"{name}: {secs:.2f} s, want 0.05 - {hi} s")
        rep.check(synth.peak_dbfs(x) < PEAK_LIMIT_DB, f"{name}: peak {synth.peak_dbfs(x):.2f} dBFS")
        rep.check(abs(x[0]) < 1e-3 and abs(x[-1]) < 1e-3, f"{name}: does not start and end on silence")
        feats[name] = (_features(x, sr), secs)
        pcm[name] = path.read_bytes()
        rows.append((name, "sound", secs, synth.peak_dbfs(x), synth.rms_dbfs(x), ""))
    names = sorted(feats)
    alike = []
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            sim = float(np.dot(feats[a][0], feats[b][0]))
            close_len = abs(feats[a][1] - feats[b][1]) < 0.25 * max(feats[a][1], feats[b][1])
            if pcm[a] == pcm[b] or (sim > SIMILAR and close_len):
                alike.append(f"{a}/{b} ({sim:.3f})")
    rep.check(not alike, f"effects that sound almost alike: {', '.join(alike)}")
    rms = {}
    for path in sorted((root / "data/music").glob("*.ogg")):
        name = path.stem
        x, sr = build.decode_ogg(path, tmp)
        secs = len(x) / sr
        rep.check(MUSIC_SECONDS[0] <= secs <= MUSIC_SECONDS[1], f"{name}: {secs:.1f} s long")
        rep.check(synth.peak_dbfs(x) < PEAK_LIMIT_DB, f"{name}: decoded peak {synth.peak_dbfs(x):.2f} dBFS")
        # the loop seam: the step from the last sample to the first must look like any other step
        steps = np.abs(np.diff(x))
        seam = abs(x[0] - x[-1])
        rep.check(seam <= max(np.percentile(steps, 99.0), 1e-3),
                  f"{name}: loop seam jumps {seam:.4f} (99% of steps are below {np.percentile(steps, 99.0):.4f})")
        # and there must be sound near both ends (a silent stretch at the seam is a gap in the loop)
        k = int(0.25 * sr)
        rep.check(synth.rms_dbfs(x[:k]) > -45 and synth.rms_dbfs(x[-k:]) > -45, f"{name}: silence at the loop seam")
        rms[name] = synth.rms_dbfs(x)
        rows.append((name, "music", secs, synth.peak_dbfs(x), rms[name],
                     f"first {x[0]:+.4f} last {x[-1]:+.4f} seam step {seam:.4f}"))
    if rms:
        spread = max(rms.values()) - min(rms.values())
        rep.check(spread <= RMS_SPREAD_DB, f"music loudness spread {spread:.1f} dB (RMS {rms})")
    return rows


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", default=str(build.REPO))
    args = ap.parse_args()
    root = Path(args.root)
    rep = Report()
    with tempfile.TemporaryDirectory() as tmp:
        fresh = Path(tmp) / "fresh"
        try:
            build.build_all(fresh, quiet=True)
        except (NotationError, ValueError) as e:
            sys.exit(f"check.py: rebuild failed: {e}")
        compare_outputs(rep, root, fresh, tmp)
        rows = check_clips(rep, root, tmp)
    print(f"{'clip':26s} {'kind':6s} {'length s':>9s} {'peak dBFS':>10s} {'RMS dBFS':>9s}")
    for name, kind, secs, peak, rms, seam in rows:
        print(f"{name:26s} {kind:6s} {secs:9.2f} {peak:10.1f} {rms:9.1f}  {seam}")
    print(f"audio: {rep.passed} passed, {rep.failed} failed")
    sys.exit(1 if rep.failed else 0)


if __name__ == "__main__":
    main()
