"""Spike tiles drawn over the map's trap zones (the damage comes from the trap objects, so they have no
collision). Every tileset has them at the same ids after its own pieces, in the world's stone colours.
A row of spikes tiles seamlessly: each tile is cut out of a wider strip so the outline runs on across tile
edges; the end pieces close the strip with a cap."""
import numpy as np

from common import OUTLINE, new, put, hline, outline

T = 16
PAD = 8  # strip margin each side; the spike period (8 px) divides it, so the cut tiles join up

# name -> (pointing, end): the strip points up and is turned for the other directions
SPIKES = [('spikes_up', 'up', None), ('spikes_down', 'down', None),
          ('spikes_up_left', 'up', 'left'), ('spikes_up_right', 'up', 'right'),
          ('spikes_down_left', 'down', 'left'), ('spikes_down_right', 'down', 'right'),
          ('spikes_left', 'left', None), ('spikes_right', 'right', None)]
SLOTS = [(name, 'trap', None) for (name, _, _) in SPIKES]


def _strip_up(th, end):
    """A strip of upward spikes on a base plate, T + 2 * PAD wide; `end` leaves one side open for a cap."""
    s = th['stone']
    w = T + 2 * PAD
    img = new(w, T)
    x0, x1 = 0, w - 1
    if end == 'left':
        x0 = PAD + 1
    elif end == 'right':
        x1 = PAD + T - 2
    # base plate: rows 13-14, its top lit
    for x in range(x0, x1 + 1):
        put(img, x, 13, s[2])
        put(img, x, 14, s[1])
    # spikes, one every 8 px with the tip on row 2; lit on the left, shaded on the right
    for c in range(3, w, 8):  # c: left column of the two-pixel tip; tiles are cut between spikes
        if c - 3 < x0 or c + 4 > x1:
            continue
        for y in range(2, 13):
            hw = (y - 2) * 3 // 10  # widens to 3 px each side of the two-pixel tip
            for x in range(c - hw, c + 2 + hw):
                put(img, x, y, s[3] if x < c else s[2] if x == c else s[1] if x == c + 1 else s[0])
    outline(img, OUTLINE, diagonal=False)
    # the outline under the plate is the tile's bottom row
    hline(img, x0, x1, 15, OUTLINE)
    img[:, :, :] = np.where(img[:, :, 3:4] > 0, img, 0)
    return img[:, PAD:PAD + T].copy()


def draw(th):
    tiles = {}
    for name, pointing, end in SPIKES:
        up = _strip_up(th, end)
        if pointing == 'up':
            tiles[name] = up
        elif pointing == 'down':
            tiles[name] = up[::-1].copy()
        elif pointing == 'left':
            # base on the right, tips to the left: the upward strip turned a quarter anticlockwise
            tiles[name] = np.rot90(up, 1).copy()
        else:
            tiles[name] = np.rot90(up, -1).copy()
    return tiles
