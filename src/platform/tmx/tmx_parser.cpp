/*
 * Builds a TmxMap from the text of a map document. parse checks the size, parses the XML and gives
 * the root to readMap, which reads the map's attributes, the tilesets and the layer tree, and then
 * calls checkTiles. That order matters: templates met while objects are read can append tilesets
 * through tilesetFromFile, so tile ids can be judged only once the layers are in. Meanwhile map_
 * points at the map being built, and the helpers reach its size and tilesets through it.
 */
#include "platform/tmx/tmx_parser.h"

#include <algorithm>

#include "platform/tmx/tmx_decode.h"

namespace leap {
namespace fs = std::filesystem;

namespace {

std::string dims(std::int64_t w, std::int64_t h) { return std::to_string(w) + " x " + std::to_string(h); }

// Raw ids of one <data> or <chunk> element: exactly `count` of them, in any of the encodings.
void decodeData(pugi::xml_node data, std::string_view encoding, std::string_view compression, std::size_t count,
                std::vector<std::uint32_t>& raw, const TmxSource& src, const std::string& what) {
  // Without an encoding the ids are <tile> children with a gid attribute; a missing gid counts as
  // 0, an empty cell.
  if (encoding.empty()) {
    if (!compression.empty()) tmxFail(src, what + ": compression '" + std::string(compression) + "' without encoding");
    // The caller may reuse `raw` for chunk after chunk, so ids from the last one must go.
    raw.clear();
    raw.reserve(count);
    for (auto t : data.children("tile")) {
      // Tested before the push, so the vector never grows past `count`, however many elements
      // follow.
      if (raw.size() == count) tmxFail(src, what + ": data holds more than " + std::to_string(count) + " tiles");
      raw.push_back(tmxUint(t, "gid", 0, src, what));
    }
    if (raw.size() != count) {
      tmxFail(src, what + ": data holds " + std::to_string(raw.size()) + " tiles, expected " + std::to_string(count));
    }
    return;
  }
  std::string error;
  if (!tmxdecode::tileData(data.child_value(), encoding, compression, count, raw, &error)) {
    tmxFail(src, what + ": " + error);
  }
}

}  // namespace

// ctx_ is declared before the two readers and so is built first, which matters because they are
// constructed from it.
TmxParser::TmxParser(const TmxLimits& limits, TmxPathGuard guard)
    : ctx_(limits, std::move(guard)), tilesets_(ctx_), objects_(ctx_) {
  // The callback keeps `this` and objects_ keeps a reference to ctx_, so a parser must stay at the
  // address where it was built. The callback also needs map_, so it may run only during parse.
  ctx_.mapTileset = [this](const TmxSource& from, const fs::path& tsx) { return tilesetFromFile(from, tsx); };
}

std::unique_ptr<TmxMap> TmxParser::parse(std::string_view text, const TmxSource& src) {
  // The size is tested before anything is parsed, then the bytes are counted in the context.
  if (text.size() > ctx_.limits.maxFileBytes) {
    tmxFail(src, "map is " + std::to_string(text.size()) + " bytes, more than the limit of " +
                     std::to_string(ctx_.limits.maxFileBytes));
  }
  ctx_.addBytes(src, text.size());
  pugi::xml_document doc;
  tmxParseXml(doc, text, src, ctx_.limits);
  const auto root = doc.document_element();
  if (!root) tmxFail(src, "not a TMX map (the document has no element)");
  if (std::string_view(root.name()) != "map") {
    tmxFail(src, "not a TMX map (the root element is <" + std::string(root.name()) + ">, not <map>)");
  }
  auto map = std::make_unique<TmxMap>();
  // A plain pointer for the helpers; `map` keeps ownership until it is returned.
  map_ = map.get();
  map->file = src.file;
  readMap(root, src);
  map_ = nullptr;
  return map;
}

void TmxParser::readMap(pugi::xml_node node, const TmxSource& src) {
  TmxMap& m = *map_;
  const TmxLimits& lim = ctx_.limits;
  m.version = node.attribute("version").value();
  m.tiledVersion = node.attribute("tiledversion").value();
  if (node.attribute("orientation")) m.orientation = node.attribute("orientation").value();
  // If the attribute is absent, the default held by TmxMap is what gets tested.
  if (m.orientation != "orthogonal") {
    tmxFail(src, "orientation '" + m.orientation + "' is not supported (only orthogonal maps are)");
  }
  if (node.attribute("renderorder")) m.renderOrder = node.attribute("renderorder").value();
  m.infinite = tmxBool(node, "infinite", false, src, "map");
  m.width = tmxRequiredInt(node, "width", src, "map");
  m.height = tmxRequiredInt(node, "height", src, "map");
  // An infinite map may have size 0, since its chunks state their own extent; a fixed map needs
  // both sides above 0.
  if (m.width < 0 || m.height < 0 || (!m.infinite && (m.width == 0 || m.height == 0))) {
    tmxFail(src, "map size " + dims(m.width, m.height) + " is empty");
  }
  // Negative sizes are gone by now, so the casts keep the values. The product needs 64 bits: 65536
  // x 65536 would wrap to 0 in 32.
  if (static_cast<std::uint64_t>(m.width) * static_cast<std::uint64_t>(m.height) > lim.maxLayerTiles) {
    tmxFail(src, "map size " + dims(m.width, m.height) + " is more than the limit of " +
                     std::to_string(lim.maxLayerTiles) + " tiles");
  }
  m.tileWidth = tmxRequiredInt(node, "tilewidth", src, "map");
  m.tileHeight = tmxRequiredInt(node, "tileheight", src, "map");
  if (m.tileWidth <= 0 || m.tileHeight <= 0 || m.tileWidth > lim.maxTileSize || m.tileHeight > lim.maxTileSize) {
    tmxFail(src, "tile size " + dims(m.tileWidth, m.tileHeight) + " is not between 1 and " +
                     std::to_string(lim.maxTileSize) + " pixels");
  }
  m.backgroundColor = node.attribute("backgroundcolor").value();
  m.properties = tmxReadProperties(node, ctx_, src, "map");
  for (auto t : node.children("tileset")) {
    // tilesetFromFile applies the same limit to tilesets that only templates bring in.
    if (m.tilesets.size() >= static_cast<std::size_t>(lim.maxTilesets)) {
      tmxFail(src, "more than " + std::to_string(lim.maxTilesets) + " tilesets");
    }
    m.tilesets.push_back(tilesets_.read(t, src));
  }
  // checkTiles relies on this order: it finds duplicate firstGids by comparing neighbours and
  // takes the last tileset as the one with the highest ids. Tilesets appended while layers are
  // read start past all existing ids, so they keep the order.
  std::stable_sort(m.tilesets.begin(), m.tilesets.end(),
                   [](const TmxTileset& a, const TmxTileset& b) { return a.firstGid < b.firstGid; });
  readLayers(node, m.layers, src, 0);
  checkTiles(src);
}

// Fills in what all layer kinds share except the name, which the callers read first because `what`
// is made from it.
void TmxParser::readCommon(pugi::xml_node node, TmxLayer& layer, const TmxSource& src, const std::string& what) {
  ctx_.addObjects(src, 1);  // layers count with objects, so a flood of empty layers is refused too
  // One walk over the attributes; the first of each name counts, as with lookups by name.
  TmxAttr id, cls, opacity, visible, offsetX, offsetY, parallaxX, parallaxY, tint;
  tmxEachAttribute(node, [&](const char* n, const char* value) {
    TmxAttr* slot = tmxNameIs(n, "id")          ? &id
                    : tmxNameIs(n, "class")     ? &cls
                    : tmxNameIs(n, "opacity")   ? &opacity
                    : tmxNameIs(n, "visible")   ? &visible
                    : tmxNameIs(n, "offsetx")   ? &offsetX
                    : tmxNameIs(n, "offsety")   ? &offsetY
                    : tmxNameIs(n, "parallaxx") ? &parallaxX
                    : tmxNameIs(n, "parallaxy") ? &parallaxY
                    : tmxNameIs(n, "tintcolor") ? &tint
                                                : nullptr;
    if (slot && !*slot) *slot = TmxAttr{n, value};
  });
  // Attributes that were not found leave their slots empty, and the second argument then stands
  // in: 1 for opacity and parallax, 0 for offsets.
  layer.id = tmxInt(id, 0, src, what);
  if (cls) layer.type = cls.value;
  layer.opacity = tmxDouble(opacity, 1, src, what);
  layer.visible = tmxBool(visible, true, src, what);
  layer.offsetX = tmxDouble(offsetX, 0, src, what);
  layer.offsetY = tmxDouble(offsetY, 0, src, what);
  layer.parallaxX = tmxDouble(parallaxX, 1, src, what);
  layer.parallaxY = tmxDouble(parallaxY, 1, src, what);
  if (tint) layer.tintColor = tint.value;
  layer.properties = tmxReadProperties(node, ctx_, src, what);
}

// Appends layers in document order and calls itself for groups. Elements of other names, such as
// the map's tilesets, are passed over.
void TmxParser::readLayers(pugi::xml_node parent, std::vector<std::unique_ptr<TmxLayer>>& out, const TmxSource& src,
                           int depth) {
  for (auto child : parent.children()) {
    const std::string_view kind = child.name();
    const std::string name = child.attribute("name").value();
    if (kind == "layer") {
      out.push_back(readTileLayer(child, src));
    } else if (kind == "objectgroup") {
      auto group = std::make_unique<TmxObjectGroup>();
      group->name = name;
      readCommon(child, *group, src, "object layer '" + name + "'");
      group->color = child.attribute("color").value();
      if (child.attribute("draworder")) group->drawOrder = child.attribute("draworder").value();
      objects_.readAll(child, group->objects, src, map_->tileWidth, map_->tileHeight);
      out.push_back(std::move(group));
    } else if (kind == "imagelayer") {
      auto layer = std::make_unique<TmxImageLayer>();
      layer->name = name;
      const std::string what = "image layer '" + name + "'";
      readCommon(child, *layer, src, what);
      layer->repeatX = tmxBool(child, "repeatx", false, src, what);
      layer->repeatY = tmxBool(child, "repeaty", false, src, what);
      if (const auto image = child.child("image")) tmxReadImage(image, layer->image, ctx_, src, what);
      out.push_back(std::move(layer));
    } else if (kind == "group") {
      // The map's direct children have depth 0, so a limit of 1 allows a group in the map but not
      // a group within it. Testing before the descent also bounds the recursion here and in
      // checkTiles.
      if (depth + 1 > ctx_.limits.maxGroupDepth) {
        tmxFail(src, "group layer '" + name + "': groups nested deeper than " +
                         std::to_string(ctx_.limits.maxGroupDepth));
      }
      auto group = std::make_unique<TmxGroupLayer>();
      group->name = name;
      readCommon(child, *group, src, "group layer '" + name + "'");
      readLayers(child, group->layers, src, depth + 1);
      out.push_back(std::move(group));
    }
  }
}

std::unique_ptr<TmxTileLayer> TmxParser::readTileLayer(pugi::xml_node node, const TmxSource& src) {
  auto layer = std::make_unique<TmxTileLayer>();
  layer->name = node.attribute("name").value();
  const std::string what = "layer '" + layer->name + "'";
  readCommon(node, *layer, src, what);
  const auto data = node.child("data");
  if (!data) tmxFail(src, what + ": no <data> element");
  layer->encoding = data.attribute("encoding").value();
  layer->compression = data.attribute("compression").value();
  // An infinite map's layer without chunks falls through and is read as one block, like that of a
  // fixed map.
  if (map_->infinite && data.child("chunk")) {
    readChunks(data, *layer, src, what);
    return layer;
  }
  // The layer's own size counts, with the map's as fallback. An infinite map of size 0 therefore
  // fails the next test unless the layer states its size.
  const int w = tmxInt(node, "width", map_->width, src, what);
  const int h = tmxInt(node, "height", map_->height, src, what);
  if (w <= 0 || h <= 0) tmxFail(src, what + ": size " + dims(w, h) + " is empty");
  const std::uint64_t area = static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h);
  if (area > ctx_.limits.maxLayerTiles) {
    tmxFail(src, what + ": size " + dims(w, h) + " is more than the limit of " +
                     std::to_string(ctx_.limits.maxLayerTiles) + " tiles");
  }
  // Charged to the running total before the buffers for the ids and cells are allocated.
  ctx_.addTiles(src, area);
  layer->width = w;
  layer->height = h;
  std::vector<std::uint32_t> raw;
  // On return `raw` holds exactly `area` ids, which the loop below relies on.
  decodeData(data, layer->encoding, layer->compression, area, raw, src, what + " (" + dims(w, h) + ")");
  layer->cells.resize(area);
  for (std::size_t i = 0; i < area; ++i) layer->cells[i] = TmxCell::fromRaw(raw[i]);
  return layer;
}

