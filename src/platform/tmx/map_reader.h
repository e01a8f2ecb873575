// The TMX map reader: loads an orthogonal map as the Tiled editor writes it (embedded and .tsx tilesets, CSV,
// base64, zlib, gzip and zstd tile data, group, object and image layers, object templates, infinite maps) into
// plain data. It never touches the game runtime; the level code turns the result into entities and colliders.
//
// Every failure is reported, never thrown and never a crash: load returns nullptr and fills a TmxError that
// names the file at fault and what is wrong with it. Work and memory are bounded by TmxLimits.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tmx/tmx_types.h"

namespace leap {

// How tile collision shapes are merged and offset (see tmx_collision.h). The defaults are the level's.
struct TmxReaderSettings {
  int joinType = 1;          // 0 square, 1 round, 2 miter
  int endType = 0;           // 0 closed polygon, 1 closed line, 2 open butt, 3 open square, 4 open round
  double arcTolerance = 0.25;  // pixels
  double miterLimit = 2.0;     // multiple of the offset
  float deltaOffset = 0;       // pixels; > 0 grows the shapes, < 0 shrinks them
  int ellipsePrecision = 16;   // segments per ellipse
  bool simpleCalculation = false;  // true: every tile's own shapes, no union
};

// Caps on what one map may make the reader do. A map past any of them is refused with an error.
struct TmxLimits {
  std::uint64_t maxFileBytes = 64ull << 20;     // any one file the reader opens (map, tileset, template)
  std::uint64_t maxTotalBytes = 256ull << 20;   // all files of one map together
  // Markup counts checked before the XML is parsed, because the parsed tree costs far more memory than the
  // text: about 64 bytes per element ('<') and 40 per attribute ('=').
  std::uint64_t maxXmlElements = 2'000'000;
  std::uint64_t maxXmlAttributes = 4'000'000;
  std::uint64_t maxLayerTiles = 4'000'000;       // width * height of one layer (or of the map)
  std::uint64_t maxTotalTiles = 16'000'000;      // cells over all tile layers together
  int maxTileSize = 4096;                        // pixels, map and tilesets
  int maxGroupDepth = 64;                        // group layers inside group layers
  int maxTilesets = 256;
  int maxTilesetTiles = 1 << 20;                 // tilecount of one tileset
  std::uint64_t maxObjects = 1'000'000;          // objects, layers and tileset tile entries together
  std::uint64_t maxPoints = 4'000'000;           // polygon and polyline points over all objects
  std::uint64_t maxProperties = 1'000'000;       // custom properties over the whole map
  bool operator==(const TmxLimits&) const = default;
};

struct TmxLoadOptions {
  // Every tileset, template and image the map refers to must lie inside this folder (symlinks resolved).
  // Empty: the parent of the map's own folder (maps in data/maps/ may use data/tilesets/ and data/sprites/).
  std::filesystem::path rootFolder;
  // True when rootFolder and the map's own folder are canonical already (absolute, symlinks resolved, as a
  // TmxPathGuard gave them): the reader then takes them as they are instead of resolving them again. Only for
  // callers that just had them resolved; anything else would slip past the symlink checks.
  bool foldersCanonical = false;
  TmxLimits limits;
};

struct TmxError {
  std::string file;     // the map, or the tileset or template file at fault
  std::string message;  // what is wrong, e.g. "layer 'ground': data holds 199 tiles, expected 20 x 10"
  std::string text() const { return file + ": " + message; }
};

// How a layer sits in the map once its parents are taken into account.
struct TmxLayerPlacement {
  double offsetX = 0, offsetY = 0;  // pixels, sum over the layer and its groups
  double opacity = 1;               // product over the layer and its groups
  bool visible = true;              // false when the layer or any parent group is hidden
  int depth = 0;                    // 0 for a top-level layer
};

class TmxMap {
 public:
  // Reads the map file at `path`. Returns nullptr and fills *error (when given) on any fault.
  static std::unique_ptr<TmxMap> load(const std::filesystem::path& path, TmxError* error,
                                      const TmxLoadOptions& options = {});
  // Reads a map kept as text. `virtualPath` names it in errors; relative sources are resolved from
  // `baseFolder`; the default root folder is baseFolder's parent.
  static std::unique_ptr<TmxMap> loadFromString(std::string_view text, const std::string& virtualPath,
                                                const std::filesystem::path& baseFolder, TmxError* error,
                                                const TmxLoadOptions& options = {});
  // The same, with the error as one "FILE: message" string. (A bare nullptr for the error is ambiguous between
  // the two forms; pass a typed pointer.)
  static std::unique_ptr<TmxMap> load(const std::filesystem::path& path, std::string* error,
                                      const TmxLoadOptions& options = {});
  static std::unique_ptr<TmxMap> loadFromString(std::string_view text, const std::string& virtualPath,
                                                const std::filesystem::path& baseFolder, std::string* error,
                                                const TmxLoadOptions& options = {});

  std::string file;  // the path or virtual path the map was read from
  std::string version, tiledVersion;
  std::string orientation = "orthogonal";
  std::string renderOrder = "right-down";
  int width = 0, height = 0;  // tiles
  int tileWidth = 0, tileHeight = 0;  // pixels
  bool infinite = false;
  std::string backgroundColor;
  TmxProperties properties;
  std::vector<TmxTileset> tilesets;  // ascending firstGid
  std::vector<std::unique_ptr<TmxLayer>> layers;  // top-level layers in file order (bottom first)

  // Width in tiles. For infinite maps: the right edge of the rightmost tile data (0 when there is none).
  int widthInTiles() const;
  // The first object layer with exactly this name, searched depth first through groups; nullptr when none.
  const TmxObjectGroup* objectLayer(std::string_view name) const;
  // The same for tile layers.
  const TmxTileLayer* tileLayer(std::string_view name) const;
  // The tileset holding a plain global id, or nullptr (0, or past every tileset). *localId gets the local id.
  const TmxTileset* tilesetFor(std::uint32_t gid, std::uint32_t* localId = nullptr) const;
  std::string property(std::string_view key) const { return propertyText(properties, key); }

  // Calls fn(layer, placement) for every layer, groups before their children, in file order.
  template <class Fn>
  void forEachLayer(Fn&& fn) const {
    visit(layers, TmxLayerPlacement{}, fn, true);
  }

 private:
  template <class Fn>
  static void visit(const std::vector<std::unique_ptr<TmxLayer>>& list, const TmxLayerPlacement& parent, Fn& fn,
                    bool top) {
    for (const auto& l : list) {
      TmxLayerPlacement p{parent.offsetX + l->offsetX, parent.offsetY + l->offsetY, parent.opacity * l->opacity,
                          parent.visible && l->visible, top ? 0 : parent.depth + 1};
      fn(*l, p);
      if (l->kind == TmxLayerKind::Group) visit(static_cast<const TmxGroupLayer&>(*l).layers, p, fn, false);
    }
  }
};

}  // namespace leap
