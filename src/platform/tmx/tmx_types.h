// The data a Tiled TMX map holds, as the map reader delivers it: properties, objects, layers and tilesets.
// Plain values owned by their TmxMap; nothing here touches the game runtime. Pixel values are kept as the
// file stores them; conversions to tile units are explicit (TmxObject::tileRect).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace leap {

// ---- Custom properties -------------------------------------------------------------------------------------

enum class TmxPropertyType { String, Int, Float, Bool, Color, File, Object, Class };

// One custom property. `value` is the text as written in the file, with two normalisations: a bool reads
// "true" or "false", and a class property reads "" (its fields are in `members`).
struct TmxProperty {
  // Out of line on purpose: a user-provided constructor spares every emplace_back() from zeroing the whole
  // property before its members are initialised. The same holds for TmxObject.
  TmxProperty();
  std::string name;
  TmxPropertyType type = TmxPropertyType::String;
  std::string value;
  std::string propertyType;          // the custom type's name, for class properties
  std::vector<TmxProperty> members;  // the fields of a class property
};

using TmxProperties = std::vector<TmxProperty>;

// First property with exactly this name, or nullptr.
const TmxProperty* findProperty(const TmxProperties& props, std::string_view name);
// The property's text, or "" when there is no such property.
std::string propertyText(const TmxProperties& props, std::string_view name);

// ---- Global tile ids ---------------------------------------------------------------------------------------

// The top bits of a stored global tile id are flags; the rest is the id itself (0 = no tile).
constexpr std::uint32_t kTmxFlipHorizontal = 0x80000000u;
constexpr std::uint32_t kTmxFlipVertical = 0x40000000u;
constexpr std::uint32_t kTmxFlipDiagonal = 0x20000000u;
constexpr std::uint32_t kTmxRotateHex120 = 0x10000000u;  // hexagonal maps only; kept, never applied here
constexpr std::uint32_t kTmxFlagMask = 0xf0000000u;

// A tile reference with its flags split out.
struct TmxCell {
  std::uint32_t gid = 0;    // plain global id, 0 for an empty cell
  std::uint32_t flags = 0;  // kTmxFlip* bits
  static TmxCell fromRaw(std::uint32_t raw) { return {raw & ~kTmxFlagMask, raw & kTmxFlagMask}; }
  std::uint32_t raw() const { return gid | flags; }
  bool empty() const { return gid == 0; }
  bool flipHorizontal() const { return (flags & kTmxFlipHorizontal) != 0; }
  bool flipVertical() const { return (flags & kTmxFlipVertical) != 0; }
  bool flipDiagonal() const { return (flags & kTmxFlipDiagonal) != 0; }
  bool operator==(const TmxCell&) const = default;
};

// ---- Objects -----------------------------------------------------------------------------------------------

struct TmxRect {
  float x = 0, y = 0, width = 0, height = 0;
};

struct TmxPoint {
  double x = 0, y = 0;
  bool operator==(const TmxPoint&) const = default;
};

enum class TmxShape { Rectangle, Ellipse, Point, Polygon, Polyline, Text, Tile };

struct TmxText {
  std::string text;
  std::string fontFamily = "sans-serif";
  int pixelSize = 16;
  bool wrap = false, bold = false, italic = false;
  std::string color = "#000000";
  std::string halign = "left", valign = "top";
};

struct TmxObject {
  TmxObject();  // out of line, see TmxProperty
  int id = 0;
  std::string name;
  std::string type;  // "type" in Tiled 1.8 files, "class" in later ones
  // Pixels, as stored, relative to the layer (layer and group offsets are not added). For tile objects (x, y)
  // is the BOTTOM-left corner, as Tiled writes them.
  double x = 0, y = 0, width = 0, height = 0;
  double rotation = 0;  // degrees, clockwise about (x, y)
  bool visible = true;
  TmxShape shape = TmxShape::Rectangle;
  TmxCell tile;                  // tile objects: the map's global id and flips
  std::vector<TmxPoint> points;  // polygons and polylines, pixels relative to (x, y)
  TmxText text;                  // text objects
  std::filesystem::path templateFile;  // the .tx this object was made from, empty when none
  TmxProperties properties;
  // Size of a map tile in pixels, set by the reader so tileRect can convert.
  double mapTileWidth = 1, mapTileHeight = 1;

  // Rectangle in tile units, y measured down from the map's top edge, anchored at the object's top-left corner:
  // (x / tw, y / th, w / tw, h / th), except that tile objects use y - height (their stored y is the bottom).
  // Rotation is not applied.
  TmxRect tileRect() const;
  // Custom property as text; "" when absent.
  std::string property(std::string_view key) const { return propertyText(properties, key); }
};

// ---- Layers ------------------------------------------------------------------------------------------------

enum class TmxLayerKind { Tile, Object, Image, Group };

