"""Composes a level from set pieces along a seeded difficulty curve, and finds its routes by playing them."""

import os
import random

from mapgen import (Level, T_BUSH_S, T_FLOWER, T_FLOWER_ALT, T_GRASS, T_GRASS_ALT, T_ROCK, T_ROCK_BIG, T_SIGN)
import build_maps
from build_maps import clouds_room, flag_end, underground_room
import level5

from levelgen import pieces as P
from levelgen.play import run

H = 15
# Each world's own decoration pieces (tile ids 48-63 of its set, see data/tilesets/LAYOUT.txt).
DECOR = {
    1: [T_GRASS, None, T_FLOWER, None, 53, None, T_GRASS_ALT, 60, None, T_FLOWER_ALT, 54, None, T_ROCK, None, 52],
    2: [50, None, 52, None, 59, None, 51, T_ROCK, None, 55, None, 53, None, 58, T_ROCK_BIG, None, 54],
    3: [52, None, 58, None, 59, None, 53, T_ROCK, None, 55, None, 54, None, 52, 60, None],
    4: [60, None, 58, None, 52, None, 53, T_ROCK, None, 54, None, 61, None, 58, 55, None],
}

# The levels the generator makes: all but 1-5 and the castles.
LEVELS = [n for n in range(6, 80) if n % 10 != 0]


def world_of(n):
    return (n - 1) // 20 + 1


def index_in_world(n):
    """(position of level n among its world's generated levels, how many there are)."""
    w = world_of(n)
    mine = [m for m in LEVELS if world_of(m) == w]
    return mine.index(n), len(mine)