// Works in two passes: the first checks the chunks and finds the box around them, the second
// decodes each into its place in one grid of that size.
void TmxParser::readChunks(pugi::xml_node data, TmxTileLayer& layer, const TmxSource& src, const std::string& what) {
  struct Chunk {
    std::int64_t x, y, w, h;
    pugi::xml_node node;
  };
  const std::uint64_t cap = ctx_.limits.maxLayerTiles;
  constexpr std::int64_t kFar = 1 << 28;  // chunk positions past this are nonsense, and would overflow below
  std::vector<Chunk> chunks;
  std::uint64_t sum = 0;
  std::int64_t minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (auto c : data.children("chunk")) {
    Chunk k{tmxInt64(c, "x", 0, src, what), tmxInt64(c, "y", 0, src, what), tmxRequiredInt(c, "width", src, what),
            tmxRequiredInt(c, "height", src, what), c};
    const std::string at = what + " chunk at " + std::to_string(k.x) + ", " + std::to_string(k.y);
    if (k.w <= 0 || k.h <= 0) tmxFail(src, at + ": size " + dims(k.w, k.h) + " is empty");
    // With sides up to 2^28 a chunk's product is at most 2^56, and the box is at most 3 * 2^28
    // wide, so the 64-bit products and the later casts to int hold.
    if (k.x < -kFar || k.x > kFar || k.y < -kFar || k.y > kFar || k.w > kFar || k.h > kFar) {
      tmxFail(src, at + ": position or size out of range");
    }
    // Bounds the ids to be decoded. Overlapping chunks count in full each time, which the box test
    // below would not notice.
    sum += static_cast<std::uint64_t>(k.w * k.h);
    if (sum > cap) tmxFail(src, what + ": chunks hold more than the limit of " + std::to_string(cap) + " tiles");
    // The first chunk sets the box; starting from 0 would always pull in the origin. A lone 16 x
    // 16 chunk at 32, 16 gives x from 32 to 48.
    if (chunks.empty()) {
      minX = k.x, minY = k.y, maxX = k.x + k.w, maxY = k.y + k.h;
    } else {
      minX = std::min(minX, k.x), minY = std::min(minY, k.y);
      maxX = std::max(maxX, k.x + k.w), maxY = std::max(maxY, k.y + k.h);
    }
    chunks.push_back(k);
  }
  const std::int64_t w = maxX - minX, h = maxY - minY;
  // Few tiles can still span a huge grid: 16 x 16 chunks at 0, 0 and 16000, 16000 hold 512 tiles
  // but span 16016 x 16016, over 256 million cells.
  if (static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) > cap) {
    tmxFail(src, what + ": chunks span " + dims(w, h) + " tiles, more than the limit of " + std::to_string(cap));
  }
  const auto area = static_cast<std::size_t>(w * h);
  ctx_.addTiles(src, area);
  layer.x = static_cast<int>(minX);
  layer.y = static_cast<int>(minY);
  layer.width = static_cast<int>(w);
  layer.height = static_cast<int>(h);
  // Cells that no chunk covers keep this default.
  layer.cells.assign(area, TmxCell{});
  std::vector<std::uint32_t> raw;
  for (const Chunk& k : chunks) {
    const std::string at = what + " chunk at " + std::to_string(k.x) + ", " + std::to_string(k.y) + " (" +
                           dims(k.w, k.h) + ")";
    decodeData(k.node, layer.encoding, layer.compression, static_cast<std::size_t>(k.w * k.h), raw, src, at);
    for (std::int64_t r = 0; r < k.h; ++r) {
      for (std::int64_t c = 0; c < k.w; ++c) {
        // Subtracting the box corner turns map positions into grid indexes. With minX -16, minY 0
        // and w 32, row 1, column 2 of a 16-wide chunk at 0, 0 goes from raw[18] to cell 1 * 32 +
        // 18 = 50. Where chunks overlap, the later one wins.
        layer.cells[static_cast<std::size_t>((k.y - minY + r) * w + (k.x - minX + c))] =
            TmxCell::fromRaw(raw[static_cast<std::size_t>(r * k.w + c)]);
      }
    }
  }
}

