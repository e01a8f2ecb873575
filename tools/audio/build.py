#!/usr/bin/python3
"""Rebuilds every sound effect (data/sounds/*.wav), every music loop (data/music/*.ogg) and docs/audio.md
from the descriptions in tools/audio/. Same sources, same bytes.

    python3 tools/audio/build.py [--out ROOT] [--jobs N]

Needs numpy and oggenc/oggdec (Debian: python3-numpy, vorbis-tools).
"""
import os
import sys

try:
    import numpy  # noqa: F401
except ImportError:
    # a python3 from another install may come first on PATH; Debian's has numpy
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    sys.exit("build.py: numpy is missing (apt-get install python3-numpy)")

import argparse
import shutil
import subprocess
import tempfile
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import effects  # noqa: E402
import music  # noqa: E402
import synth  # noqa: E402
from notation import NotationError  # noqa: E402

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent
EFFECTS_FILE = HERE / "effects.toml"
MUSIC_DIR = HERE / "music"
OGG_QUALITY = "4"

# Clip names the game's audio components and scenes refer to.
REQUIRED_EFFECTS = [
    "coinClip", "enemyStompClip", "jumpNormalClip", "jumpWaterClip", "hitBlockClip", "destroyBlockClip",
    "mushroomAppearClip", "playerGrowupClip", "playerDecreaseLifeClip", "shotClip", "WeaponseRewardedSound",
    "WeaponseEmptySound", "enemyDeadClip", "enterPipeClip", "iceBlockClip", "runningTimeClip",
    "trampoline1Clip", "trampoline2Clip", "slidingEnemyBounceClip", "baloonClip", "enemyStoneClip",
    "explosionClip", "fallingBlockClip", "flyingFishClip", "ghostClip", "gameOverClip", "flagDownClip",
    "levelClearClip", "highscoreClip", "__firespell", "MakeCageDown", "ButtonClick", "DiamondClip",
]
REQUIRED_MUSIC = ["MainMusic", "CloudsMusic", "UndergroundMusic", "WaterMusic", "CastleMusic", "BossMusic",
                  "StarMusic", "MenuMusic"]


def need_tool(name):
    if shutil.which(name) is None:
        sys.exit(f"build.py: {name} not found (apt-get install vorbis-tools)")


def encode_ogg(wav, ogg, title):
    # -s 1: fixed stream serial, so the same audio always gives the same file
    subprocess.run(["oggenc", "-Q", "-s", "1", "-q", OGG_QUALITY, "-t", title, "-o", str(ogg), str(wav)],
                   check=True)


def decode_ogg(ogg, tmpdir):
    wav = Path(tmpdir) / (Path(ogg).stem + ".decoded.wav")
    subprocess.run(["oggdec", "-Q", "-o", str(wav), str(ogg)], check=True)
    data, sr = synth.read_wav(wav)
    wav.unlink()
    return data, sr


def build_effect(name, clip, out_dir):
    x, reduction = effects.render(name, clip, EFFECTS_FILE)
    synth.write_wav(out_dir / f"{name}.wav", x)
    return name, reduction


def build_song(path, out_dir):
    name = path.stem
    song = music.parse_song(path, name)
    x, info = music.render_song(song)
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(tmp) / f"{name}.wav"
        synth.write_wav(wav, x)
        encode_ogg(wav, out_dir / f"{name}.ogg", name)
    return name, song.desc, info


def measure(path, tmpdir):
    if path.suffix == ".ogg":
        data, sr = decode_ogg(path, tmpdir)
    else:
        data, sr = synth.read_wav(path)
    return {"seconds": len(data) / sr, "peak": synth.peak_dbfs(data), "rms": synth.rms_dbfs(data)}