class Canvas:
    """The map being drawn and the facts pieces leave for each other."""

    def __init__(self, n, width, bonus):
        self.n = n
        self.world = world_of(n)
        sets = [f"world{self.world}"]
        if bonus != "none":
            sets.append({"under": "underground", "water": "water", "cloud": "clouds"}[bonus])
        self.lv = Level(f"level{n}", width, H, sets)
        self.look = (n // 3) % 3  # brick look
        self.checkpoints, self.ghosts = [], []
        self.enter_x = self.spawn_x = None
        self.spots = []

    def decor_spot(self, x0, x1, row_top=P.G):
        self.spots.append((x0, x1))


def decorate(c, x_end):
    pat = DECOR[c.world]
    lv = c.lv
    for x in range(1, x_end - 2):
        t = pat[(x * 7 + c.n) % len(pat)]
        top = lv.top_at(x)
        if t is None or top >= lv.h or top <= 1 or (x, top - 1) in lv.layers["deco"]:
            continue
        # Nothing in the way of pipes and stones (fixed tiles) or over water.
        if (x, top) in lv.fixed or (x, top - 1) in lv.fixed or (x, top) in lv.layers["back"]:
            continue
        lv.deco(x, t)
    for i, (a, b) in enumerate(c.spots):
        if b - a >= 6 and i % 3 == 1 and lv.top_at(a + 1) == lv.top_at(a + 2) < lv.h:
            lv.big(a + 1)
        elif b - a >= 5 and i % 3 == 2:
            lv.bush(a + 1, 3)


# ------------------------------------------------------------------ the curve
def plan(n):
    """The level's set pieces in order, and its bonus area kind."""
    w = world_of(n)
    k, count = index_in_world(n)
    rng = random.Random(f"leapling level {n}")
    d = min(1.0, 0.12 + 0.2 * (w - 1) + 0.3 * k / max(1, count - 1))  # difficulty 0..1
    target = [40, 48, 56, 64][w - 1] + ([22, 30, 38, 44][w - 1]) * k / max(1, count - 1)

    walkers = {1: ["worm", "gorble", "snail", "turtle"], 2: ["worm", "gorble", "crab", "hedgehog", "frog", "snail"],
               3: ["gorble", "turtle", "hedgehog", "frog", "crab", "snail"],
               4: ["hedgehog", "crab", "frog", "turtle", "gorble", "worm"]}[w]
    flyers = [("bee", 10), ("bird", 10), ("vbird", 11), ("spider", 11)]

    def gap():
        return P.Gap(g=rng.choice([2, 3, 3, 4] if d < 0.4 else [3, 4, 4, 5]), kind=rng.choice(["open", "open", "spikes", "crumble"]))

    def walker():
        return P.Walker(kind=rng.choice(walkers))

    def pipe():
        return P.Pipe(h=rng.choice([2, 3] if d < 0.4 else [3, 4]))

    def blocks():
        return P.Blocks(pattern=rng.choice(["bcbmb", "cbBbc", "bBhbs", "cbdbc", "bbmbb", "cchcc", "bsbBb"]))

    makers_last = [None]

    def made(m):
        def mk():
            makers_last[0] = m()
            return makers_last[0]
        return mk

    makers = {
        "pit": gap, "walker": walker, "pipe": pipe, "blocks": blocks,
        "hill": lambda: P.Step(h=rng.choice([2, 3]), w=rng.choice([7, 9, 11])),
        "staircase": lambda: P.Stairs(n=rng.choice([3, 4])),
        "trampoline": lambda: P.Trampoline(),
        "saw": lambda: P.Saw(),
        "fblock": lambda: P.FallingBlocks(),
        "flyer": lambda: P.Flyer(**dict(zip(("kind", "row"), rng.choice(flyers)))),
        "cactus": lambda: P.Cactus(),
        "pond": lambda: P.Pond(),
        "ghost": lambda: P.Ghost(),
        "chain": lambda: P.Chain(kind="chain"),
        "chain2": lambda: P.Chain(kind="chain2"),
        "fireball": lambda: P.FireballPit(),
        "snowman": lambda: P.Snowman(),
        "shuttle": lambda: P.Shuttle(),
        "lift": lambda: P.Lift(),
        "stones": lambda: P.Stones(),
        "ring": lambda: P.Wheel(kind="big"),
        "motor": lambda: P.Wheel(kind="motor"),
        "zigzag": lambda: P.Zigzag(),
    }
    makers = {k: made(v) for k, v in makers.items()}
    # New ideas in each world, one a level, in this order; the level that brings one shows it first, alone.
    order = {
        1: ["staircase", "saw", "fblock", "flyer", "stones", "pond", "shuttle", "cactus", "chain", "trampoline",
            "zigzag", "ring"],
        2: ["cactus", "saw", "fireball", "flyer", "shuttle", "stones", "hill", "chain", "lift", "pond", "snowman",
            "motor", "ghost", "zigzag", "chain2", "ring", "fblock"],
        3: ["snowman", "chain", "flyer", "zigzag", "stones", "ghost", "ring", "chain2", "pond", "shuttle", "cactus",
            "lift", "fblock", "motor", "saw", "fireball", "trampoline"],
        4: ["fireball", "chain2", "lift", "saw", "motor", "snowman", "flyer", "ring", "chain", "zigzag", "fblock",
            "ghost", "stones", "cactus", "shuttle", "pond", "trampoline"],
    }[w]
    base = ["pit", "walker", "pipe", "blocks", "hill"]
    new = order[k % len(order)]
    seen = order[:k + 1]
    pool = base + seen
    # The newest ideas come more often than the old ones.
    weights = [1.0] * len(base) + [1.0 + 0.8 * (i + 1) / len(seen) for i in range(len(seen))]

    bonus = "none"
    if rng.random() < 0.7:
        bonus = rng.choice(["under", "water", "cloud"])
    out = [P.Flat(w=20, coins="arc")]
    est = 6.0

    def est_of(p):
        return {"shuttle": 3, "lift": 5, "ring": 5, "motor": 5, "zigzag": 4, "cactus": 6, "pond": 1.5,
                "fireball": 2.5}.get(p, 0) + _width(makers_last[0]) / 11.0

    # The new idea, first on its own after the start.
    introduced = makers[new]()
    out += [introduced, P.Flat(w=10, coins="row")]
    est += est_of(new) + 1
    group_no = 0
    bonus_done = bonus == "none"
    checkpoint_done = False
    ghost_ok = True
    while est < target + 2:
        group_no += 1
        size = 2 + (1 if rng.random() < d else 0) + (1 if rng.random() < d * 0.5 else 0)
        for _ in range(size):
            name = rng.choices(pool, weights)[0]
            if name == "ghost" and (not ghost_ok or not bonus_done):
                name = "walker"
            if name == "ghost":
                ghost_ok = False
            p = makers[name]()
            out.append(p)
            est += est_of(name)
        # Rest and reward after tension.
        out.append(P.Flat(w=rng.choice([10, 12, 14]), coins=rng.choice(["arc", "row", "high"])))
        est += 1.2
        if not bonus_done and group_no >= 1:
            if bonus == "cloud":
                out += [P.Balloon(), P.Flat(w=8, coins="row"), P.Blocks(pattern="cbBbc"), P.Landing(), P.Flat(w=10)]
            else:
                out += [P.Enter(), P.Flat(w=8, coins="row"), P.Blocks(pattern="cbBbc"), P.Spawn(), P.Flat(w=10)]
            est += 4
            bonus_done = True
        if not checkpoint_done and est >= target * 0.45:
            out += [P.Checkpoint(), P.Flat(w=10, coins="row")]
            est += 2.5
            checkpoint_done = True
            ghost_ok = True
    if not checkpoint_done:
        out += [P.Checkpoint(), P.Flat(w=10)]
    out.append(P.Finish())
    return out, bonus, new


# ------------------------------------------------------------------ drawing
ROOM_W = {"under": 26, "water": 38, "cloud": 26, "none": 0}


def draw(n, pieces, bonus):
    width = sum(_width(p) for p in pieces)
    c = Canvas(n, width + ROOM_W[bonus] + 2, bonus)
    c.lv.player(4, 12)
    x = 0
    for p in pieces:
        x = p.draw(c, x)
    fin = pieces[-1]
    c.lv.deco(7, T_SIGN)
    # The flag and the garden behind it; the wall at the end closes the course.
    flag_end(c.lv, fin.flag, x)
    decorate(c, x)
    c.main_w = x
    if bonus == "under":
        underground_room(c.lv, x, ROOM_W[bonus])
    elif bonus == "water":
        level5.grotto(c.lv, x, ROOM_W[bonus])
    elif bonus == "cloud":
        clouds_room(c.lv, x, ROOM_W[bonus], c.spawn_x)
    c.lv.w = x + ROOM_W[bonus]
    _trim(c.lv)
    return c


def _width(p):
    c = _Measure()
    return p.draw(c, 0) - 0


class _Measure:
    """Draws a piece onto a scratch map to learn its width."""

    def __init__(self):
        self.lv = Level("scratch", 200, H, ["world1"])
        self.look = 0
        self.checkpoints, self.ghosts, self.spots = [], [], []
        self.enter_x = self.spawn_x = None

    def decor_spot(self, *a, **k):
        pass


def _trim(lv):
    lv.solid = [row[:lv.w] for row in lv.solid]
    _merge_ground(lv)


def _merge_ground(lv):
    """One physics rectangle for each run of ground at one height: pieces lay their ground side by side, and
    the hero's box can catch on the seam between two boxes where one would be."""
    rects = lv.objects.get("physics", [])
    out = []
    for r in sorted(rects, key=lambda r: (r[2], r[4], r[1])):
        name, x, y, w, h, props = r
        if out and not props and not out[-1][5]:
            pn, px, py, pw, ph, _ = out[-1]
            if py == y and ph == h and abs(px + pw - x) < 1e-9:
                out[-1] = (pn, px, py, pw + w, ph, {})
                continue
        out.append(r)
    lv.objects["physics"] = sorted(out, key=lambda r: (r[1], r[2]))


# ------------------------------------------------------------------ routes
# The longest perfect run a level may take: the timer gives 200 s.
MAX_SECONDS = 108


class Failed(Exception):
    pass


def write_raw(c):
    path = os.path.join(build_maps.MAPS, c.lv.name + ".tmx")
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(c.lv.tmx())
    return path


class Solver:
    def __init__(self, n, log, best=False):
        self.n = n
        self.log = log
        self.runs = 0
        self.best = best  # keep the way across that scores most, not the first that works

    def try_piece(self, prefix, piece, before, t_prev):
        if self.best:
            return self.try_best(prefix, piece, before, t_prev)
        horizon = t_prev + piece.budget()
        for i, cand in enumerate(piece.cands()):
            probe = piece.probe()
            lines = prefix + cand + ([probe] if probe else [])
            self.runs += 1
            if probe:
                r = run(self.n, lines, horizon + 2)
            else:
                r = run(self.n, lines, 200, until="flag")
            if piece.ok(r, before):
                return cand, r
        return None, None

    def try_best(self, prefix, piece, before, t_prev):
        horizon = t_prev + piece.budget()
        best = (None, None)
        for cand in piece.cands() + getattr(piece, "greedy", lambda: [])():
            probe = piece.probe()
            lines = prefix + cand + ([probe] if probe else [])
            self.runs += 1
            r = run(self.n, lines, horizon + 2) if probe else run(self.n, lines, 200, until="flag")
            if piece.ok(r, before) and (best[1] is None or r.score > best[1].score):
                best = (cand, r)
        return best

    def solve(self, pieces, prefix, start_index=0, before=None, t_prev=0.5, stop=None):
        """Routes pieces[start_index:] after `prefix`; returns (lines, last result) or raises Failed(index)."""
        lines = list(prefix)
        for i in range(start_index, len(pieces) if stop is None else stop):
            p = pieces[i]
            cand, r = self.try_piece(lines, p, before, t_prev)
            if cand is None:
                raise Failed(i)
            lines += ([f"# {p.name}"] if cand else []) + cand
            before, t_prev = r, r.time
        return lines, before


class Start:
    lifes = 1


def build(n, log=print):
    """Makes level n: map file and routes. Returns its summary."""
    pieces, bonus, new = plan(n)
    solver = Solver(n, log)
    bonus_route = None
    for attempt in range(80):
        c = draw(n, pieces, bonus)
        write_raw(c)
        try:
            lines, last = solver.solve(pieces, ["0.5 down Right"], before=Start(), t_prev=0.5)
            if last.time > MAX_SECONDS:
                # Too long for the timer's fair margin: the last busy pieces before the flag go.
                cut = 0.0
                while cut < last.time - MAX_SECONDS + 3:
                    i = max(j for j, p in enumerate(pieces[:-1])
                            if not isinstance(p, (P.Flat, P.Checkpoint, P.Enter, P.Spawn, P.Balloon, P.Landing)))
                    cut += (pieces[i].x1 - pieces[i].x0) / 11.0 + pieces[i].wait
                    log(f"level{n}: a perfect run takes {last.time:.1f} s; the {pieces[i].name} at {pieces[i].x0} goes")
                    del pieces[i]
                continue
            if bonus != "none":
                bonus_route = solve_bonus(n, c, pieces, solver, bonus, log)
            break
        except Failed as e:
            i = e.args[0]
            # A quiet piece nobody gets across was spoiled by the one before it (a creature that followed the
            # hero, a hazard still in the air): that one gives way.
            fixed = (P.Enter, P.Spawn, P.Balloon, P.Landing)
            while i > 1 and (isinstance(pieces[i], (P.Flat, P.Checkpoint)) or
                             (isinstance(pieces[i], fixed) and i > 1 and pieces[i - 1].fallback() is not None)):
                i -= 1
            if isinstance(pieces[i], fixed):
                log(f"level{n}: no way past the {pieces[i].name} at {pieces[i].x0}: the level goes without its bonus area")
                bonus = "none"
                pieces = [p for p in pieces if not isinstance(p, fixed)]
                continue
            fb = pieces[i].fallback()
            log(f"level{n}: no way across {pieces[i].name} at {pieces[i].x0}" + (" (bonus route)" if len(e.args) > 1 else "") +
                f"; using {fb.name if fb else 'rest'} instead")
            if fb is None:
                if isinstance(pieces[i], (P.Finish, P.Enter, P.Spawn, P.Balloon, P.Landing)):
                    raise SystemExit(f"level{n}: cannot route the {pieces[i].name}")
                fb = P.Flat(w=10)
            pieces[i] = fb
        except BonusFailed as e:
            log(f"level{n}: the bonus route fails at {e.args[0]}: the level ships without its bonus area")
            bonus = "none"
            pieces = [p for p in pieces if not isinstance(p, (P.Enter, P.Spawn, P.Balloon, P.Landing))]
    else:
        raise SystemExit(f"level{n}: no route found")
    return c, pieces, bonus, lines, last, bonus_route, solver.runs, new


class BonusFailed(Exception):
    pass


def solve_bonus(n, c, pieces, solver, bonus, log):
    ei = next(i for i, p in enumerate(pieces) if isinstance(p, (P.Enter, P.Balloon)))
    si = next(i for i, p in enumerate(pieces) if isinstance(p, (P.Spawn, P.Landing)))
    lines, before = solver.solve(pieces, ["0.5 down Right"], before=Start(), t_prev=0.5, stop=ei)
    t_prev = before.time if hasattr(before, "time") else 0.5
    room_x = c.main_w
    if bonus == "cloud":
        steps = [P.BalloonUp(pieces[ei], room_x + 2), P.Clouds(room_x, ROOM_W[bonus], c.spawn_x),
                 P.AfterClouds(pieces[si], c.spawn_x)]
    else:
        steps = [P.EnterDown(pieces[ei], room_x + 3), P.Room(bonus, room_x, ROOM_W[bonus], c.spawn_x),
                 P.OutOfPipe(pieces[si])]
    for s in steps:
        cand, r = solver.try_piece(lines, s, before, t_prev)
        if cand is None:
            raise BonusFailed(s.name)
        lines += [f"# {s.name}"] + cand
        before, t_prev = r, r.time
    try:
        lines, before = solver.solve(pieces, lines, start_index=si + 1, before=before, t_prev=t_prev)
    except Failed as e:
        raise Failed(e.args[0], "bonus")
    return lines


def stars_route(n, pieces, bonus, c, log=print):
    """A route that scores what it can: every piece crossed the way that scores most (through the bonus area
    where there is one). Returns (lines, result at the flag)."""
    solver = Solver(n, log, best=True)
    if bonus != "none":
        lines = solve_bonus(n, c, pieces, solver, bonus, log)
    else:
        lines, _ = solver.solve(pieces, ["0.5 down Right"], before=Start(), t_prev=0.5)
    return lines, run(n, lines, 200, until="flag"), solver.runs
