"""Builds one tileset: a 8x8 grid of 16x16 tiles with the same slot layout in
every world (so a map maker can swap the tileset of a level), plus the Tiled
.tsx with the tile properties "kind" and "name", collision rectangles on the
solid tiles and a corner terrain set for the ground."""
import os

from common import new, copy_into, save_png, write_text
import terrain
import deco
import spikes

T = 16
COLUMNS = 8

# slot layout shared by every tileset: (name, kind, collision)
# collision: 'full' = whole tile, 'half' = top 8 px, None = no collision
BASE_SLOTS = [
    # row 0
    ('ground_top_left', 'ground', 'full'), ('ground_top', 'ground', 'full'), ('ground_top_right', 'ground', 'full'),
    ('inner_top_left', 'ground', 'full'), ('inner_top_right', 'ground', 'full'), ('column_top', 'ground', 'full'),
    ('platform_left', 'ground', 'half'), ('platform_mid', 'ground', 'half'),
    # row 1
    ('ground_left', 'ground', 'full'), ('ground_mid', 'ground', 'full'), ('ground_right', 'ground', 'full'),
    ('inner_bottom_left', 'ground', 'full'), ('inner_bottom_right', 'ground', 'full'), ('column_mid', 'ground', 'full'),
    ('platform_right', 'ground', 'half'), ('platform_single', 'ground', 'half'),
    # row 2
    ('ground_bottom_left', 'ground', 'full'), ('ground_bottom', 'ground', 'full'), ('ground_bottom_right', 'ground', 'full'),
    ('ground_mid_alt', 'ground', 'full'), ('ground_top_alt', 'ground', 'full'), ('column_bottom', 'ground', 'full'),
    ('block', 'ground', 'full'), ('block_single', 'ground', 'full'),
    # row 3
    ('pipe_top_left', 'pipe', 'full'), ('pipe_top_right', 'pipe', 'full'), ('water_top', 'water', None),
    ('water_body', 'water', None), ('back_fill', 'deco', None), ('back_fill_alt', 'deco', None),
    ('back_top', 'deco', None), ('back_dark', 'deco', None),
    # row 4
    ('pipe_body_left', 'pipe', 'full'), ('pipe_body_right', 'pipe', 'full'), ('bush_left', 'deco', None),
    ('bush_mid', 'deco', None), ('bush_right', 'deco', None), ('bush_small', 'deco', None),
    ('grass_tuft', 'deco', None), ('grass_tuft_alt', 'deco', None),
    # row 5
    ('flower', 'deco', None), ('flower_alt', 'deco', None), ('rock_small', 'deco', None), ('rock_big', 'deco', None),
    ('sign_arrow', 'deco', None), ('fence_left', 'deco', None), ('fence_mid', 'deco', None), ('fence_right', 'deco', None),
]

# ground tiles that take part in the corner terrain set: name -> wangid
# (Tiled order: top, top-right, right, bottom-right, bottom, bottom-left, left, top-left)
WANG = {
    'ground_top_left': '0,0,0,1,0,0,0,0',
    'ground_top': '0,0,0,1,0,1,0,0',
    'ground_top_right': '0,0,0,0,0,1,0,0',
    'ground_left': '0,1,0,1,0,0,0,0',
    'ground_mid': '0,1,0,1,0,1,0,1',
    'ground_right': '0,0,0,0,0,1,0,1',
    'ground_bottom_left': '0,1,0,0,0,0,0,0',
    'ground_bottom': '0,1,0,0,0,0,0,1',
    'ground_bottom_right': '0,0,0,0,0,0,0,1',
    'inner_top_left': '0,1,0,1,0,1,0,0',
    'inner_top_right': '0,0,0,1,0,1,0,1',
    'inner_bottom_left': '0,1,0,1,0,0,0,1',
    'inner_bottom_right': '0,1,0,0,0,1,0,1',
}

EXPOSURE = {
    'ground_top_left': {'N', 'W'}, 'ground_top': {'N'}, 'ground_top_right': {'N', 'E'},
    'ground_left': {'W'}, 'ground_mid': set(), 'ground_right': {'E'},
    'ground_bottom_left': {'S', 'W'}, 'ground_bottom': {'S'}, 'ground_bottom_right': {'S', 'E'},
    'inner_top_left': {'NW'}, 'inner_top_right': {'NE'}, 'inner_bottom_left': {'SW'}, 'inner_bottom_right': {'SE'},
    'column_top': {'N', 'W', 'E'}, 'column_mid': {'W', 'E'}, 'column_bottom': {'S', 'W', 'E'},
    'block_single': {'N', 'S', 'W', 'E'},
}


# Shared pieces appended after each world's own ones (ids 64-71), so maps drawn before them keep their tiles.
SHARED_SLOTS = spikes.SLOTS
SHARED_FIRST = len(BASE_SLOTS) + 16


def slots_for(name):
    extra = deco.EXTRA_SLOTS[name]
    if len(extra) != 16:
        raise ValueError('tileset %s: needs 16 extra slots, has %d' % (name, len(extra)))
    return BASE_SLOTS + extra + SHARED_SLOTS


