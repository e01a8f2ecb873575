/*
 * Holds a grid of tiles, each cell storing a tileset index, a flip and the tile's number within
 * that set rather than its global id. Both ways of loading a layer end in one fill routine, which
 * checks the input, sorts the tilesets by first id and resolves each id to a set. The new grid
 * replaces the old one only once every cell has resolved. Single-cell edits and reads rely on that
 * sorted tileset order and on the row-by-row layout, with row 0 at the top.
 */
#include "platform/render/tile_layer_renderer.h"

#include <algorithm>

#include "platform/scene/world.h"

namespace leap {

static_assert(sizeof(TileLayerRenderer::Cell) <= 8, "a level's grid is allocated afresh on every load");

void TileLayerRenderer::describe(TypeBuilder<TileLayerRenderer>& t) {
  t.field("opacity", &TileLayerRenderer::opacity)
      .field("color", &TileLayerRenderer::color)
      .field("cellSize", &TileLayerRenderer::cellSize);
  describeBase(t);
}

// Sets are sorted by first id, so the first match from the back is the only one that can hold the
// id. With sets starting at 1 (10 tiles) and 101, id 50 stops at the first set and fails, as 49 is
// past its end. A tileCount of 0 means no upper limit.
int TileLayerRenderer::findSet(uint32_t gid) const {
  for (int i = static_cast<int>(tilesets_.size()) - 1; i >= 0; --i) {
    const TileSet& s = tilesets_[static_cast<size_t>(i)];
    if (gid < s.firstGid) continue;
    if (s.tileCount > 0 && gid - s.firstGid >= static_cast<uint32_t>(s.tileCount)) return -1;
    return i;
  }
  return -1;
}

template <class GidAt, class FlipAt>
bool TileLayerRenderer::fill(int width, int height, size_t cellCount, const GidAt& gidAt, const FlipAt& flipAt,
                             std::vector<TileSet>& tilesets, Vec2i mapTilePixels, std::string* err) {
  auto fail = [&](std::string msg) {
    if (err) *err = "tile layer on " + detail::entityLabel(entity()) + ": " + std::move(msg);
    return false;
  };
  if (width < 0 || height < 0) return fail("negative size");
  size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
  // The loops below read ids by index up to n, so the count must match the grid exactly.
  if (cellCount != n)
    return fail(std::to_string(cellCount) + " tile ids for a " + std::to_string(width) + " x " +
                std::to_string(height) + " grid");
  if (mapTilePixels.x <= 0 || mapTilePixels.y <= 0) return fail("map tile size must be positive");
  // A cell keeps its set index in an int16_t.
  if (tilesets.size() > 32767) return fail("too many tilesets");
  std::stable_sort(tilesets.begin(), tilesets.end(),
                   [](const TileSet& a, const TileSet& b) { return a.firstGid < b.firstGid; });
  Vec2i maxCells{1, 1};
  for (size_t i = 0; i < tilesets.size(); ++i) {
    const TileSet& s = tilesets[i];
    if (s.tileWidth <= 0 || s.tileHeight <= 0 || s.columns <= 0 || s.firstGid == 0)
      return fail("tileset " + std::to_string(i) + " needs a positive tile size, columns and first id");
    if (i > 0 && s.firstGid == tilesets[i - 1].firstGid)
      return fail("two tilesets start at id " + std::to_string(s.firstGid));
    // Rounded up to whole cells: a 24 pixel tile on a 16 pixel grid takes (24 + 15) / 16 = 2.
    // bounds() uses this for the overhang.
    maxCells.x = std::max(maxCells.x, (s.tileWidth + mapTilePixels.x - 1) / mapTilePixels.x);
    maxCells.y = std::max(maxCells.y, (s.tileHeight + mapTilePixels.y - 1) / mapTilePixels.y);
  }

  std::swap(tilesets_, tilesets);  // findSet reads the new sets; put back on failure
  // Copies of one empty cell in memory are whole 8-byte stores; value-initialising each Cell would write the
  // flip bit-fields one by one.
  static const Cell kEmptyCell;
  std::vector<Cell> cells(n, kEmptyCell);
  int nonEmpty = 0;
  uint32_t lastGid = 0;  // neighbouring cells mostly repeat an id: look each run's set up once
  int lastSet = -1;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t g = gidAt(i);
    if (g == 0) {
      // Most of a level is air: step over long stretches of it eight cells at a time.
      while (n - i > 8 && (gidAt(i + 1) | gidAt(i + 2) | gidAt(i + 3) | gidAt(i + 4) | gidAt(i + 5) | gidAt(i + 6) |
                           gidAt(i + 7) | gidAt(i + 8)) == 0) {
        // Cells i to i + 8 are all empty here; the loop's own increment then moves past the last
        // of them. The n - i > 8 test keeps the furthest read, i + 8, inside the grid.
        i += 8;
      }
      continue;
    }
    // Id 0 never gets this far, so the starting lastGid of 0 forces a lookup for the first filled
    // cell.
    if (g != lastGid) {
      lastGid = g;
      lastSet = findSet(g);
    }
    if (lastSet < 0) {
      // Only tilesets_ has changed by now, so swapping it back leaves the previous layer whole.
      std::swap(tilesets_, tilesets);
      return fail("cell " + std::to_string(i % static_cast<size_t>(width)) + ", " +
                  std::to_string(i / static_cast<size_t>(width)) + " names tile id " + std::to_string(g) +
                  ", which no tileset holds");
    }
    cells[i] = {static_cast<int16_t>(lastSet), flipAt(i), g - tilesets_[static_cast<size_t>(lastSet)].firstGid};
    ++nonEmpty;
  }
  // Nothing can fail from here on, so grid, sets and counts change together.
  width_ = width;
  height_ = height;
  cells_ = std::move(cells);
  mapTile_ = mapTilePixels;
  maxTileCells_ = maxCells;
  nonEmpty_ = nonEmpty;
  return true;
}

