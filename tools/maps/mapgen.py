"""Small toolkit for drawing Leapling levels as Tiled maps.

A level is a grid of solid cells (auto-tiled into the "ground" layer), decoration layers and the object layers
the level builder reads. Coordinates are tiles: x to the right, row y down from the map's top edge. Every
ground piece also gets a "physics" rectangle, whose top corners are where walkers turn.
"""

from xml.sax.saxutils import quoteattr

TILE = 16
SET_SIZE = 72  # tiles per tileset (8 x 9)

# Tile ids shared by every tileset (see data/tilesets/LAYOUT.txt).
T_TOP_L, T_TOP, T_TOP_R, T_INNER_L, T_INNER_R, T_COL_TOP = 0, 1, 2, 3, 4, 5
T_PLAT_L, T_PLAT_M, T_PLAT_R, T_PLAT_1 = 6, 7, 14, 15
T_LEFT, T_MID, T_RIGHT = 8, 9, 10
T_BOT_L, T_BOT, T_BOT_R, T_MID_ALT, T_TOP_ALT, T_COL_MID, T_COL_BOT = 16, 17, 18, 19, 20, 13, 21
T_BLOCK, T_BLOCK_1 = 22, 23
T_PIPE_TL, T_PIPE_TR, T_PIPE_L, T_PIPE_R = 24, 25, 32, 33
T_WATER_TOP, T_WATER = 26, 27
T_BACK, T_BACK_ALT, T_BACK_TOP, T_BACK_DARK = 28, 29, 30, 31
T_BUSH_L, T_BUSH_M, T_BUSH_R, T_BUSH_S = 34, 35, 36, 37
T_GRASS, T_GRASS_ALT, T_FLOWER, T_FLOWER_ALT, T_ROCK, T_ROCK_BIG, T_SIGN = 38, 39, 40, 41, 42, 43, 44
T_FENCE_L, T_FENCE_M, T_FENCE_R = 45, 46, 47
# The 2 x 2 piece every set has at 48/49 over 56/57 (tree, big crystal, coral, big cloud).
T_BIG_TL, T_BIG_TR, T_BIG_BL, T_BIG_BR = 48, 49, 56, 57
# Spikes, shared by every set after its own pieces; drawn over trap zones (they do not collide themselves).
T_SPIKES_UP, T_SPIKES_DOWN, T_SPIKES_UP_L, T_SPIKES_UP_R, T_SPIKES_DOWN_L, T_SPIKES_DOWN_R = 64, 65, 66, 67, 68, 69
T_SPIKES_LEFT, T_SPIKES_RIGHT = 70, 71