def draw_tiles(name, th):
    tiles = {}
    for tname, exp in EXPOSURE.items():
        tiles[tname] = terrain.terrain_tile(th, exp)
    tiles['ground_mid_alt'] = terrain.terrain_tile(th, set(), variant=1)
    tiles['ground_top_alt'] = terrain.terrain_tile(th, {'N'}, variant=1)
    tiles['block'] = terrain.block_tile(th)
    tiles['platform_left'] = terrain.platform_tile(th, {'W'})
    tiles['platform_mid'] = terrain.platform_tile(th, set())
    tiles['platform_right'] = terrain.platform_tile(th, {'E'})
    tiles['platform_single'] = terrain.platform_tile(th, {'W', 'E'})
    tiles['pipe_top_left'], tiles['pipe_top_right'], tiles['pipe_body_left'], tiles['pipe_body_right'] = terrain.pipe_tiles(th)
    tiles['water_top'], tiles['water_body'] = terrain.water_tiles(th)
    tiles['back_fill'], tiles['back_fill_alt'], tiles['back_top'], tiles['back_dark'] = terrain.back_tiles(th)
    tiles.update(deco.draw(name, th))
    tiles.update(spikes.draw(th))
    return tiles


def build(name, th, out_dir):
    slots = slots_for(name)
    tiles = draw_tiles(name, th)
    rows = (len(slots) + COLUMNS - 1) // COLUMNS
    sheet = new(COLUMNS * T, rows * T)
    for i, (tname, kind, coll) in enumerate(slots):
        if tname not in tiles:
            raise ValueError('tileset %s: tile %s was not drawn' % (name, tname))
        img = tiles[tname]
        if img.shape[:2] != (T, T):
            raise ValueError('tileset %s: tile %s is %s, not 16x16' % (name, tname, img.shape[:2]))
        copy_into(sheet, img, (i % COLUMNS) * T, (i // COLUMNS) * T)
    png = os.path.join(out_dir, name + '.png')
    save_png(sheet, png)
    write_text(os.path.join(out_dir, name + '.tsx'), tsx_text(name, slots, sheet.shape[1], sheet.shape[0]))
    return sheet, slots


def tsx_text(name, slots, width, height):
    """The .tsx exactly as Tiled 1.8 writes it, so a re-save changes nothing."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<tileset version="1.8" tiledversion="1.8.2" name="%s" tilewidth="16" tileheight="16" tilecount="%d" columns="%d">'
           % (name, len(slots), COLUMNS),
           ' <image source="%s.png" width="%d" height="%d"/>' % (name, width, height)]
    for i, (tname, kind, coll) in enumerate(slots):
        out.append(' <tile id="%d">' % i)
        out.append('  <properties>')
        out.append('   <property name="kind" value="%s"/>' % kind)
        out.append('   <property name="name" value="%s"/>' % tname)
        out.append('  </properties>')
        if coll:
            h = 16 if coll == 'full' else 8
            out.append('  <objectgroup draworder="index" id="2">')
            out.append('   <object id="1" x="0" y="0" width="16" height="%d"/>' % h)
            out.append('  </objectgroup>')
        out.append(' </tile>')
    ids = {tname: i for i, (tname, _, _) in enumerate(slots)}
    out.append(' <wangsets>')
    out.append('  <wangset name="ground" type="corner" tile="%d">' % ids['ground_mid'])
    out.append('   <wangcolor name="ground" color="#ff7f2a" tile="%d" probability="1"/>' % ids['ground_mid'])
    for tname in sorted(WANG, key=lambda n: ids[n]):
        out.append('   <wangtile tileid="%d" wangid="%s"/>' % (ids[tname], WANG[tname]))
    out.append('  </wangset>')
    out.append(' </wangsets>')
    out.append('</tileset>')
    return '\n'.join(out) + '\n'


def write_layout(path, sets):
    """A plain list of tile ids and names, for map makers and map tools."""
    lines = ['# Tile ids of every tileset (16x16, 8 columns). Ids 0-47 and 64-71 mean the same in every set;',
             '# 48-63 are each world\'s own pieces. kind: ground (solid), pipe (solid), water (liquid,',
             '# no collision), deco (no collision), trap (spikes drawn over a trap zone, no collision).',
             '# "half" = collision on the top 8 px only.', '']
    base = sets[0][2]
    shared = list(range(48)) + list(range(SHARED_FIRST, len(base)))
    for i in shared:
        if i == SHARED_FIRST:
            lines.append('')
        name, kind, coll = base[i]
        lines.append('%2d  %-22s %-6s %s' % (i, name, kind, coll or '-'))
    for (name, _, slots) in sets:
        lines.append('')
        lines.append('[%s]' % name)
        for i in range(48, SHARED_FIRST):
            lines.append('%2d  %s' % (i, slots[i][0]))
    write_text(path, '\n'.join(lines) + '\n')
