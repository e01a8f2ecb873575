"""Plays a level headless with the built game and reads the end of the run.

Every route line the generator writes is tried here before it is kept: a piece's candidate crossing is played
after the route so far, with a last line that pauses the game the moment the hero is past the piece, so the
dump shows him there (alive, or not) and the game clock at that point.
"""

import json
import os
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
GAME = os.path.join(ROOT, "build", "leapling")


class Result:
    def __init__(self, dump, code, err):
        self.code = code
        self.err = err
        p = dump.get("player") or {}
        self.x = p.get("x", -1e9)
        self.y = p.get("y", -1e9)
        self.dead = bool(p.get("isDead", True))
        self.lifes = p.get("lifes", 0)
        self.exited_bonus = bool(p.get("exitedBonus", False))
        self.finished = bool(p.get("levelFinished", False))
        self.time = dump.get("gameTime", 0.0)
        g = dump.get("game") or {}
        self.score = g.get("score", 0)
        self.max_score = g.get("maxScore", 0)
        self.coins = g.get("coins", 0)


def run(level, lines, seconds, until=None):
    """Plays `lines` (route script lines) on level `level` for `seconds` of run time; returns a Result."""
    fd, path = tempfile.mkstemp(prefix=f"route{os.path.basename(str(level))}-", suffix=".txt")
    with os.fdopen(fd, "w") as f:
        f.write("\n".join(lines) + "\n")
    where = ["--map", level] if isinstance(level, str) else ["--level", str(level)]
    args = [GAME, "--headless"] + where + ["--input", path, "--seconds", f"{seconds:.2f}", "--dump", "-"]
    if until:
        args += ["--until", until]
    try:
        r = subprocess.run(args, capture_output=True, text=True, timeout=120)
    finally:
        os.remove(path)
    try:
        dump = json.loads(r.stdout)
    except ValueError:
        dump = {}
    return Result(dump, r.returncode, r.stderr.strip())


def route_text(header, lines):
    return "".join(f"# {h}\n" for h in header) + "\n".join(lines) + "\n"