// The result points into map_->tilesets, so it holds only until another tileset is added; read
// uses it at once and keeps only the computed id.
const TmxTileset* TmxParser::tilesetFromFile(const TmxSource& from, const fs::path& tsx) {
  for (const auto& ts : map_->tilesets) {
    if (ts.source == tsx) return &ts;
  }
  if (map_->tilesets.size() >= static_cast<std::size_t>(ctx_.limits.maxTilesets)) {
    tmxFail(from, "more than " + std::to_string(ctx_.limits.maxTilesets) + " tilesets");
  }
  // A template's tileset that the map itself does not list goes after the map's own ids.
  std::uint32_t next = 1;
  // Takes the highest end over all tilesets: with one at 1 spanning 100 ids and one at 101
  // spanning 20, the new one starts at 121.
  for (const auto& ts : map_->tilesets) next = std::max(next, ts.firstGid + tmxTilesetSpan(ts));
  map_->tilesets.push_back(tilesets_.readFile(from, tsx, tsx.filename().string(), next));
  return &map_->tilesets.back();
}

// Besides checking ids, this fills in missing sizes of tile objects, so it changes the map and
// must run after the layers are read.
void TmxParser::checkTiles(const TmxSource& src) {
  TmxMap& m = *map_;
  for (std::size_t i = 1; i < m.tilesets.size(); ++i) {
    if (m.tilesets[i].firstGid == m.tilesets[i - 1].firstGid) {
      tmxFail(src, "two tilesets start at firstgid " + std::to_string(m.tilesets[i].firstGid));
    }
  }
  // One past the last tileset's ids, in 64 bits so the sum cannot wrap. Without tilesets it is 1,
  // which puts every id but 0 past the end.
  const std::uint64_t end = m.tilesets.empty() ? 1 : std::uint64_t{m.tilesets.back().firstGid} +
                                                         tmxTilesetSpan(m.tilesets.back());
  auto unknown = [&](std::uint32_t gid) {
    return "tile id " + std::to_string(gid) + (gid >= end ? " is past the last tileset" : " is in no tileset");
  };
  // A lambda cannot name itself, so it receives itself as `self` to descend into groups.
  auto visit = [&](auto& self, std::vector<std::unique_ptr<TmxLayer>>& list) -> void {
    for (auto& l : list) {
      if (l->kind == TmxLayerKind::Group) {
        self(self, static_cast<TmxGroupLayer&>(*l).layers);
      } else if (l->kind == TmxLayerKind::Tile) {
        const auto& layer = static_cast<const TmxTileLayer&>(*l);
        // Equal bounds make an empty range, so the first cell that is not empty takes the slow
        // path and sets them.
        std::uint32_t lo = 1, hi = 1;  // ids of the image tileset checked last: most cells hit it again
        const TmxCell* cells = layer.cells.data();
        const std::size_t n = layer.cells.size();
        for (std::size_t i = 0; i < n;) {
          // A run of cells that are empty or in that tileset passes in one sweep without branches; a run with
          // any other id is checked cell by cell.
          const std::size_t runEnd = std::min(n, i + 64);
          unsigned plain = 1;
          for (std::size_t j = i; j < runEnd; ++j) {
            const std::uint32_t g = cells[j].gid;
            // One unsigned comparison tests both bounds, as an id below lo wraps to a huge number.
            // With lo 101 and hi 201, id 150 gives 49 < 100 and passes, while id 100 gives
            // 4294967295 and fails.
            plain &= static_cast<unsigned>(g == 0) | static_cast<unsigned>(g - lo < hi - lo);
          }
          if (plain) {
            i = runEnd;
            continue;
          }
          for (; i < runEnd; ++i) {
            const std::uint32_t gid = cells[i].gid;
            if (gid == 0 || (gid >= lo && gid < hi)) continue;
            const TmxTileset* ts = m.tilesetFor(gid);
            if (!ts) {
              // With width 10, index 23 is column 3, row 2; adding the layer's origin gives the
              // map position, which may be negative for chunked layers.
              const auto col = static_cast<int>(i % static_cast<std::size_t>(layer.width)) + layer.x;
              const auto row = static_cast<int>(i / static_cast<std::size_t>(layer.width)) + layer.y;
              tmxFail(src, "layer '" + layer.name + "': " + unknown(gid) + " (at column " + std::to_string(col) +
                               ", row " + std::to_string(row) + ")");
            }
            // A collection is never remembered as a range, so each of its cells goes through
            // tilesetFor.
            if (!ts->isCollection()) {
              lo = ts->firstGid, hi = ts->firstGid + static_cast<std::uint32_t>(ts->tileCount);
            }
          }
        }
      } else if (l->kind == TmxLayerKind::Object) {
        auto& group = static_cast<TmxObjectGroup&>(*l);
        for (auto& o : group.objects) {
          if (o.shape != TmxShape::Tile) continue;
          std::uint32_t local = 0;
          const TmxTileset* ts = m.tilesetFor(o.tile.gid, &local);
          if (!ts) {
            tmxFail(src, "object layer '" + group.name + "': object " + std::to_string(o.id) + " uses " +
                             unknown(o.tile.gid));
          }
          // Each side is filled in on its own: a tile object 32 wide with height 0 keeps its width
          // and takes only the height of the tile's image.
          if (o.width == 0 || o.height == 0) {
            int w = 0, h = 0;
            ts->tileImageSize(static_cast<int>(local), &w, &h);
            if (o.width == 0) o.width = w;
            if (o.height == 0) o.height = h;
          }
        }
      }
    }
  };
  visit(visit, m.layers);
}

}  // namespace leap
