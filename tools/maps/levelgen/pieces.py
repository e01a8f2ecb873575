"""The set pieces levels are made of.

A piece draws itself onto the map from column x0 and knows how it is crossed: `cands()` lists the ways to cross
it as route lines, best first (the composer plays them in turn and keeps the first that gets the hero past the
piece alive and unhurt). The hero holds Right on the way in and must hold it again on the way out. `fallback()`
is a gentler form of the same idea, used when no way across works.

Rows count down from the map's top edge; the ground's top is row 13 (world y -7.5), a tile column's x is its
world x. Heights in route lines are world y (row r's top edge is y 5.5 - r).
"""

from mapgen import (T_BACK_DARK, T_BUSH_S, T_FLOWER, T_FLOWER_ALT, T_GRASS, T_GRASS_ALT, T_ROCK, T_ROCK_BIG,
                    T_SIGN)

G = 13


def f(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def jump(x, hold):
    return [f"x>={f(x)} down Space", f"+{f(hold)} up Space"]


def jgrid(x, offs=(0, -0.5, 0.5, -1, 1, -1.5, 1.5), holds=(0.15, 0.25, 0.08, 0.35)):
    return [jump(x + o, h) for h in holds for o in offs]


def wait_grid(ws):
    return [round(w, 2) for w in ws]


class Piece:
    name = "piece"
    kinds = ()
    wait = 0.0  # seconds of standing still a crossing may take, beyond walking the width

    def __init__(self, **kw):
        self.__dict__.update(kw)

    def draw(self, c, x0):
        raise NotImplementedError

    def cands(self):
        return [[]]

    def end(self):
        return self.x1 - 1

    def probe(self):
        return f"x>={f(self.end())} pause"

    def ok(self, r, before):
        return (not r.dead) and r.lifes >= before.lifes and r.x >= self.end() - 0.01 and not r.finished

    def fallback(self):
        return None

    def budget(self):
        return (self.x1 - self.x0) / 5.0 + self.wait + 4.0


# ------------------------------------------------------------------ calm ground
class Flat(Piece):
    """A rest: flat ground, coins that lead on, something to look at."""
    name = "rest"

    def draw(self, c, x0):
        w = getattr(self, "w", 12)
        self.x0, self.x1 = x0, x0 + w
        c.lv.ground(x0, x0 + w, G)
        style = getattr(self, "coins", "arc")
        if style == "arc" and w >= 8:
            c.lv.coin_arc(x0 + 2, 10, min(6, w - 4))
        elif style == "row" and w >= 6:
            c.lv.coin_row(x0 + 2, 12, min(8, w - 4))
        elif style == "high" and w >= 8:
            c.lv.coin_row(x0 + 3, 9, min(5, w - 5))
        c.decor_spot(x0 + 1, x0 + w - 1)
        return self.x1

    def greedy(self):
        return [jump(self.x0 + o, h) for h in (0.08, 0.15, 0.25) for o in (0.5, 1.5, 2.5)]


class Checkpoint(Piece):
    """A flag to come back to, on quiet ground."""
    name = "checkpoint"
    kinds = ("checkpoint",)

    def draw(self, c, x0):
        self.x0, self.x1 = x0, x0 + 14
        c.lv.ground(x0, self.x1, G)
        c.lv.checkpoint(x0 + 4)
        c.lv.coin_row(x0 + 7, 12, 5)
        c.checkpoints.append(x0 + 4)
        return self.x1


class Gap(Piece):
    """A pit to jump: open, with spikes in it, or bridged by blocks that crumble under the hero."""
    name = "pit"

    def draw(self, c, x0):
        g, kind = self.g, getattr(self, "kind", "open")
        self.x0 = x0
        a = x0 + 4
        c.lv.ground(x0, a, G)
        if kind == "spikes":
            c.lv.spike_pit(a, a + g, G)
            self.kinds = ("trap",)
        elif kind == "crumble":
            c.lv.crumble(a, a + g, G)
            self.kinds = ("stand_destroy_blocks",)
        c.lv.coin_arc(a - 1, 10, g + 2, rise=2 if g > 2 else 1)
        self.edge = a
        self.x1 = a + g + 5
        c.lv.ground(a + g, self.x1, G)
        return self.x1

    def cands(self):
        out = []
        if getattr(self, "kind", "open") == "crumble":
            out.append([])
        return out + jgrid(self.edge - 1.2)

    def fallback(self):
        if self.g > 2:
            return Gap(g=self.g - 1, kind=getattr(self, "kind", "open"))
        return None


class Step(Piece):
    """A hill: up a step of `h` rows, along, and down again; a walker may patrol the top."""
    name = "hill"

    def draw(self, c, x0):
        h, w = self.h, self.w
        self.x0 = x0
        c.lv.ground(x0, x0 + 4, G)
        c.lv.ground(x0 + 4, x0 + 4 + w, G - h)
        c.lv.coin_row(x0 + 5, G - h - 3, min(5, w - 2))
        self.top = x0 + 4
        self.x1 = x0 + 4 + w + 4
        c.lv.ground(x0 + 4 + w, self.x1, G)
        c.decor_spot(x0 + 5, x0 + 3 + w, row_top=G - h)
        return self.x1

    def cands(self):
        return jgrid(self.top - 2.2, holds=(0.15, 0.25, 0.35, 0.08))


class Stairs(Piece):
    """A staircase up and a drop: one hop a step, or a long jump over two."""
    name = "staircase"

    def draw(self, c, x0):
        n = self.n
        self.x0 = x0
        c.lv.ground(x0, x0 + 3, G)
        for i in range(n):
            c.lv.ground(x0 + 3 + 2 * i, x0 + 5 + 2 * i, G - 1 - i)
        top = x0 + 3 + 2 * n
        c.lv.ground(top, top + 3, G - n)
        c.lv.coin_arc(top - 1, G - n - 3, 5, rise=1)
        for i in range(n):
            c.lv.ground(top + 3 + 2 * i, top + 5 + 2 * i, G - n + 1 + i)
        self.x1 = top + 3 + 2 * n + 3
        c.lv.ground(top + 3 + 2 * n, self.x1, G)
        return self.x1

    def cands(self):
        out = []
        for h in (0.08, 0.12, 0.05):
            for o in (-0.6, -0.3, -0.9, 0):
                out.append(sum((jump(self.x0 + 3 + 2 * i + o, h) for i in range(self.n)), []))
        for h in (0.2, 0.3):
            for o in (-0.6, -1.2):
                out.append(sum((jump(self.x0 + 3 + 4 * i + o, h) for i in range((self.n + 1) // 2)), []))
        return out


class Pipe(Piece):
    name = "pipe"
    kinds = ("pipe",)

    def draw(self, c, x0):
        self.x0 = x0
        c.lv.ground(x0, x0 + 9, G)
        self.px = x0 + 4
        c.lv.pipe(self.px, G - self.h)
        c.lv.coin_arc(self.px - 2, G - self.h - 2, 6, rise=1)
        self.x1 = x0 + 9
        return self.x1

    def cands(self):
        return jgrid(self.px - 2.0, holds=(0.15, 0.25, 0.35) if self.h > 2 else (0.15, 0.08, 0.25))

    def fallback(self):
        return Pipe(h=self.h - 1) if self.h > 2 else None


# ------------------------------------------------------------------ blocks
class Blocks(Piece):
    """A row of blocks over the path: bonus blocks, bricks (some with a coin in), one hidden block the coins
    point at."""
    name = "blocks"

    def draw(self, c, x0):
        self.x0, self.x1 = x0, x0 + 16
        lv = c.lv
        lv.ground(x0, self.x1, G)
        pat = self.pattern
        kinds = set()
        for i, ch in enumerate(pat):
            x = x0 + 4 + i
            if ch == "c":
                lv.bonus(x, 9, "coin"); kinds.add("bonus_blocks")
            elif ch == "m":
                lv.bonus(x, 9, "mush"); kinds.add("bonus_blocks")
            elif ch == "s":
                lv.bonus(x, 9, "star"); kinds.add("bonus_blocks")
            elif ch == "d":
                lv.bonus(x, 9, "diamond"); kinds.add("bonus_blocks")
            elif ch == "b":
                lv.brick(x, 9, look=c.look); kinds.add("destroyable_blocks")
            elif ch == "B":
                lv.brick(x, 9, look=c.look, content="coin"); kinds.add("destroyable_blocks")
            elif ch == "h":
                lv.hidden(x, 9, "coin"); kinds.add("hidden_blocks")
                lv.coin_arc(x - 2, 11, 3, rise=1)
        lv.coin_row(x0 + 4, 7, min(len(pat), 6))
        self.kinds = tuple(sorted(kinds))
        self.bx = x0 + 4
        return self.x1

    def greedy(self):
        # Stop under the blocks and bump them one after another.
        out = []
        for first in (0, 1):
            for step in (0.2, 0.18, 0.22):
                lines = []
                for i in range(first, len(self.pattern), 2):
                    if not lines:
                        lines += [f"x>={f(self.bx + i + 0.1)} up Right"]
                    else:
                        lines += ["+0.55 down Right", f"+{f(step)} up Right"]
                    lines += ["+0.02 down Space", "+0.05 up Space"]
                out.append(lines + ["+0.55 down Right"])
        return out


# ------------------------------------------------------------------ creatures
WALKERS = ("worm", "gorble", "snail", "turtle", "hedgehog", "crab", "frog")


class Walker(Piece):
    """A creature walking at the hero on open ground: jump it, or stomp it."""
    name = "walker"

    def draw(self, c, x0):
        self.x0, self.x1 = x0, x0 + 18
        c.lv.ground(x0, self.x1, G)
        self.ex = x0 + 13
        c.lv.enemy(self.kind, self.ex)
        c.lv.coin_arc(x0 + 5, 9, 5)
        self.kinds = (self.kind,)
        return self.x1

    def cands(self):
        out = []
        for d in (6, 5, 7, 4, 8, 3, 9, 10):
            for h in (0.15, 0.25, 0.08):
                out.append(jump(self.ex - d, h))
        return out

    def fallback(self):
        return Flat(w=12, coins="row")


class Flyer(Piece):
    """A creature in the air over the path (bee, bird, spider, vertical bird): walk under it, or wait for it."""
    name = "flyer"

    def draw(self, c, x0):
        self.x0, self.x1 = x0, x0 + 20
        c.lv.ground(x0, self.x1, G)
        self.ex = x0 + 12
        c.lv.enemy(self.kind, self.ex, self.row)
        c.lv.coin_row(x0 + 8, 12, 6)
        self.kinds = (self.kind,)
        return self.x1

    def cands(self):
        out = [[]]
        for w in (0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 0.25, 0.75, 1.25, 1.75):
            out.append([f"x>={f(self.ex - 9)} up Right", f"+{f(w)} down Right"])
        for d in (4, 6, 2):
            out.append(jump(self.ex - d, 0.08))
        return out

    def fallback(self):
        return Flat(w=12, coins="row")


class Cactus(Piece):
    """A cactus in its pipe: wait until it has gone down, then hop over."""
    name = "cactus"
    kinds = ("cactus", "pipe")
    wait = 6.0

    def draw(self, c, x0):
        self.x0, self.x1 = x0, x0 + 16
        c.lv.ground(x0, self.x1, G)
        self.px = x0 + 9
        c.lv.pipe(self.px, G - 2)
        c.lv.enemy("cactus", self.px + 1, G - 1)
        c.lv.coin_arc(self.px - 1, G - 5, 4)
        return self.x1

    def cands(self):
        out = []
        for w in (5.8, 5.0, 6.5, 4.2, 3.4, 2.6, 1.8, 1.0, 7.2, 0.4):
            for d in (2.2, 1.6, 2.8):
                out.append([f"x>={f(self.px - 7)} up Right", f"+{f(w)} down Right"] + jump(self.px - d, 0.25))
        return out

    def fallback(self):
        return Pipe(h=2)


class Pond(Piece):
    """A pond with a flying fish: let it leap, then jump across while it is up."""
    name = "pond"
    kinds = ("ffish", "water")
    wait = 2.0

    def draw(self, c, x0):
        self.x0 = x0
        a = x0 + 6
        c.lv.ground(x0, a, G)
        c.lv.water(a, a + 4, G, c.lv.h - 1)
        c.lv.enemy("ffish", a + 2, G)
        c.lv.coin_arc(a - 1, 9, 6)
        self.a = a
        self.x1 = a + 9
        c.lv.ground(a + 4, self.x1, G)
        return self.x1

    def cands(self):
        out = []
        for w in (1.05, 0.8, 1.3, 0.5, 1.6, 0.2, 1.9, 2.3, 0.0):
            for d in (1.0, 1.6):
                out.append([f"x>={f(self.a - 3)} up Right", f"+{f(w)} down Right"] + jump(self.a - d, 0.25))
        return out

    def fallback(self):
        return Gap(g=3)


class Ghost(Piece):
    """A ghost's run: long flat open ground; the ghost comes down ahead and sweeps left over the grass."""
    name = "ghost"
    kinds = ("ghost",)

    def draw(self, c, x0):
        self.x0, self.x1 = x0, x0 + 30
        c.lv.ground(x0, self.x1, G)
        gx = x0 + 18
        c.lv.enemy("ghost", gx, 1)
        c.lv.coin_row(x0 + 6, 10, 8)
        c.ghosts.append(gx)
        return self.x1

    def cands(self):
        out = [[]]
        for w in (0.5, 1.0, 1.5, 2.0, 3.0):
            out.append([f"x>={f(self.x0 + 4)} up Right", f"+{f(w)} down Right"])
        for d in (6, 9, 12, 15):
            out.append(jump(self.x0 + d, 0.25))
        return out

    def fallback(self):
        return Flat(w=14, coins="row")


# ------------------------------------------------------------------ hazards
def hazard(lv, kind, x, row):
    lv.obj("enemies", x, row, name=kind, **{"1": kind})


class Saw(Piece):
    name = "saw"
    kinds = ("saw",)

    def draw(self, c, x0):
        self.x0, self.x1 = x0, x0 + 14
        c.lv.ground(x0, self.x1, G)
        self.hx = x0 + 8
        hazard(c.lv, "saw", self.hx, 12)
        c.lv.coin_arc(self.hx - 3, 10, 6, rise=2)
        return self.x1

    def cands(self):
        return jgrid(self.hx - 3.0, offs=(0, -0.5, 0.5, -1, 1, -2, 2, 3))


class FallingBlocks(Piece):
    name = "falling blocks"
    kinds = ("fblock",)

    def draw(self, c, x0):
        self.x0, self.x1 = x0, x0 + 18
        c.lv.ground(x0, self.x1, G)
        for x in (x0 + 9, x0 + 10):
            hazard(c.lv, "fblock", x + 0.5, 8)
        c.lv.coin_row(x0 + 8, 10, 4)
        self.bx = x0 + 9
        return self.x1

    def cands(self):
        out = []
        for d in (2.5, 2.0, 3.0, 1.5, 3.5):
            for h in (0.15, 0.08, 0.25):
                out.append(jump(self.bx - d, h))
        out.append([])
        for w in (0.5, 1.0, 1.5):
            out.append([f"x>={f(self.bx - 6)} up Right", f"+{f(w)} down Right"] + jump(self.bx - 2.5, 0.15))
        return out

    def fallback(self):
        return Flat(w=12)


class Chain(Piece):
    """A fire chain turning about a stone over the path (short, or long and high)."""
    name = "fire chain"

    def draw(self, c, x0):
        self.x0, self.x1 = x0, x0 + 20
        c.lv.ground(x0, self.x1, G)
        long_ = self.kind == "chain2"
        row = 6 if long_ else 8
        col = x0 + 10
        c.lv.stone(col, row)
        hazard(c.lv, self.kind, col + 0.5, row - 0.1875)
        c.lv.coin_row(col - 3, 12, 7)
        self.col = col
        self.kinds = (self.kind,)
        return self.x1

    def cands(self):
        out = [[]]
        for w in (0.5, 1.0, 1.5, 2.0, 0.25, 0.75, 1.25, 1.75, 2.5, 3.0):
            out.append([f"x>={f(self.col - 9)} up Right", f"+{f(w)} down Right"])
        return out

    def fallback(self):
        return Flat(w=12)


class FireballPit(Piece):
    name = "fireball pit"
    kinds = ("fireball",)
    wait = 3.0

    def draw(self, c, x0):
        self.x0 = x0
        a = x0 + 8
        c.lv.ground(x0, a, G)
        hazard(c.lv, "fireball", a + 1.5, G)
        c.lv.coin_arc(a - 1, 10, 5)
        self.a = a
        self.x1 = a + 3 + 6
        c.lv.ground(a + 3, self.x1, G)
        return self.x1

    def cands(self):
        out = []
        for w in (2.25, 1.5, 3.0, 0.75, 3.75, 0.0, 1.1, 1.9, 2.6, 3.4, 4.2):
            for d in (1.0, 1.5):
                out.append([f"x>={f(self.a - 1.2)} up Right", f"+{f(w)} down Right"] + jump(self.a - d + 0.6, 0.15))
        return out

    def fallback(self):
        return Gap(g=3)


class Snowman(Piece):
    """A snowman with a cannon: jump its balls and stomp it."""
    name = "snowman"
    kinds = ("snowman",)

    def draw(self, c, x0):
        self.x0, self.x1 = x0, x0 + 20
        c.lv.ground(x0, self.x1, G)
        self.ex = x0 + 14
        hazard(c.lv, "snowman", self.ex + 0.5, G - 1)
        c.lv.coin_arc(x0 + 6, 9, 5)
        return self.x1

    def cands(self):
        out = []
        for d in (3, 4, 2, 5, 6, 7, 8, 9):
            for h in (0.15, 0.25, 0.08):
                out.append(jump(self.ex - d, h))
        for d in (9, 12):
            for d2 in (4, 3, 5):
                out.append(jump(self.ex - d, 0.15) + jump(self.ex - d2, 0.15))
        return out

    def fallback(self):
        return Flat(w=12)


class Trampoline(Piece):
    """A trampoline launch: over a wall too tall to jump, coins high in the sky (a secret over the view's top
    for whoever bounces on it at full height)."""
    name = "trampoline"
    kinds = ("trampoline",)

    def draw(self, c, x0):
        self.x0 = x0
        lv = c.lv
        self.tx = x0 + 6
        wall = getattr(self, "wall", False)
        self.x1 = x0 + 22
        lv.ground(x0, self.x1, G)
        lv.trampoline(self.tx)
        for r in (1, 2):
            lv.coin_row(self.tx + 2, r, 3)
        if wall:
            lv.ground(self.tx + 5, self.tx + 7, G - 7)
        lv.coin_arc(self.tx + 1, 6, 5)
        return self.x1

    def cands(self):
        out = []
        for d in (1.5, 2.0, 2.5, 1.0, 3.0):
            for h in (0.08, 0.15, 0.25):
                out.append(jump(self.tx - d, h))
        return out

    def fallback(self):
        return Flat(w=14)


# ------------------------------------------------------------------ moving platforms (shapes of level 4)
def plat(lv, layer, x, row, w=3, **props):
    lv.obj(layer, x, row, w, 0.5, name=layer.replace("platform_", ""), **props)


class Shuttle(Piece):
    """A pit crossed on a shuttle that comes to its edge: step on, ride, step off."""
    name = "shuttle"
    kinds = ("platform_horizontal",)
    wait = 4.0

    def draw(self, c, x0):
        self.x0 = x0
        a = x0 + 4
        c.lv.ground(x0, a, G)
        plat(c.lv, "platform_horizontal", a + 0.5, G, **{"1": "10"})
        c.lv.coin_row(a + 3, 11, 8)
        self.a = a
        self.x1 = a + 14 + 5
        c.lv.ground(a + 14, self.x1, G)
        return self.x1

    def cands(self):
        out = []
        for w in [1.4] + [0.3 + 0.1 * i for i in range(32) if i != 11]:
            for far in (10.5,):
                out.append([f"x>={f(self.a - 1.3)} up Right", f"+{f(w)} down Right", "+0.22 up Right",
                            f"x>={f(self.a + far)} down Right", "+0 down Space", "+0.1 up Space"])
        return out

    def fallback(self):
        return Gap(g=4)


class Lift(Piece):
    """The lift up a cliff too tall to jump, and down the far side past the column that sinks for ever."""
    name = "lift"
    kinds = ("platform_vertical", "platform_vertical_multiple")
    wait = 6.0

    def draw(self, c, x0):
        self.x0 = x0
        a = x0 + 4
        lv = c.lv
        lv.ground(x0, a, G)
        plat(lv, "platform_vertical", a, G)
        lv.coin_row(a, 7, 3)
        lv.ground(a + 3, a + 20, 5)
        lv.coin_row(a + 8, 4, 8)
        plat(lv, "platform_vertical_multiple", a + 21.5, 0)
        self.a = a
        self.x1 = a + 23 + 10
        lv.ground(a + 23, self.x1, G)
        return self.x1

    def cands(self):
        out = []
        # Wait at the edge for the lift to come level, hop on, ride up, walk off onto the cliff.
        for w in [2.5, 3.5] + [i * 0.25 for i in range(0, 26) if i not in (10, 14)]:
            out.append([f"x>={f(self.a - 0.7)} up Right", f"+{f(w)} down Right", "+0 down Space", "+0.05 up Space",
                        "+0.13 up Right", "y>=0.6 down Right"])
        return out

    def fallback(self):
        return Stairs(n=3)


class Stones(Piece):
    """Stepping stones over a pit that fall once stood on: keep hopping."""
    name = "falling stones"
    kinds = ("platform_gravity",)

    def draw(self, c, x0):
        self.x0 = x0
        a = x0 + 5
        c.lv.ground(x0, a, G)
        self.stones = [a + 1, a + 7, a + 13]
        for x in self.stones:
            plat(c.lv, "platform_gravity", x, 12)
            c.lv.coin_row(int(x) + 1, 10, 2)
        self.a = a
        self.x1 = a + 19 + 5
        c.lv.ground(a + 19, self.x1, G)
        return self.x1

    def cands(self):
        # Each hop as soon as the last one has landed: the stones give way under a hero who waits.
        out = []
        for T in (0.58, 0.56, 0.6, 0.54, 0.62, 0.52, 0.64, 0.5, 0.66):
            for h in (0.05, 0.03, 0.08):
                for first in (-2.5, -2.2, -2.8):
                    lines = jump(self.a + first, h)
                    for _ in self.stones:
                        lines += [f"+{f(T - h)} down Space", f"+{f(h)} up Space"]
                    out.append(lines)
        return out

    def fallback(self):
        return Gap(g=4)


class Wheel(Piece):
    """A pit crossed on a turning platform (the ring of four, or the two-armed motor): from the left ledge onto
    a platform as it comes level, round the top, off onto the right ledge."""
    name = "wheel"
    wait = 6.0

    def draw(self, c, x0):
        self.x0 = x0
        lv = c.lv
        a = x0 + 5
        lv.ground(x0, a, G)
        lv.ground(a, a + 4, 10)
        layer = "platform_motor_big" if self.kind == "big" else "platform_motor"
        self.kinds = (layer,)
        plat(lv, layer, a + 12, 10.25, w=1)
        lv.coin_row(a + 9, 3 if self.kind == "big" else 5, 7)
        lv.ground(a + 20, a + 26, 10)
        self.a = a
        self.x1 = a + 26 + 5
        lv.ground(a + 26, self.x1, G)
        return self.x1

    def end(self):
        return self.a + 24

    def cands(self):
        out = []
        for w in [0.2 * i for i in range(0, 45)]:
            for far in (19.0, 18.0):
                out.append(jump(self.a - 2.2, 0.2) + [f"x>={f(self.a + 1.6)} up Right", f"+{f(w)} down Right",
                                                      "+0.22 up Right", f"x>={f(self.a + far)} down Right",
                                                      "+0 down Space", "+0.08 up Space"])
        return out

    def fallback(self):
        return Stairs(n=3)


class Zigzag(Piece):
    """The zigzag climber from the ground up to a ledge."""
    name = "zigzag"
    kinds = ("platform_zigzag",)
    wait = 5.0

    def draw(self, c, x0):
        self.x0 = x0
        lv = c.lv
        a = x0 + 4
        lv.ground(x0, a, G)
        plat(lv, "platform_zigzag", a + 2, G)
        lv.ground(a + 7, a + 16, 9)
        lv.coin_row(a + 8, 7, 4)
        self.a = a
        self.x1 = a + 16 + 6
        lv.ground(a + 16, self.x1, G)
        return self.x1

    def cands(self):
        out = []
        for w in [0.25 * i for i in range(0, 24)]:
            for r in (0.5, 0.35):
                out.append([f"x>={f(self.a - 0.7)} up Right", f"+{f(w)} down Right", "+0 down Space",
                            "+0.08 up Space", f"+{f(r)} up Right", "+0.17 down Right", "+0 down Space",
                            "+0.08 up Space"])
        return out

    def fallback(self):
        return Step(h=3, w=9)


# ------------------------------------------------------------------ bonus areas
class Enter(Piece):
    """The pipe down to the bonus area: jumped over on the main route, squatted on by the bonus route."""
    name = "bonus pipe"
    kinds = ("pipe", "hidden_bonus_level")

    def draw(self, c, x0):
        self.x0, self.x1 = x0, x0 + 12
        c.lv.ground(x0, self.x1, G)
        self.px = x0 + 5
        c.lv.pipe(self.px, G - 3)
        c.lv.bonus_point("enter", self.px + 0.75, G - 3.5)
        c.lv.coin_arc(self.px - 2, G - 6, 6, rise=1)
        c.enter_x = self.px
        return self.x1

    def cands(self):
        return jgrid(self.px - 2.0, holds=(0.25, 0.35, 0.15))


class EnterDown(Piece):
    """The bonus route's way into the pipe: onto its top, squat."""
    name = "into the pipe"

    def __init__(self, enter, room_x, **kw):
        super().__init__(**kw)
        self.enter, self.room_x = enter, room_x
        self.x0 = self.x1 = enter.x1

    def end(self):
        return self.room_x

    def cands(self):
        out = []
        px = self.enter.px
        for d in (2.0, 2.5, 1.5, 3.0):
            for h in (0.25, 0.35, 0.15):
                for r in (0.6, 0.9, 0.3):
                    out.append(jump(px - d, h) + [f"x>={f(px + r)} up Right", "+0.3 down Down", "+1.5 up Down"])
        return out

    def budget(self):
        return 8.0


class Room(Piece):
    """The bonus room's course from where the hero drops in to the pipe out, then back on the main course."""
    name = "bonus room"

    def __init__(self, kind, bx, w, spawn_x, **kw):
        super().__init__(**kw)
        self.kind, self.bx, self.w, self.spawn_x = kind, bx, w, spawn_x
        self.x0, self.x1 = bx, bx + w

    def end(self):
        return self.spawn_x

    def probe(self):
        return "+3 pause"

    def ok(self, r, before):
        return (not r.dead) and r.lifes >= before.lifes and r.exited_bonus and abs(r.x - self.spawn_x) < 6

    def cands(self):
        bx, px = self.bx, self.bx + self.w - 6
        out = []
        if self.kind == "under":
            # Land first (a jump in the air is lost), then up the step and onto the pipe.
            for h in (0.15, 0.25, 0.08):
                for d in (2.0, 2.5, 1.5, 3.0):
                    for r in (1.1, 0.9, 1.3):
                        out.append(["x>=%s tap Z" % f(bx + 1), "+1.2 down Right"] + jump(bx + 7.6, 0.15) +
                                   jump(px - d, h) +
                                   [f"x>={f(px + r)} up Right", "+0.3 down Down", "+1.5 up Down"])
        else:
            for n in (2, 3, 1):
                for d in (2.0, 2.5, 1.5, 3.0, 1.0):
                    for r in (1.1, 0.9, 1.3):
                        strokes = []
                        for i in range(n):
                            strokes += [f"x>={f(px - d)} down Space" if i == 0 else "+0.12 down Space",
                                        "+0.1 up Space"]
                        # Swimming down onto the pipe takes a while: squat once there.
                        out.append(["+0.5 down Right"] + jump(bx + 9, 0.1) + strokes +
                                   [f"x>={f(px + r)} up Right", "+1.2 down Down", "+1.5 up Down"])
        return out

    def budget(self):
        return self.w / 2.0 + 12.0


class Spawn(Piece):
    """The pipe the bonus area lets the hero out of (jumped over on the main route)."""
    name = "way back"
    kinds = ("pipe",)

    def draw(self, c, x0):
        self.x0, self.x1 = x0, x0 + 12
        c.lv.ground(x0, self.x1, G)
        self.px = x0 + 4
        c.lv.pipe(self.px, G - 2)
        c.lv.bonus_point("spawn", self.px + 1, G - 2)
        c.spawn_x = self.px + 1
        c.lv.coin_row(self.px + 4, 12, 4)
        return self.x1

    def cands(self):
        return jgrid(self.px - 2.0, holds=(0.15, 0.25, 0.08))


class OutOfPipe(Piece):
    """After the bonus area: off the pipe top and on."""
    name = "out of the pipe"

    def __init__(self, spawn, **kw):
        super().__init__(**kw)
        self.spawn = spawn
        self.x0, self.x1 = spawn.px, spawn.x1

    def cands(self):
        return [["+%s down Right" % f(w)] for w in (0.3, 0.8, 1.5, 0.0, 2.5)]


class Balloon(Piece):
    """The balloon block over the path: the main route runs under it; bumped, it brings down the balloon that
    carries the hero up to the clouds."""
    name = "balloon block"
    kinds = ("bonus_blocks", "block:baloon", "hidden_bonus_level")

    def draw(self, c, x0):
        self.x0, self.x1 = x0, x0 + 16
        c.lv.ground(x0, self.x1, G)
        self.bx = x0 + 8
        c.lv.bonus(self.bx, G - 3, "baloon")
        c.lv.coin_row(self.bx - 3, G - 1, 3)
        c.enter_x = self.bx
        return self.x1


class BalloonUp(Piece):
    """The bonus route's way up: stop under the balloon block, bump it, step out, jump for the balloon."""
    name = "up by balloon"

    def __init__(self, block, room_x, **kw):
        super().__init__(**kw)
        self.block, self.room_x = block, room_x
        self.x0 = self.x1 = block.x1

    def end(self):
        return self.room_x

    def cands(self):
        bx = self.block.bx
        out = []
        for stop in (-0.3, 0, -0.6):
            for wait in (1.57, 1.4, 1.75, 1.2, 1.95):
                for left in (0.1, 0.05, 0.2):
                    out.append([f"x>={f(bx + stop)} up Right", "+0.12 down Space", "+0.1 up Space",
                                "+0.4 down Right", "+0.13 up Right", f"+{f(wait)} down Space", "+0.35 down Left",
                                f"+{f(left)} up Left", "+0.05 up Space"])
        return out

    def budget(self):
        return 12.0


class Clouds(Piece):
    """Above the clouds: through the coin arch, along the coins under the cloud bank into the last clouds, which
    let the hero down on the main course again."""
    name = "clouds"

    def __init__(self, bx, w, back_x, **kw):
        super().__init__(**kw)
        self.bx, self.w, self.back_x = bx, w, back_x
        self.x0, self.x1 = bx, bx + w

    def probe(self):
        return f"x<={f(self.back_x + 3)} pause"

    def ok(self, r, before):
        return (not r.dead) and r.lifes >= before.lifes and abs(r.x - self.back_x) < 4

    def cands(self):
        out = []
        for w in (2.3, 2.0, 2.6, 1.7, 2.9, 1.4, 3.2):
            for h in (0.4, 0.3, 0.5):
                out.append([f"+{f(w)} down Right", "+0.2 down Space", f"+{f(h)} up Space"])
        return out

    def budget(self):
        return 14.0


class Landing(Piece):
    """Where the clouds let the hero down: quiet ground with a sign."""
    name = "landing"

    def draw(self, c, x0):
        self.x0, self.x1 = x0, x0 + 14
        c.lv.ground(x0, self.x1, G)
        c.spawn_x = x0 + 2
        c.lv.bonus_point("clouds_finish", x0 + 2, G - 2)
        c.lv.coin_row(x0 + 6, 12, 4)
        return self.x1


class AfterClouds(Piece):
    name = "back on the ground"

    def __init__(self, landing, back_x, **kw):
        super().__init__(**kw)
        self.x0, self.x1 = landing.x0, landing.x1
        self.back_x = back_x

    def cands(self):
        # Wait until the clouds have let the hero down, then walk on.
        return [[f"x<={f(self.back_x + 3)} up Right", f"+{f(w)} down Right"] for w in (0.1, 0.4, 0.8, 1.5)]


# ------------------------------------------------------------------ the end
class Finish(Piece):
    """A staircase up to the flag pole and the garden behind it."""
    name = "flag"
    kinds = ("finish",)

    def draw(self, c, x0):
        self.x0 = x0
        lv = c.lv
        lv.ground(x0, x0 + 4, G)
        for i in range(5):
            lv.ground(x0 + 4 + 2 * i, x0 + 6 + 2 * i, G - 1 - i)
        lv.ground(x0 + 14, x0 + 40, G)
        lv.coin_arc(x0 + 13, 7, 5)
        self.flag = x0 + 18
        self.x1 = x0 + 40
        return self.x1

    def cands(self):
        out = []
        for h in (0.08, 0.12, 0.05):
            for o in (-0.6, -0.3, -0.9, 0):
                out.append(sum((jump(self.x0 + 4 + 2 * i + o, h) for i in range(5)), []) + jump(self.x0 + 13.2 + o, 0.3))
        return out

    def probe(self):
        return None

    def ok(self, r, before):
        return r.code == 0 and not r.dead

    def budget(self):
        return 12.0
