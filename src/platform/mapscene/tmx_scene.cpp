/*
 * Builds scene content from Tiled map text in one call. The load step settles which folder the map
 * may read from, parses the text and rejects unusable tile sizes; a failure up to that point
 * returns null before any entity exists. It then makes drawn layers, collision entities and the
 * caller's own additions, in that order, inside one physics batch. Later problems go to the
 * world's error report, and building goes on with what is left.
 */
#include "platform/mapscene/tmx_scene.h"

#include <algorithm>
#include <vector>

#include "platform/device/gfx.h"
#include "platform/physics/physics.h"
#include "platform/render/tile_layer_renderer.h"
#include "platform/tmx/tmx_collision.h"
#include "platform/tmx/tmx_path_guard.h"
#include "platform/scene/world.h"

namespace leap {
namespace {

namespace fs = std::filesystem;

// A failed load is reported and also gives 0, so the tileset still takes its place with its gid
// range and the other tilesets go on loading.
TextureId loadTilesetTexture(World& world, const TmxMap& map, const TmxTileset& ts, const TmxImage& image) {
  Gfx* gfx = world.services().gfx;
  if (!gfx || image.path.empty()) return 0;  // headless: the grid is still built, nothing is drawn
  std::string err;
  TextureId id = gfx->loadTexture(image.path.string(), &err);
  if (!id) world.error(map.file + ": tileset '" + ts.name + "': cannot load image " + image.source + ": " + err);
  return id;
}

// One grid per tileset; an image collection becomes one single-tile grid per tile.
std::vector<TileSet> tileSetsOf(World& world, const TmxMap& map) {
  std::vector<TileSet> out;
  for (const TmxTileset& ts : map.tilesets) {
    if (!ts.isCollection()) {
      TileSet s;
      s.texture = loadTilesetTexture(world, map, ts, ts.image);
      s.tileWidth = ts.tileWidth;
      s.tileHeight = ts.tileHeight;
      s.columns = std::max(1, ts.columns);
      s.firstGid = ts.firstGid;
      s.tileCount = ts.tileCount;
      s.margin = ts.margin;
      s.spacing = ts.spacing;
      out.push_back(s);
      continue;
    }
    for (const TmxTile& t : ts.tiles) {
      // A tile without an image of its own gets no grid, so its gid has no entry in the result.
      if (t.image.source.empty()) continue;
      TileSet s;
      s.texture = loadTilesetTexture(world, map, ts, t.image);
      ts.tileImageSize(t.id, &s.tileWidth, &s.tileHeight);
      // If either side of the image is unknown, both sides fall back to the tileset's nominal tile
      // size.
      if (s.tileWidth <= 0 || s.tileHeight <= 0) {
        s.tileWidth = ts.tileWidth;
        s.tileHeight = ts.tileHeight;
      }
      s.columns = 1;
      // Ids in a collection may have gaps, so the gid comes from the tile's id and not from its
      // position in the list: firstGid 101 and id 7 give 108.
      s.firstGid = ts.firstGid + static_cast<uint32_t>(t.id);
      s.tileCount = 1;
      out.push_back(s);
    }
  }
  return out;
}

}  // namespace

// The join and end types pass as their enum numbers, so Round arrives at the reader as 1;
// renumbering the enums would change the outlines.
TmxReaderSettings TmxSceneSettings::readerSettings() const {
  TmxReaderSettings s;
  s.joinType = static_cast<int>(joinType);
  s.endType = static_cast<int>(endType);
  s.arcTolerance = arcTolerance;
  s.miterLimit = miterLimit;
  s.deltaOffset = deltaOffset;
  s.ellipsePrecision = ellipsePrecision;
  s.simpleCalculation = simpleCalculation;
  return s;
}

std::shared_ptr<TmxScene> TmxScene::load(World& world, std::string_view mapText, const std::string& mapFile,
                                         std::string_view mapsFolder, Entity* parent, std::string_view tileLayer,
                                         int sortingOrder, const Completion& onLoaded,
                                         const TmxSceneSettings& settings, std::string* error) {
  const std::string& dataDir = world.services().dataDir;
  fs::path root = dataDir.empty() ? fs::current_path() : fs::path(dataDir);
  // A map named on the command line lives in a folder of its own: its tilesets are found beside it.
  const bool ownFolder = fs::path(mapsFolder).is_absolute();
  // For an absolute folder the limit becomes its parent: /work/levels/maps may reach what lies
  // under /work/levels.
  if (ownFolder) root = fs::path(mapsFolder).parent_path();
  TmxPathGuard guard = TmxPathGuard::forDataFolder(root);
  fs::path folder = ownFolder ? fs::path(mapsFolder) : guard.root();
  std::string err;
  // An empty folder name skips this and leaves the guard's root as the map's folder.
  if (!ownFolder && !mapsFolder.empty() && !guard.resolve(guard.root(), mapsFolder, &folder, &err)) {
    if (error) *error = mapFile + ": maps folder: " + err;
    return nullptr;
  }
  TmxLoadOptions options;
  options.rootFolder = guard.root();
  options.foldersCanonical = !ownFolder;  // both came from the guard just now
  auto map = TmxMap::loadFromString(mapText, mapFile, folder, &err, options);
  if (!map) {
    if (error) *error = err;
    return nullptr;
  }
  // drawLayers divides the pixel offsets by these sizes, so zero must be stopped here.
  if (map->tileWidth <= 0 || map->tileHeight <= 0) {
    if (error) *error = mapFile + ": tile size must be positive";
    return nullptr;
  }
  std::shared_ptr<TmxScene> scene(new TmxScene);
  scene->map_ = std::move(map);
  {
    // Everything the level makes gets its fixtures once, at the end, where it was finally placed and sized.
    Physics2D::Batch batch(world.physics());
    scene->drawLayers(world, parent, tileLayer, sortingOrder);
    scene->buildCollision(world, parent, settings);
    // This runs while the batch is still open, after drawnLayers_ and outlines_ have their final
    // values.
    if (onLoaded) onLoaded(scene);
  }
  return scene;
}

void TmxScene::drawLayers(World& world, Entity* parent, std::string_view tileLayer, int sortingOrder) {
  const TmxMap& m = *map_;
  const std::vector<TileSet> sets = tileSetsOf(world, m);
  const float tw = static_cast<float>(m.tileWidth), th = static_cast<float>(m.tileHeight);
  int order = sortingOrder;
  m.forEachLayer([&](const TmxLayer& layer, const TmxLayerPlacement& place) {
    if (layer.kind != TmxLayerKind::Tile || !place.visible) return;
    const auto& tl = static_cast<const TmxTileLayer&>(layer);
    Entity* e = world.create(layer.name, parent);
    // Layer offsets are pixels and become tiles here, with y negated as rows go down: 16 pixels on
    // 32-pixel tiles move the layer by 0.5.
    e->setLocalPosition({static_cast<float>(tl.x) + static_cast<float>(place.offsetX) / tw,
                         -(static_cast<float>(tl.y) + static_cast<float>(place.offsetY) / th), 0});
    auto* r = e->addComponent<TileLayerRenderer>();
    r->sortingLayer = std::string(tileLayer);
    // Hidden and non-tile layers use up no number, but a layer that fails below does: from 5,
    // three visible layers get 5, 6 and 7 even if the second is dropped.
    r->sortingOrder = order++;
    r->opacity = static_cast<float>(place.opacity);
    std::string err;
    if (!r->setLayer(tl.width, tl.height, tl.cells, sets, {m.tileWidth, m.tileHeight}, &err)) {
      world.error(m.file + ": layer '" + layer.name + "' cannot be drawn: " + err);
      world.destroy(e);
      return;
    }
    ++drawnLayers_;
  });
}

void TmxScene::buildCollision(World& world, Entity* parent, const TmxSceneSettings& settings) {
  std::string err;
  std::vector<TmxLayerCollision> layers = buildTileCollision(*map_, settings.readerSettings(), &err);
  if (!err.empty()) world.error(err + " (the map has no tile collision)");
  // A negative index means there is no such layer, and the entities then keep their default one.
  const int groundLayer = world.layerIndex("Ground");
  for (TmxLayerCollision& lc : layers) {
    if (lc.outlines.empty()) continue;
    Entity* e = world.create((lc.layer ? lc.layer->name : std::string("tiles")) + " collision", parent);
    e->tag = "Physics";
    if (groundLayer >= 0) e->layer = groundLayer;
    // Built inactive, so the colliders first meet the physics world with their points in place.
    e->setActive(false);
    auto* body = e->addComponent<Rigidbody2D>();
    body->bodyType = BodyType::Static;
    for (TmxOutline& o : lc.outlines) {
      auto* chain = e->addComponent<ChainCollider2D>();
      // The outline gives its points away here, so it must not be read afterwards.
      chain->points = std::move(o.points);
      chain->loop = o.closed;
      ++outlines_;
    }
    // The points must be final by now: signatureOf in physics notes just the number of chain
    // points, so moving one later would go unnoticed.
    e->setActive(true);
  }
}

}  // namespace leap