class Level:
    def __init__(self, name, width, height, tilesets):
        self.name = name
        self.w, self.h = width, height
        self.tilesets = tilesets  # names, first is the main set; firstgid follows the order
        self.solid = [[None] * width for _ in range(height)]  # tileset index of a solid cell, or None
        self.fixed = {}  # (x, y) -> gid drawn in "ground" instead of the auto tile
        self.layers = {"back": {}, "deco": {}, "front": {}}  # tile layers: (x, y) -> gid
        self.objects = {}  # layer -> list of (name, x, y, w, h, props)

    # ---------------------------------------------------------------- helpers
    def gid(self, tile, ts=0):
        return ts * SET_SIZE + tile + 1

    def obj(self, layer, x, y, w=1, h=1, name="", **props):
        self.objects.setdefault(layer, []).append((name, x, y, w, h, props))

    def top_at(self, x, below=0):
        """Row of the highest solid cell in column x from row `below` down (h when there is none)."""
        for y in range(below, self.h):
            if self.solid[y][x] is not None:
                return y
        return self.h

    # ---------------------------------------------------------------- ground
    def ground(self, x0, x1, top, ts=0, bottom=None, physics=True):
        """Solid ground over columns x0..x1-1 from row `top` down to `bottom` (the map's last row by default)."""
        bottom = self.h - 1 if bottom is None else bottom
        for x in range(x0, x1):
            for y in range(top, bottom + 1):
                self.solid[y][x] = ts
        if physics:
            self.obj("physics", x0, top, x1 - x0, bottom + 1 - top)

    def platform(self, x0, x1, row, ts=0):
        """A thin floating ledge (collision on its top half)."""
        n = x1 - x0
        for i, x in enumerate(range(x0, x1)):
            t = T_PLAT_1 if n == 1 else T_PLAT_L if i == 0 else T_PLAT_R if i == n - 1 else T_PLAT_M
            self.fixed[(x, row)] = self.gid(t, ts)
        self.obj("physics", x0, row, n, 0.5)

    def stone(self, x, row, ts=0):
        """A single solid stone block."""
        self.fixed[(x, row)] = self.gid(T_BLOCK, ts)
        self.obj("physics", x, row, 1, 1)

    def pipe(self, x, top, ts=0):
        """A two-wide pipe from row `top` down to the ground under it."""
        base = self.top_at(x, top)
        for y in range(top, base):
            self.fixed[(x, y)] = self.gid(T_PIPE_TL if y == top else T_PIPE_L, ts)
            self.fixed[(x + 1, y)] = self.gid(T_PIPE_TR if y == top else T_PIPE_R, ts)
        self.obj("physics", x, top, 2, base - top)
        return base

    def water(self, x0, x1, top, bottom, layer="back", ts=0):
        for x in range(x0, x1):
            for y in range(top, bottom + 1):
                self.layers[layer][(x, y)] = self.gid(T_WATER_TOP if y == top else T_WATER, ts)

    def fill(self, layer, x0, x1, y0, y1, tile, ts=0):
        for x in range(x0, x1):
            for y in range(y0, y1 + 1):
                self.layers[layer][(x, y)] = self.gid(tile, ts)

    # ---------------------------------------------------------------- decoration (stands on the ground)
    def deco(self, x, tile, ts=0, dy=0, layer="deco"):
        self.layers[layer][(x, self.top_at(x) - 1 + dy)] = self.gid(tile, ts)

    def deco_at(self, x, y, tile, ts=0, layer="deco"):
        self.layers[layer][(x, y)] = self.gid(tile, ts)

    def bush(self, x, n, ts=0):
        row = self.top_at(x) - 1
        for i in range(n):
            t = T_BUSH_L if i == 0 else T_BUSH_R if i == n - 1 else T_BUSH_M
            self.layers["deco"][(x + i, row)] = self.gid(t, ts)

    def fence(self, x, n, ts=0):
        row = self.top_at(x) - 1
        for i in range(n):
            t = T_FENCE_L if i == 0 else T_FENCE_R if i == n - 1 else T_FENCE_M
            self.layers["deco"][(x + i, row)] = self.gid(t, ts)

    def big(self, x, ts=0, row=None):
        """The set's 2 x 2 piece (tree, crystal, coral, cloud) standing on the ground, or at `row` (its top)."""
        r = self.top_at(x) - 2 if row is None else row
        d = self.layers["deco"]
        d[(x, r)], d[(x + 1, r)] = self.gid(T_BIG_TL, ts), self.gid(T_BIG_TR, ts)
        d[(x, r + 1)], d[(x + 1, r + 1)] = self.gid(T_BIG_BL, ts), self.gid(T_BIG_BR, ts)

    # ---------------------------------------------------------------- level objects
    def player(self, x, row):
        self.obj("player", x, row, name="start")

    def enemy(self, kind, x, row=None):
        """A walker standing on the ground of column x (or on row `row` + 1)."""
        r = self.top_at(x) - 1 if row is None else row
        self.obj("enemies", x, r, name=kind, **{"1": kind})

    def coin(self, x, y):
        self.obj("coins", x, y)

    def coin_row(self, x, y, n):
        for i in range(n):
            self.coin(x + i, y)

    def coin_arc(self, x, y, n, rise=2):
        """n coins in an arch whose ends are at row y and whose middle is `rise` rows higher."""
        mid = (n - 1) / 2
        for i in range(n):
            t = (i - mid) / mid if mid else 0
            self.coin(x + i, round(y - rise * (1 - t * t)))

    def bonus(self, x, y, content):
        self.obj("bonus_blocks", x, y, name=content, **{"1": content})

    def brick(self, x, y, look=0, content=""):
        props = {"1": str(look)}
        if content:
            props["2"] = content
        self.obj("destroyable_blocks", x, y, name=content or "brick", **props)

    def hidden(self, x, y, content):
        """A bonus block nobody sees until a rising hero's head finds it."""
        self.obj("hidden_blocks", x, y, name=content, **{"1": content})

    def crumble(self, x0, x1, row):
        """Blocks over columns x0..x1-1 of row `row` that wear away under the hero's feet."""
        for x in range(x0, x1):
            self.obj("stand_destroy_blocks", x, row, name="crumble")

    def trampoline(self, x):
        self.obj("trampoline", x, self.top_at(x) - 1)

    def checkpoint(self, x):
        # The picture stands one tile under the object's top edge.
        self.obj("checkpoint", x, self.top_at(x) - 1)

    def spike_pit(self, x0, x1, top, depth=1, ts=0):
        """A pit sunk `depth` rows into ground whose top is row `top`, spikes on its floor: the spikes hurt."""
        self.ground(x0, x1, top + depth, ts=ts)
        self.spike_row(x0, x1, top + depth - 1, ts=ts)
        self.obj("trap", x0, top + 0.25, x1 - x0, depth - 0.25, name="spikes")

    def spike_row(self, x0, x1, row, ts=0, down=False):
        """The picture of a row of spikes on row `row` (pointing down for a ceiling); the trap is a separate object."""
        ends = (T_SPIKES_DOWN_L, T_SPIKES_DOWN, T_SPIKES_DOWN_R) if down else (T_SPIKES_UP_L, T_SPIKES_UP, T_SPIKES_UP_R)
        for x in range(x0, x1):
            # Ends are capped only where the row does not run into a wall.
            t = ends[1]
            if x == x0 and self.solid[row][x - 1] is None:
                t = ends[0]
            if x == x1 - 1 and (x1 >= self.w or self.solid[row][x1] is None):
                t = ends[2]
            self.layers["front"][(x, row)] = self.gid(t, ts)

    def finish(self, x):
        # The builder stands the flag at a fixed height whatever the map says; the rectangle shows the pole in
        # Tiled, 11 rows up from the ground of column x.
        top = self.top_at(x)
        self.obj("finish", x, top - 11, 1, 11, name="flag")

    def bonus_marker(self, x, kind):
        self.obj("hidden_bonus_level", x, 0, 1, self.h, name="bonus area", **{"1": "isHiddenBonus", "2": kind})

    def bonus_point(self, kind, x, y, w=1, h=1):
        self.obj("hidden_bonus_level", x, y, w, h, name=kind, **{"1": kind})

    # ---------------------------------------------------------------- output
    def autotile(self):
        g = {}
        s = self.solid

        def at(x, y):
            if x < 0 or x >= self.w:
                x = max(0, min(self.w - 1, x))
            if y >= self.h:
                return True
            if y < 0:
                return False
            return s[y][x] is not None

        for y in range(self.h):
            for x in range(self.w):
                ts = s[y][x]
                if ts is None:
                    continue
                up, down, left, right = at(x, y - 1), at(x, y + 1), at(x - 1, y), at(x + 1, y)
                if not left and not right:
                    t = T_COL_TOP if not up else T_COL_BOT if not down else T_COL_MID
                elif not up:
                    t = T_TOP_L if not left else T_TOP_R if not right else (T_TOP_ALT if (x * 7 + y) % 5 == 0 else T_TOP)
                elif not down:
                    t = T_BOT_L if not left else T_BOT_R if not right else T_BOT
                elif not left:
                    t = T_LEFT
                elif not right:
                    t = T_RIGHT
                elif not at(x - 1, y - 1):
                    t = T_INNER_L
                elif not at(x + 1, y - 1):
                    t = T_INNER_R
                else:
                    t = T_MID_ALT if (x * 3 + y * 5) % 7 == 0 else T_MID
                g[(x, y)] = self.gid(t, ts)
        g.update(self.fixed)
        return g

    def _csv(self, cells):
        rows = []
        for y in range(self.h):
            rows.append(",".join(str(cells.get((x, y), 0)) for x in range(self.w)))
        return ",\n".join(rows) + "\n"

    def tmx(self):
        def num(v):
            v = v * TILE
            return str(int(v)) if float(v).is_integer() else repr(round(v, 3))

        out = ['<?xml version="1.0" encoding="UTF-8"?>']
        tile_layers = [("back", self.layers["back"]), ("deco", self.layers["deco"]), ("ground", self.autotile()),
                       ("front", self.layers["front"])]
        order = ["physics", "player", "enemies", "bonus_blocks", "hidden_blocks", "destroyable_blocks",
                 "stand_destroy_blocks", "coins", "trampoline",
                 "trap", "checkpoint", "hidden_bonus_level", "finish", "platform_motor_big", "platform_motor",
                 "platform_zigzag", "platform_gravity", "platform_vertical", "platform_vertical_multiple",
                 "platform_horizontal"]
        groups = [n for n in order if n in self.objects]
        nobj = sum(len(v) for v in self.objects.values())
        out.append('<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
                   f'width="{self.w}" height="{self.h}" tilewidth="{TILE}" tileheight="{TILE}" infinite="0" '
                   f'nextlayerid="{len(tile_layers) + len(groups) + 1}" nextobjectid="{nobj + 1}">')
        for i, ts in enumerate(self.tilesets):
            out.append(f' <tileset firstgid="{i * SET_SIZE + 1}" source="../tilesets/{ts}.tsx"/>')
        lid = 1
        for name, cells in tile_layers:
            out.append(f' <layer id="{lid}" name="{name}" width="{self.w}" height="{self.h}">')
            out.append('  <data encoding="csv">')
            out.append(self._csv(cells) + "</data>")
            out.append(" </layer>")
            lid += 1
        oid = 1
        for layer in groups:
            out.append(f' <objectgroup id="{lid}" name="{layer}">')
            lid += 1
            for name, x, y, w, h, props in self.objects[layer]:
                attrs = f'id="{oid}"' + (f" name={quoteattr(name)}" if name else "")
                attrs += f' x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"'
                oid += 1
                if props:
                    out.append(f"  <object {attrs}>")
                    out.append("   <properties>")
                    for k in sorted(props):
                        out.append(f"    <property name={quoteattr(k)} value={quoteattr(props[k])}/>")
                    out.append("   </properties>")
                    out.append("  </object>")
                else:
                    out.append(f"  <object {attrs}/>")
            out.append(" </objectgroup>")
        out.append("</map>")
        return "\n".join(out) + "\n"
