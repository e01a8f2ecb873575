// TmxScene: a Tiled map turned into scene content. It reads the map text with the TMX reader, draws every
// visible tile layer as a TileLayerRenderer child of a parent entity, builds the tiles' collision outlines
// (Clipper, see tmx_collision.h) as ChainCollider2D loops on static children tagged "Physics", and then hands
// the finished map to a completion callback, once. The object layers stay plain data for the caller to read.
//
// Placement: the parent's origin is the map's top-left corner; one map tile is one world unit, x to the right
// and map rows going down (-y). Whoever wants the map's top edge at world y = T puts the parent at (0, T).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/tmx/map_reader.h"

namespace leap {

class World;
class Entity;

// Clipper's join and end types, by the numbers scenes and templates give them.
enum class TmxJoinType : int { Square = 0, Round = 1, Miter = 2 };
enum class TmxEndType : int { ClosedPolygon = 0, ClosedLine = 1, OpenButt = 2, OpenSquare = 3, OpenRound = 4 };

// The reader settings in the order levels list them.
struct TmxSceneSettings {
  int ellipsePrecision = 16;
  bool simpleCalculation = false;
  double arcTolerance = 0.25;
  double miterLimit = 2.0;
  TmxJoinType joinType = TmxJoinType::Round;
  TmxEndType endType = TmxEndType::ClosedPolygon;
  float deltaOffset = 0;

  TmxReaderSettings readerSettings() const;
};

class TmxScene {
 public:
  using Completion = std::function<void(const std::shared_ptr<TmxScene>&)>;

  // Reads `mapText` (named `mapFile` in errors) and builds it under `parent` (null: at the top level).
  //   mapsFolder   folder of the map inside the world's data folder ("maps"); the map's tilesets and images
  //                are found from there and must lie inside the data folder.
  //   tileLayer    sorting layer of the drawn tiles; sortingOrder is that of the lowest tile layer, each
  //                layer above it one more.
  // On success `onLoaded` is called once, before this returns, and the scene is returned. The scene's and
  // onLoaded's colliders get their fixtures only as this returns (one Physics2D::Batch around both), so
  // onLoaded must not query physics. On a map that cannot
  // be read, null is returned with *error ("FILE: what is wrong"), onLoaded is not called and nothing is
  // created. Problems that leave the rest usable (a tile layer that cannot be drawn, collision outlines that
  // cannot be built) go to World::error and the rest is built.
  static std::shared_ptr<TmxScene> load(World& world, std::string_view mapText, const std::string& mapFile,
                                        std::string_view mapsFolder, Entity* parent, std::string_view tileLayer,
                                        int sortingOrder, const Completion& onLoaded,
                                        const TmxSceneSettings& settings, std::string* error);

  const TmxMap& map() const { return *map_; }
  const std::string& file() const { return map_->file; }
  // Width of the map in tiles.
  int width() const { return map_->widthInTiles(); }
  // The object layer with exactly this name, or null.
  const TmxObjectGroup* objectLayer(std::string_view name) const { return map_->objectLayer(name); }

  // What was built, for checks and figures.
  int drawnLayers() const { return drawnLayers_; }
  int collisionOutlines() const { return outlines_; }

 private:
  TmxScene() = default;
  void drawLayers(World& world, Entity* parent, std::string_view tileLayer, int sortingOrder);
  void buildCollision(World& world, Entity* parent, const TmxSceneSettings& settings);

  std::unique_ptr<TmxMap> map_;
  int drawnLayers_ = 0;
  int outlines_ = 0;
};

}  // namespace leap
