#!/usr/bin/env python3
"""The level overview for designers: docs/levels.md, one line per level 1..80.

For each level it reads data/maps/levelN.tmx (its length in tiles, the kinds the level builder places from the
object layers, its bonus area) and plays its routes in tests/fixtures/levels headless with the built game:
levelN.txt to the level end gives the perfect-run time (the game time of the run's last dump, at the flag or the
beaten boss), and every route of the level (levelN.txt, levelN-bonus.txt, levelN-stars.txt) is played on to the
results, whose stored stars say how many stars the level's best route earns.

    python3 tools/levels_overview.py                 # writes docs/levels.md (the game built in build/)
    python3 tools/levels_overview.py --check         # exits 1 when docs/levels.md is not what it would write
    python3 tools/levels_overview.py --bin B --out F # another build, another file

Runs are deterministic (the same map and route give the same dump), so the file changes only when a level or
its routes do. Three runs go at a time (--jobs).
"""

import argparse
import concurrent.futures
import difflib
import json
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVELS = 80
LEVELS_PER_WORLD = 20
# A run's limit: the level timer's 200 s and a margin.
LIMIT_SECONDS = 240
# After the level end: the slide, the break before the advert and the results, which store the stars.
RESULTS_AFTER_END = 20

# Object layers the builder reads, and how the overview names what it places from each.
PLATFORM_LAYERS = {
    "platform_motor_big": "big motor platform",
    "platform_motor": "motor platform",
    "platform_zigzag": "zigzag platform",
    "platform_gravity": "falling platform",
    "platform_vertical": "vertical platform",
    "platform_vertical_multiple": "vertical platform row",
    "platform_horizontal": "horizontal platform",
}
OTHER_LAYERS = {
    "stand_destroy_blocks": "crumbling block",
    "trampoline": "trampoline",
    "trap": "trap",
    "checkpoint": "checkpoint",
}
BONUS_KINDS = {"under": "underground", "water": "water", "cloud": "clouds"}


def props(obj):
    out = {}
    for p in obj.iter("property"):
        out[p.get("name")] = p.get("value", p.text or "")
    return out


def read_map(path):
    """Width in tiles, the kinds placed (in a fixed order), and the bonus area ("none" when there is none)."""
    root = ET.parse(path).getroot()
    width = int(root.get("width"))
    layers = {}
    for group in root.iter("objectgroup"):
        layers.setdefault(group.get("name"), []).extend(group.findall("object"))

    enemies, bosses = [], []
    for o in layers.get("enemies", []):
        kind = props(o).get("1", "")
        if kind == "skeleton":
            bosses.append("boss " + props(o).get("2", "?"))
        elif kind and kind not in enemies:
            enemies.append(kind)
    kinds = sorted(enemies) + sorted(set(bosses))

    def contents(layer, prop):
        seen = set()
        for o in layers.get(layer, []):
            v = props(o).get(prop, "")
            if v:
                seen.add(v)
        return sorted(seen)

    for layer, name, prop in (("bonus_blocks", "bonus block", "1"), ("hidden_blocks", "hidden block", "1")):
        if layers.get(layer):
            c = contents(layer, prop)
            kinds.append(name + (" (" + ", ".join(c) + ")" if c else ""))
    if layers.get("destroyable_blocks"):
        c = contents("destroyable_blocks", "2")
        kinds.append("brick" + (" (" + ", ".join(c) + ")" if c else ""))
    for layer, name in OTHER_LAYERS.items():
        if layers.get(layer):
            kinds.append(name)
    kinds += [name for layer, name in PLATFORM_LAYERS.items() if layers.get(layer)]

    bonus = "none"
    objs = layers.get("hidden_bonus_level", [])
    marker = [props(o).get("2", "") for o in objs if props(o).get("1") == "isHiddenBonus"]
    if marker:
        bonus = BONUS_KINDS.get(marker[0], marker[0] or "?")
        ways = set()
        for o in objs:
            k = props(o).get("1")
            if k == "enter":
                ways.add("pipe")
            elif k == "clouds_enter":
                ways.add("balloon")
        if ways:
            bonus += " (" + ", ".join(sorted(ways)) + ")"
    return width, kinds, bonus


