"""Makes the generated levels: python3 tools/maps/levelgen [--no-tiled] [--levels 6-9,11] [--jobs 3]
                         or plays their shipped routes: python3 tools/maps/levelgen --check

Every level but 1-5 and the castles is composed from the set pieces of pieces.py along each world's difficulty
curve (compose.py), and each piece's way across is found by playing the built game headless (build/leapling
must be built first): the first way that gets the hero past the piece alive is kept, and a piece nobody can
cross gives way to its gentler form, so the same tree always gives the same maps and routes. Writes
data/maps/levelN.tmx (re-saved by the real Tiled unless --no-tiled), tests/fixtures/levels/levelN.txt and,
for a level with a bonus area, levelN-bonus.txt; then tools/maps/levelgen/levels.json, one entry a level.
"""

import json
import os
import shutil
import subprocess
import sys
from multiprocessing import Pool

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, os.path.dirname(os.path.dirname(HERE)) if False else os.path.dirname(HERE))

from levelgen import compose  # noqa: E402
from levelgen.play import ROOT, run  # noqa: E402
import build_maps  # noqa: E402

ROUTES = os.path.join(ROOT, "tests", "fixtures", "levels")
SUMMARY = os.path.join(HERE, "levels.json")
BONUS_NAME = {"under": "underground", "water": "water", "cloud": "clouds", "none": "none"}
# Levels that also get a route for three stars (75% of the level's points).
STARS = {21, 41, 61}
SKIP_LAYERS = {"physics", "player", "coins", "finish", "hidden_bonus_level"}


def kinds_of(lv, main_w):
    out = set()
    for layer, objs in lv.objects.items():
        for (_name, x, _y, _w, _h, props) in objs:
            if x >= main_w and layer != "enemies":
                continue
            if layer == "enemies":
                out.add(props.get("1"))
            elif layer in ("bonus_blocks", "hidden_blocks"):
                out.add(layer)
                out.add("block:" + props.get("1"))
            elif layer == "destroyable_blocks":
                out.add(layer)
            elif layer not in SKIP_LAYERS:
                out.add(layer)
    if any(x < main_w and t in (lv.gid(26), lv.gid(27)) for (x, _y), t in lv.layers["back"].items()):
        out.add("water")
    return sorted(out)


def header(n, c, pieces, bonus, new, route_kind):
    names = ", ".join(p.name for p in pieces[1:-1])
    text = [f"Level {n} (world {c.world}), made by tools/maps/levelgen: {names}; the new idea is the {new}.",
            "Written by the generator, which found each line by playing the level: hold Right, and at each x"
            " (world units, one a tile) do what the line says."]
    if route_kind == "bonus" and bonus == "cloud":
        text.append(f"This route bumps the balloon block at x {c.enter_x}, rides the balloon up to the clouds and comes "
                    f"down at x {c.spawn_x}, then goes on to the flag.")
    elif route_kind == "bonus":
        text.append(f"This route goes down the pipe at x {pieces_x(pieces, 'Enter')} into the "
                    f"{BONUS_NAME[bonus]} area and back up at x {c.spawn_x}, then on to the flag.")
    return "".join(f"# {t}\n" for t in text)


def pieces_x(pieces, cls):
    for p in pieces:
        if type(p).__name__ == cls:
            return p.px
    return None