struct TmxLayer {
  explicit TmxLayer(TmxLayerKind k) : kind(k) {}
  virtual ~TmxLayer() = default;
  TmxLayer(const TmxLayer&) = delete;
  TmxLayer& operator=(const TmxLayer&) = delete;

  const TmxLayerKind kind;
  int id = 0;
  std::string name;
  std::string type;  // "class" attribute of newer files
  double opacity = 1;
  bool visible = true;              // this layer's own flag; a hidden group hides its children too
  double offsetX = 0, offsetY = 0;  // pixels, relative to the parent group
  double parallaxX = 1, parallaxY = 1;
  std::string tintColor;
  TmxProperties properties;

  std::string property(std::string_view n) const { return propertyText(properties, n); }
};

struct TmxTileLayer final : TmxLayer {
  TmxTileLayer() : TmxLayer(TmxLayerKind::Tile) {}
  // Cells cover map tiles [x, x + width) x [y, y + height); x and y are 0 except in infinite maps, where they
  // are the top-left of the chunks' bounding box (and may be negative).
  int x = 0, y = 0, width = 0, height = 0;
  std::vector<TmxCell> cells;  // row-major, width * height
  std::string encoding, compression;  // as the file wrote them ("" encoding = XML <tile> elements)

  // The cell of map tile (x + col, y + row); col in [0, width), row in [0, height), unchecked.
  const TmxCell& at(int col, int row) const {
    return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(col)];
  }
};

struct TmxObjectGroup final : TmxLayer {
  TmxObjectGroup() : TmxLayer(TmxLayerKind::Object) {}
  std::string color;
  std::string drawOrder = "topdown";
  std::vector<TmxObject> objects;  // map order
};

struct TmxImage {
  std::string source;          // as written
  std::filesystem::path path;  // resolved, inside the reader's root folder, checked to exist
  int width = 0, height = 0;   // as written (0 when the file gives none)
  std::string trans;
};

struct TmxImageLayer final : TmxLayer {
  TmxImageLayer() : TmxLayer(TmxLayerKind::Image) {}
  TmxImage image;  // empty source when the layer has no image
  bool repeatX = false, repeatY = false;
};

struct TmxGroupLayer final : TmxLayer {
  TmxGroupLayer() : TmxLayer(TmxLayerKind::Group) {}
  std::vector<std::unique_ptr<TmxLayer>> layers;
};

// ---- Tilesets ----------------------------------------------------------------------------------------------

struct TmxFrame {
  int tileId = 0;       // local id in the same tileset
  int durationMs = 0;
};

struct TmxTile {
  int id = 0;  // local id
  std::string type;
  double probability = 1;
  TmxProperties properties;
  TmxImage image;                    // image-collection tilesets only
  std::vector<TmxObject> collision;  // in pixels relative to the tile image's top-left
  std::vector<TmxFrame> animation;
};

// The tiles of a tileset that carry data, sorted by id. Read-only once the reader has made it, so every map
// that uses the same tileset file shares one list (a copied tileset copies a pointer, not the tiles).
class TmxTileList {
 public:
  using const_iterator = std::vector<TmxTile>::const_iterator;
  TmxTileList() = default;
  // Takes the reader's finished list; nothing changes it afterwards.
  explicit TmxTileList(std::vector<TmxTile> tiles)
      : tiles_(tiles.empty() ? nullptr : std::make_shared<const std::vector<TmxTile>>(std::move(tiles))) {}

  const_iterator begin() const { return list().begin(); }
  const_iterator end() const { return list().end(); }
  std::size_t size() const { return list().size(); }
  bool empty() const { return list().empty(); }
  const TmxTile& operator[](std::size_t i) const { return list()[i]; }
  const TmxTile& back() const { return list().back(); }

 private:
  const std::vector<TmxTile>& list() const {
    static const std::vector<TmxTile> kNone;
    return tiles_ ? *tiles_ : kNone;
  }
  std::shared_ptr<const std::vector<TmxTile>> tiles_;
};

struct TmxTileset {
  std::uint32_t firstGid = 1;
  std::string name;
  std::string type;
  std::filesystem::path source;  // the .tsx file, empty for a tileset embedded in the map
  int tileWidth = 0, tileHeight = 0;
  int spacing = 0, margin = 0;
  int tileCount = 0, columns = 0;
  int tileOffsetX = 0, tileOffsetY = 0;
  std::string objectAlignment = "unspecified";
  TmxImage image;  // empty source for an image collection
  TmxProperties properties;
  TmxTileList tiles;  // only tiles that carry data, sorted by id; shared between copies

  bool isCollection() const { return image.source.empty(); }
  // Tile data for a local id, or nullptr when the tile carries none.
  const TmxTile* tile(int localId) const;
  // Whether a local id names a tile of this tileset.
  bool hasTile(std::uint32_t localId) const;
  // Pixel size of one tile's image (differs per tile in collections).
  void tileImageSize(int localId, int* w, int* h) const;
};

}  // namespace leap