def play(binary, level, route, until_flag, seconds):
    """The dump of one headless run, or None when it did not reach its end."""
    args = [binary, "--headless", "--level", str(level), "--input", route, "--seconds", str(seconds), "--dump", "-"]
    if until_flag:
        args += ["--until", "flag"]
    r = subprocess.run(args, cwd=ROOT, capture_output=True, text=True, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    if r.returncode != 0:
        return None
    return json.loads(r.stdout)


def route_result(binary, level, route):
    """(game time at the level end, whether the hero came out of the bonus area by then, stars stored by the
    results) of one route; None where it does not get there."""
    end = play(binary, level, route, True, LIMIT_SECONDS)
    if end is None:
        return None, False, None
    done = play(binary, level, route, False, round(end["frame"] / 60 + RESULTS_AFTER_END, 2))
    stars = done["prefs"].get("STARS%d" % level) if done else None
    return end["gameTime"], bool(end.get("player", {}).get("exitedBonus")), stars


def routes_of(level):
    folder = os.path.join(ROOT, "tests", "fixtures", "levels")
    out = []
    for suffix in ("", "-bonus", "-stars"):
        path = os.path.join(folder, "level%d%s.txt" % (level, suffix))
        if os.path.exists(path):
            out.append(path)
    return out


def overview(binary, jobs):
    rows = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        pending = {}
        for level in range(1, LEVELS + 1):
            path = os.path.join(ROOT, "data", "maps", "level%d.tmx" % level)
            if not os.path.exists(path):
                rows.append((level, None))
                continue
            width, kinds, bonus = read_map(path)
            runs = {r: pool.submit(route_result, binary, level, r) for r in routes_of(level)}
            pending[level] = (width, kinds, bonus, runs)
            rows.append((level, pending[level]))
        lines, problems = [], []
        for level, entry in rows:
            world = (level - 1) // LEVELS_PER_WORLD + 1
            if entry is None:
                lines.append("| %d | %d | – | – | not shipped yet | – | – |" % (level, world))
                continue
            width, kinds, bonus, runs = entry
            results = {os.path.basename(r): f.result() for r, f in runs.items()}
            main_route = results.get("level%d.txt" % level)
            if main_route is None:
                problems.append("level %d has no route level%d.txt" % (level, level))
            perfect = main_route[0] if main_route else None
            if main_route and perfect is None:
                problems.append("level %d: its route does not reach the level end" % level)
            stars = [s for _, _, s in results.values() if s]
            best = max(stars) if stars else None
            if bonus != "none":
                through = sorted(name for name, (_, exited, _) in results.items() if exited)
                bonus += ", by " + ", ".join(through) if through else ", on no route"
            lines.append("| %d | %d | %d | %s | %s | %s | %s |" % (
                level, world, width, "%.1f" % perfect if perfect is not None else "not reached", ", ".join(kinds),
                bonus, best if best is not None else "–"))
    return lines, problems


HEADER = """# Levels

One line per level, made by `python3 tools/levels_overview.py` from the maps (data/maps/levelN.tmx) and their
routes (tests/fixtures/levels/levelN*.txt) played headless; do not edit it by hand. Length is the map's width
in tiles; the perfect run is the game time its route takes to the flag (or the beaten boss); kinds are what the
level builder places from the map's object layers (creatures and hazards by kind, bosses, blocks with their
contents, platforms); the bonus area is its kind, the way in and the routes that come out of it before the
level end; stars are those the level's best route (levelN.txt, levelN-bonus.txt or levelN-stars.txt) earns.
The level timer gives 200 s.

| Level | World | Length | Perfect run (s) | Kinds used | Bonus area | Stars reachable |
|---|---|---|---|---|---|---|
"""


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--bin", default=os.path.join(ROOT, "build", "leapling"))
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "levels.md"))
    ap.add_argument("--check", action="store_true", help="compare with --out instead of writing it")
    ap.add_argument("--jobs", type=int, default=3)
    a = ap.parse_args()
    if not os.access(a.bin, os.X_OK):
        sys.exit("levels_overview: %s: no game binary (build it first)" % a.bin)
    lines, problems = overview(a.bin, a.jobs)
    text = HEADER + "\n".join(lines) + "\n"
    for p in problems:
        print("levels_overview: " + p, file=sys.stderr)
    if a.check:
        try:
            with open(a.out, encoding="utf-8") as f:
                current = f.read()
        except OSError as e:
            sys.exit("levels_overview: %s: %s" % (a.out, e.strerror))
        if current != text:
            diff = difflib.unified_diff(current.splitlines(), text.splitlines(), "docs/levels.md (stored)",
                                        "docs/levels.md (now)", lineterm="", n=0)
            print("\n".join(list(diff)[:40]), file=sys.stderr)
            sys.exit("levels_overview: %s is not current; run python3 tools/levels_overview.py" % a.out)
        print("levels_overview: %s is current" % os.path.relpath(a.out, ROOT))
        return
    with open(a.out, "w", encoding="utf-8") as f:
        f.write(text)
    print("levels_overview: wrote %s" % os.path.relpath(a.out, ROOT))


if __name__ == "__main__":
    main()