bool TileLayerRenderer::setLayer(int width, int height, std::vector<uint32_t> gids, std::vector<TileFlip> flips,
                                 std::vector<TileSet> tilesets, Vec2i mapTilePixels, std::string* err) {
  // Checks only the flip count, and only when the grid size is right; a wrong size is left for
  // fill to report. An empty flips list means no tile is flipped.
  if (width >= 0 && height >= 0 && gids.size() == static_cast<size_t>(width) * static_cast<size_t>(height) &&
      !flips.empty() && flips.size() != gids.size()) {
    if (err) {
      *err = "tile layer on " + detail::entityLabel(entity()) + ": " + std::to_string(flips.size()) +
             " flip entries for " + std::to_string(gids.size()) + " cells";
    }
    return false;
  }
  auto gidAt = [&](size_t i) { return gids[i]; };
  auto flipAt = [&](size_t i) { return flips.empty() ? TileFlip{} : flips[i]; };
  return fill(width, height, gids.size(), gidAt, flipAt, tilesets, mapTilePixels, err);
}

bool TileLayerRenderer::setLayer(int width, int height, const std::vector<TmxCell>& cells,
                                 std::vector<TileSet> tilesets, Vec2i mapTilePixels, std::string* err) {
  auto gidAt = [&](size_t i) { return cells[i].gid; };
  auto flipAt = [&](size_t i) {
    const TmxCell& c = cells[i];
    return TileFlip{c.flipHorizontal(), c.flipVertical(), c.flipDiagonal()};
  };
  return fill(width, height, cells.size(), gidAt, flipAt, tilesets, mapTilePixels, err);
}

bool TileLayerRenderer::setLayer(int width, int height, std::vector<uint32_t> gids, std::vector<TileFlip> flips,
                                 TileSet tileset, Vec2i mapTilePixels, std::string* err) {
  return setLayer(width, height, std::move(gids), std::move(flips), std::vector<TileSet>{tileset}, mapTilePixels,
                  err);
}

// With no cells and the overhang back at one cell, bounds() shrinks to the entity's position.
void TileLayerRenderer::clearLayer() {
  width_ = height_ = 0;
  cells_.clear();
  tilesets_.clear();
  nonEmpty_ = 0;
  maxTileCells_ = {1, 1};
}

// Id 0 empties the cell. An id outside the layer's tilesets returns false and leaves the cell as
// it was.
bool TileLayerRenderer::setTile(int col, int row, uint32_t g, TileFlip f) {
  if (col < 0 || row < 0 || col >= width_ || row >= height_) return false;
  Cell& c = cells_[static_cast<size_t>(row) * static_cast<size_t>(width_) + static_cast<size_t>(col)];
  Cell next;
  if (g != 0) {
    int set = findSet(g);
    if (set < 0) return false;
    next = {static_cast<int16_t>(set), f, g - tilesets_[static_cast<size_t>(set)].firstGid};
  }
  // Adjusts by the difference: filling an empty cell adds 1, emptying a filled one takes 1 away,
  // and swapping one tile for another changes nothing.
  nonEmpty_ += (next.set >= 0 ? 1 : 0) - (c.set >= 0 ? 1 : 0);
  c = next;
  return true;
}

uint32_t TileLayerRenderer::gid(int col, int row) const {
  if (col < 0 || row < 0 || col >= width_ || row >= height_) return 0;
  const Cell& c = cells_[static_cast<size_t>(row) * static_cast<size_t>(width_) + static_cast<size_t>(col)];
  // Reverses the split made on storing: local tile 4 of a set starting at 101 is id 105.
  return c.set < 0 ? 0 : tilesets_[static_cast<size_t>(c.set)].firstGid + c.local;
}

TileFlip TileLayerRenderer::flip(int col, int row) const {
  if (col < 0 || row < 0 || col >= width_ || row >= height_) return {};
  return cells_[static_cast<size_t>(row) * static_cast<size_t>(width_) + static_cast<size_t>(col)].flip;
}

Bounds TileLayerRenderer::bounds() const {
  Transform2D a = Transform2D::of(entity());
  // Tiles taller or wider than a cell reach above the top row and past the last column.
  Vec2 lo{0, -static_cast<float>(height_) * cellSize.y};
  // A 10 x 5 layer of unit cells with tiles up to 2 x 2 cells spans x 0 to 11 and y -5 to 1. The
  // overhang comes from the largest tile size of the layer's sets, used or not, so the box may be
  // larger than what is drawn.
  Vec2 hi{static_cast<float>(width_ + maxTileCells_.x - 1) * cellSize.x,
          static_cast<float>(maxTileCells_.y - 1) * cellSize.y};
  return a.boundsOf(lo, hi);
}

LEAP_COMPONENT(TileLayerRenderer)

}  // namespace leap