def write_doc(root, fx, songs):
    rows = []
    with tempfile.TemporaryDirectory() as tmp:
        for name, desc in songs:
            m = measure(root / "data/music" / f"{name}.ogg", tmp)
            rows.append(("music", name, m, desc))
        for name, desc in fx:
            m = measure(root / "data/sounds" / f"{name}.wav", tmp)
            rows.append(("sound", name, m, desc))
    lines = [
        "# Audio clips",
        "",
        "Made by `python3 tools/audio/build.py` from `tools/audio/effects.toml` (effects) and",
        "`tools/audio/music/*.txt` (music loops); `python3 tools/audio/check.py` rebuilds into a temporary folder",
        "and compares. Effects: `data/sounds/<name>.wav`, mono 22050 Hz 16-bit. Music: `data/music/<name>.ogg`,",
        "Vorbis mono 22050 Hz, each one seamless loop. Levels are measured on the files as the game decodes them.",
        "",
        "| name | kind | length s | peak dBFS | RMS dBFS | what it is |",
        "|---|---|---|---|---|---|",
    ]
    for kind, name, m, desc in rows:
        lines.append(f"| `{name}` | {kind} | {m['seconds']:.2f} | {m['peak']:.1f} | {m['rms']:.1f} | {desc} |")
    (root / "docs").mkdir(parents=True, exist_ok=True)
    (root / "docs/audio.md").write_text("\n".join(lines) + "\n", encoding="utf-8")
    return rows


def build_all(root, jobs=None, quiet=False):
    root = Path(root)
    need_tool("oggenc")
    need_tool("oggdec")
    clips = effects.load(EFFECTS_FILE)
    missing = [n for n in REQUIRED_EFFECTS if n not in clips]
    if missing:
        raise NotationError(f"{EFFECTS_FILE}: no clip for {', '.join(missing)}")
    song_files = sorted(MUSIC_DIR.glob("*.txt"))
    missing = [n for n in REQUIRED_MUSIC if not (MUSIC_DIR / f"{n}.txt").exists()]
    if missing:
        raise NotationError(f"{MUSIC_DIR}: no song file for {', '.join(missing)}")
    snd_dir = root / "data/sounds"
    mus_dir = root / "data/music"
    snd_dir.mkdir(parents=True, exist_ok=True)
    mus_dir.mkdir(parents=True, exist_ok=True)
    jobs = jobs or min(4, os.cpu_count() or 1)
    with ProcessPoolExecutor(max_workers=jobs) as pool:
        song_jobs = [pool.submit(build_song, p, mus_dir) for p in song_files]
        fx_jobs = [pool.submit(build_effect, n, clips[n], snd_dir) for n in sorted(clips)]
        fx_done = [j.result() for j in fx_jobs]
        songs_done = [j.result() for j in song_jobs]
    # drop clips whose description was removed
    for f in sorted(snd_dir.glob("*.wav")):
        if f.stem not in clips:
            f.unlink()
    for f in sorted(mus_dir.glob("*.ogg")):
        if f.stem not in {p.stem for p in song_files}:
            f.unlink()
    if not quiet:
        for name, reduction in fx_done:
            if reduction > 0.5:
                print(f"note: {name}: limiter took {reduction:.1f} dB")
        for name, _, info in songs_done:
            print(f"{name}: {info['seconds']:.1f} s, {info['bars']:g} bars, limiter {info['limit_db']:.1f} dB")
    rows = write_doc(root, [(n, clips[n]["desc"]) for n in sorted(clips)],
                     [(n, d) for n, d, _ in sorted(songs_done)])
    return rows, {n: i for n, _, i in songs_done}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=str(REPO), help="root that gets data/sounds, data/music and docs/")
    ap.add_argument("--jobs", type=int, default=0)
    args = ap.parse_args()
    try:
        rows, _ = build_all(args.out, args.jobs or None)
    except (NotationError, ValueError) as e:
        sys.exit(f"build.py: {e}")
    print(f"built {sum(1 for r in rows if r[0] == 'sound')} sounds and {sum(1 for r in rows if r[0] == 'music')} "
          f"music loops into {args.out}")


if __name__ == "__main__":
    main()