def resave(n, use_tiled):
    path = os.path.join(build_maps.MAPS, f"level{n}.tmx")
    if use_tiled and shutil.which("tiled"):
        tmp = os.path.join(build_maps.MAPS, f".level{n}.raw.tmx")
        os.replace(path, tmp)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        subprocess.run(["tiled", "--export-map", "tmx", tmp, path], check=True, env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.remove(tmp)


def one(args):
    n, use_tiled = args
    msgs = []
    try:
        return _one(n, use_tiled, msgs)
    except (Exception, SystemExit) as e:  # one level's trouble must not stop the others
        msgs.append(f"level{n}: not made: {e}")
        return None, msgs


def _one(n, use_tiled, msgs):
    c, pieces, bonus, main_route, main_res, bonus_route, runs, new = compose.build(n, msgs.append)
    resave(n, use_tiled)
    routes = []
    files = [("", main_route, "main")]
    if bonus_route:
        files.append(("-bonus", bonus_route, "bonus"))
    seconds = None
    for suffix, lines, kind in files:
        name = f"level{n}{suffix}.txt"
        text = header(n, c, pieces, bonus, new, kind) + "\n".join(lines) + "\n"
        path = os.path.join(ROUTES, name)
        with open(path, "w") as fh:
            fh.write(text)
        # The shipped map and route, played as CI plays them.
        r = run(n, text.splitlines(), 200, until="flag")
        good = r.code == 0 and (kind != "bonus" or r.exited_bonus)
        if not good:
            msgs.append(f"level{n}: {name} does not reach the flag on the saved map ({r.err[-200:]})")
            os.remove(path)
            continue
        routes.append(name)
        if kind == "main":
            seconds = round(r.time, 1)
    if n in STARS:
        try:
            stars(n, c, pieces, bonus if bonus_route else "none", new, use_tiled, routes, msgs)
        except Exception as e:  # the level and its routes stand without it
            msgs.append(f"level{n}: no stars route: {e!r}")
    entry = {"level": n, "world": c.world, "width": c.lv.w, "seconds": seconds,
             "kinds": kinds_of(c.lv, c.main_w), "bonus": BONUS_NAME[bonus] if bonus_route else "none",
             "routes": routes}
    msgs.append(f"level{n}: {c.lv.w} tiles, {seconds} s, {len(routes)} route(s), {runs} test runs")
    return entry, msgs


def stars(n, c, pieces, bonus, new, use_tiled, routes, msgs):
    lines, r, runs = compose.stars_route(n, pieces, bonus, c, msgs.append)
    r = run(n, lines, 200, until="flag")
    share = r.score / r.max_score if r.max_score else 0
    msgs.append(f"level{n}: the best-scoring route makes {r.score} of {r.max_score} ({share:.0%}), {runs} runs")
    if r.code == 0 and share >= 0.75:
        name = f"level{n}-stars.txt"
        head = header(n, c, pieces, bonus, new, "bonus" if bonus != "none" else "main")
        head += f"# This route takes what it can on the way: {r.score} of the level's {r.max_score} points.\n"
        with open(os.path.join(ROUTES, name), "w") as fh:
            fh.write(head + "\n".join(lines) + "\n")
        routes.append(name)


def parse_levels(spec):
    out = []
    for part in spec.split(","):
        if "-" in part:
            a, b = part.split("-")
            out += [n for n in range(int(a), int(b) + 1) if n in compose.LEVELS]
        elif part:
            out.append(int(part))
    return out


def check_one(entry):
    bad = []
    for name in entry["routes"]:
        with open(os.path.join(ROUTES, name)) as fh:
            lines = fh.read().splitlines()
        r = run(entry["level"], lines, 200, until="flag")
        if r.code != 0 or r.dead:
            bad.append(f"{name}: does not reach the flag ({r.err[-160:]})")
        elif "-bonus" in name and not r.exited_bonus:
            bad.append(f"{name}: reaches the flag without going through the bonus area")
    return entry["level"], bad


def check(jobs):
    """Plays every route levels.json lists, as CI does; exit status 1 when one fails."""
    with open(SUMMARY) as fh:
        entries = json.load(fh)
    failed = 0
    with Pool(min(jobs, 3)) as pool:
        for n, bad in pool.imap(check_one, entries):
            for b in bad:
                print(f"level{n}: {b}")
            failed += len(bad)
    total = sum(len(e["routes"]) for e in entries)
    print(f"{total - failed} passed, {failed} failed")
    return 1 if failed else 0


def main():
    argv = sys.argv[1:]
    if "--check" in argv:
        sys.exit(check(3))
    use_tiled = "--no-tiled" not in argv
    levels = compose.LEVELS
    jobs = 3
    if "--levels" in argv:
        levels = parse_levels(argv[argv.index("--levels") + 1])
    if "--jobs" in argv:
        jobs = int(argv[argv.index("--jobs") + 1])
    summary = {}
    if os.path.exists(SUMMARY):
        for e in json.load(open(SUMMARY)):
            summary[e["level"]] = e
    with Pool(min(jobs, 3)) as pool:
        for entry, msgs in pool.imap_unordered(one, [(n, use_tiled) for n in levels]):
            for m in msgs:
                print(m, flush=True)
            if entry is None:
                continue
            summary[entry["level"]] = entry
            with open(SUMMARY, "w") as fh:
                json.dump([summary[k] for k in sorted(summary)], fh, indent=1)
                fh.write("\n")


if __name__ == "__main__":
    main()
