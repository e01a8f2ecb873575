// TileLayerRenderer: one tile layer of a map, drawn from plain grid data.
//
// The level code hands a layer's cells across from the map reader (as its TmxCells, or as
// global tile ids, 0 = empty, with one TileFlip per cell) together with the tilesets those
// ids point into. Only the tiles inside the view are drawn, in one vertex batch per tileset
// (see TileDrawMode).
//
// Placement: the entity's position is the map's top-left corner. Cell (col, row),
// row 0 at the top, covers local x in [col, col + 1] * cellSize.x and y in
// [-(row + 1), -row] * cellSize.y. A tile image bigger than the map's tiles hangs up
// and to the right from its cell's bottom-left corner, as in the map editor. The
// layer follows the entity's position and (positive) scale; it is never rotated.
//
// The grid is run-time data: it is not a data-file field and copies of the entity
// start without it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/colorable.h"
#include "platform/device/gfx.h"
#include "platform/render/renderer_base.h"
#include "platform/tmx/tmx_types.h"

namespace leap {

// How a cell's tile is mirrored, as the map editor stores it: the diagonal flip
// (swapping the image's x and y) is applied first, then horizontal, then vertical.
struct TileFlip {
  // One byte, so a Cell takes 8: a level's grid is tens of thousands of cells, all fresh memory on each load.
  bool horizontal : 1 = false;
  bool vertical : 1 = false;
  bool diagonal : 1 = false;
  constexpr bool operator==(const TileFlip&) const = default;
};

// A tileset image cut into a grid of tiles.
struct TileSet {
  TextureId texture = 0;
  int tileWidth = 16, tileHeight = 16;  // pixels
  int columns = 1;
  uint32_t firstGid = 1;  // global id of the tileset's tile 0
  int tileCount = 0;      // tiles in the set (ids past it are errors); 0: not checked
  int margin = 0, spacing = 0;  // pixels around the image / between tiles
};

class TileLayerRenderer final : public ComponentT<TileLayerRenderer, Renderer>, public Colorable {
 public:
  LEAP_TYPE(TileLayerRenderer)
  // --- fields ---
  float opacity = 1;               // multiplies color's alpha
  Color color = Color::white();
  Vec2 cellSize{1, 1};             // world units of one map cell

  static void describe(TypeBuilder<TileLayerRenderer>& t);

  // Replaces the grid. gids are row-major, width * height, top row first; flips is empty
  // (no flips) or one per cell. mapTilePixels is the map's tile size: a tile image of
  // that size fills exactly one cell. Returns false and fills *err (the layer is left as
  // it was) when the sizes disagree, a tileset is unusable or a cell names no tile.
  bool setLayer(int width, int height, std::vector<uint32_t> gids, std::vector<TileFlip> flips,
                std::vector<TileSet> tilesets, Vec2i mapTilePixels = {16, 16}, std::string* err = nullptr);
  bool setLayer(int width, int height, std::vector<uint32_t> gids, std::vector<TileFlip> flips, TileSet tileset,
                Vec2i mapTilePixels = {16, 16}, std::string* err = nullptr);
  // The same from the map reader's cells (row-major, width * height; the flags give the flips), read
  // during the call only.
  bool setLayer(int width, int height, const std::vector<TmxCell>& cells, std::vector<TileSet> tilesets,
                Vec2i mapTilePixels, std::string* err = nullptr);
  void clearLayer();
  // Changes one cell (gid 0 empties it). False when out of the grid or no tileset holds gid.
  bool setTile(int col, int row, uint32_t gid, TileFlip flip = {});

  int width() const { return width_; }
  int height() const { return height_; }
  uint32_t gid(int col, int row) const;  // 0 outside the grid
  TileFlip flip(int col, int row) const;
  const std::vector<TileSet>& tilesets() const { return tilesets_; }
  Vec2i mapTilePixels() const { return mapTile_; }
  int nonEmptyTiles() const { return nonEmpty_; }
  Bounds bounds() const override;

  Color tint() const override { return color; }
  void setTint(Color c) override { color = c; }

  // Per cell, as the render system reads it: which tileset (-1 = empty) and the local id.
  struct Cell {
    int16_t set = -1;
    TileFlip flip;
    uint32_t local = 0;
  };
  const std::vector<Cell>& cells() const { return cells_; }
  // The largest tile image, in cells, so culling can reach tiles hanging into the view.
  Vec2i maxTileCells() const { return maxTileCells_; }

 private:
  int findSet(uint32_t gid) const;
  // The checks and the build both setLayer forms share; gidAt(i) and flipAt(i) read cell i.
  template <class GidAt, class FlipAt>
  bool fill(int width, int height, size_t cellCount, const GidAt& gidAt, const FlipAt& flipAt,
            std::vector<TileSet>& tilesets, Vec2i mapTilePixels, std::string* err);
  int width_ = 0, height_ = 0;
  std::vector<Cell> cells_;
  std::vector<TileSet> tilesets_;  // ascending firstGid
  Vec2i mapTile_{16, 16};
  Vec2i maxTileCells_{1, 1};
  int nonEmpty_ = 0;
};

}  // namespace leap
