/*
 * Turns a tileset element into a TmxTileset, whether its body sits in the map or in a .tsx file
 * the element names. read() checks the first global id and picks the route; both routes meet in
 * readBody(), which fills the tileset's own fields and then has readTile() add each listed tile. A
 * file's text is first offered to the process-wide cache, and a hit replaces the parsing but still
 * charges the map's counters. Those counters sit in the shared read context, so readFile() notes
 * them before parsing and stores the difference with a new entry.
 */
#include "platform/tmx/tmx_tileset_reader.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/tmx/tmx_tileset_cache.h"

namespace leap {
namespace fs = std::filesystem;

namespace {
// Equals ~kTmxFlagMask, so an id up to this value passes through TmxCell::fromRaw() with no flag
// bits set.
constexpr std::uint32_t kMaxGid = 0x0fffffffu;  // the rest of the 32 bits are flags
}

// Relies on the tiles being sorted, so that back() has the highest id. A collection with a
// tilecount of 3 and ids 0, 4 and 9 spans 10. An empty tileset spans 0, which is why the callers
// add firstGid (at least 1) before they subtract 1.
std::uint32_t tmxTilesetSpan(const TmxTileset& ts) {
  std::uint32_t span = static_cast<std::uint32_t>(std::max(ts.tileCount, 0));
  if (!ts.tiles.empty()) span = std::max(span, static_cast<std::uint32_t>(ts.tiles.back().id) + 1);
  return span;
}

TmxTileset TmxTilesetReader::read(pugi::xml_node node, const TmxSource& src) {
  const std::uint32_t firstGid = tmxUint(node, "firstgid", 0, src, "tileset");
  // Tested before the range check, so a missing attribute gets its own message instead of being
  // reported as an invalid 0.
  if (!node.attribute("firstgid")) tmxFail(src, "tileset without a firstgid");
  if (firstGid == 0 || firstGid > kMaxGid) tmxFail(src, "tileset firstgid " + std::to_string(firstGid) + " is invalid");
  // The first global id comes from the map even for a .tsx, since it depends on where this map
  // places the tileset. Anything else on a referring element is ignored.
  if (const auto source = node.attribute("source")) {
    const fs::path tsx = ctx_.resolve(src, source.value(), "tileset");
    return readFile(src, tsx, source.value(), firstGid);
  }
  TmxTileset ts;
  ts.firstGid = firstGid;
  readBody(node, ts, src);
  return ts;
}

TmxTileset TmxTilesetReader::readFile(const TmxSource& from, const fs::path& tsx, std::string_view reference,
                                      std::uint32_t firstGid) {
  std::string text = ctx_.readReferenced(from, tsx, "tileset", reference);
  // From here on errors name the .tsx, and the folder passed along is the .tsx file's own, not
  // that of the file that referred to it.
  const TmxSource src{tsx.string(), tsx.parent_path()};
  TmxTilesetCache& cache = TmxTilesetCache::global();
  TmxTilesetCounts counts;
  auto cached = cache.find(tsx, text, ctx_.guard.root(), ctx_.limits, &counts);
  // The last id depends on where this map starts the tileset; past the limit, the full read says so.
  if (cached && static_cast<std::uint64_t>(firstGid) + tmxTilesetSpan(*cached) - 1 <= kMaxGid) {
    // Counted as if read again, so a map over its limits is refused just the same.
    ctx_.addObjects(src, counts.objects);
    ctx_.addPoints(src, counts.points);
    ctx_.addProperties(src, counts.properties);
    // `cached` is this call's own copy, still carrying the firstGid of the map that stored it.
    // Setting it here leaves the cache entry alone; the tile list stays shared.
    cached->firstGid = firstGid;
    return std::move(*cached);
  }
  // Running totals, noted before parsing so that the differences are this file's share: 40 objects
  // before and 65 after store a count of 25.
  const std::uint64_t objects0 = ctx_.objectCount(), points0 = ctx_.pointCount();
  const std::uint64_t properties0 = ctx_.propertyCount(), templates0 = ctx_.templateUses;
  pugi::xml_document doc;
  tmxParseXml(doc, text, src, ctx_.limits);
  const auto root = doc.child("tileset");
  if (!root) tmxFail(src, "not a tileset file (no <tileset> element)");
  // readBody() never follows a source attribute, so a reference goes one file deep and no further.
  if (root.attribute("source")) tmxFail(src, "a tileset file cannot refer to another tileset file");
  TmxTileset ts;
  ts.firstGid = firstGid;
  ts.source = tsx;
  readBody(root, ts, src);
  if (ctx_.templateUses == templates0) {
    counts = {ctx_.objectCount() - objects0, ctx_.pointCount() - points0, ctx_.propertyCount() - properties0};
    // Reached only after readBody() has finished, and the last use of `text`, which is given away
    // here.
    cache.put(tsx, std::move(text), ctx_.guard.root(), ctx_.limits, ts, counts);
  }
  return ts;
}

// The order matters: readTile() asks for isCollection() and tileCount, so the image and the counts
// have to be settled before the tiles are read. The caller must have set firstGid, which the last
// check uses.
void TmxTilesetReader::readBody(pugi::xml_node node, TmxTileset& ts, const TmxSource& src) {
  ts.name = node.attribute("name").value();
  const std::string what = "tileset '" + ts.name + "'";
  ts.type = node.attribute("class").value();
  ts.tileWidth = tmxRequiredInt(node, "tilewidth", src, what);
  ts.tileHeight = tmxRequiredInt(node, "tileheight", src, what);
  const int maxSize = ctx_.limits.maxTileSize;
  // A size of at least 1, with spacing not below 0, also keeps the divisors stepX and stepY
  // further down from being zero.
  if (ts.tileWidth <= 0 || ts.tileHeight <= 0 || ts.tileWidth > maxSize || ts.tileHeight > maxSize) {
    tmxFail(src, what + ": tile size " + std::to_string(ts.tileWidth) + " x " + std::to_string(ts.tileHeight) +
                     " is not between 1 and " + std::to_string(maxSize) + " pixels");
  }
  ts.spacing = tmxInt(node, "spacing", 0, src, what);
  ts.margin = tmxInt(node, "margin", 0, src, what);
  ts.tileCount = tmxInt(node, "tilecount", 0, src, what);
  ts.columns = tmxInt(node, "columns", 0, src, what);
  if (ts.spacing < 0 || ts.margin < 0 || ts.spacing > maxSize || ts.margin > maxSize) {
    tmxFail(src, what + ": spacing or margin out of range");
  }
  if (ts.tileCount < 0 || ts.tileCount > ctx_.limits.maxTilesetTiles || ts.columns < 0 ||
      ts.columns > ctx_.limits.maxTilesetTiles) {
    tmxFail(src, what + ": tile count " + std::to_string(ts.tileCount) + " or columns " + std::to_string(ts.columns) +
                     " out of range (at most " + std::to_string(ctx_.limits.maxTilesetTiles) + ")");
  }
  // Without the attribute the default "unspecified" stays.
  if (node.attribute("objectalignment")) ts.objectAlignment = node.attribute("objectalignment").value();
  // One walk over the children (a tileset lists every tile beside these, so lookups by name would each walk
  // past all of them); the first of each name counts, as with lookups by name.
  pugi::xml_node offset, properties, image;
  std::size_t listed = 0;
  for (auto c = node.first_child(); c; c = c.next_sibling()) {
    const char* n = c.name();
    if (tmxNameIs(n, "tile")) {
      ++listed;
    } else {
      pugi::xml_node* slot = tmxNameIs(n, "properties")   ? &properties
                             : tmxNameIs(n, "image")      ? &image
                             : tmxNameIs(n, "tileoffset") ? &offset
                                                          : nullptr;
      if (slot && !*slot) *slot = c;
    }
  }
  if (offset) {
    ts.tileOffsetX = tmxInt(offset, "x", 0, src, what);
    ts.tileOffsetY = tmxInt(offset, "y", 0, src, what);
  }
  ts.properties = tmxReadPropertyList(properties, ctx_, src, what);
  // Settles isCollection() for everything below: a tileset whose image has no source counts as a
  // collection.
  if (image) tmxReadImage(image, ts.image, ctx_, src, what);
  if (!ts.isCollection()) {
    // Older files may leave out the counts; they follow from the image.
    const int stepX = ts.tileWidth + ts.spacing, stepY = ts.tileHeight + ts.spacing;
    // n tiles take n widths and n - 1 spacings, so adding one spacing makes the length a whole
    // number of steps. An image 136 wide with margin 1, spacing 2 and tiles of 32 gives (136 - 2 +
    // 2) / 34 = 4 columns. A count the file does give is kept.
    if (ts.columns == 0 && ts.image.width > 0) ts.columns = (ts.image.width - 2 * ts.margin + ts.spacing) / stepX;
    if (ts.tileCount == 0 && ts.image.height > 0 && ts.columns > 0) {
      ts.tileCount = ts.columns * ((ts.image.height - 2 * ts.margin + ts.spacing) / stepY);
    }
  }
  std::vector<TmxTile> tiles;
  tiles.reserve(listed);
  std::string tileWhat;  // reused: each tile's name in errors
  for (auto t = node.first_child(); t; t = t.next_sibling())
    if (tmxNameIs(t.name(), "tile")) readTile(t, tiles, ts, src, what, tileWhat);
  // Tiled writes them in order; sorting moves every tile even then.
  auto byId = [](const TmxTile& a, const TmxTile& b) { return a.id < b.id; };
  if (!std::is_sorted(tiles.begin(), tiles.end(), byId)) std::sort(tiles.begin(), tiles.end(), byId);
  // Equal ids are neighbours once sorted, so comparing each tile with the one before finds every
  // duplicate.
  for (std::size_t i = 1; i < tiles.size(); ++i) {
    if (tiles[i].id == tiles[i - 1].id) {
      tmxFail(src, what + ": tile " + std::to_string(tiles[i].id) + " is listed twice");
    }
  }
  // The list is read-only from here on, so sorting and the duplicate check come first. It must be
  // in place before tmxTilesetSpan() looks at the last id.
  ts.tiles = TmxTileList(std::move(tiles));
  // Summed in 64 bits so it cannot wrap. A tileset starting at 0x0fffffff fits with a span of 1
  // and fails with 2.
  if (static_cast<std::uint64_t>(ts.firstGid) + tmxTilesetSpan(ts) - 1 > kMaxGid) {
    tmxFail(src, what + ": tile ids run past the largest global tile id");
  }
}

namespace {

// What a <tile> may hold, each found in one walk (the first of each name counts, as with lookups by name).
struct TmxTileParts {
  // A part the tile lacks stays empty and tests false, which is how readTile() tells absent from
  // present. The nodes are handles into the parsed document, which must outlive them.
  TmxAttr id, cls, type, probability;
  pugi::xml_node properties, image, collision, animation;

  explicit TmxTileParts(pugi::xml_node node) {
    tmxEachAttribute(node, [this](const char* n, const char* value) {
      TmxAttr* slot = tmxNameIs(n, "id")            ? &id
                      : tmxNameIs(n, "class")       ? &cls
                      : tmxNameIs(n, "type")        ? &type
                      : tmxNameIs(n, "probability") ? &probability
                                                    : nullptr;
      if (slot && !*slot) *slot = TmxAttr{n, value};
    });
    for (auto c = node.first_child(); c; c = c.next_sibling()) {
      const char* n = c.name();
      pugi::xml_node* slot = tmxNameIs(n, "properties")    ? &properties
                             : tmxNameIs(n, "objectgroup") ? &collision
                             : tmxNameIs(n, "image")       ? &image
                             : tmxNameIs(n, "animation")   ? &animation
                                                           : nullptr;
      if (slot && !*slot) *slot = c;
    }
  }
};

}  // namespace

// Appends one entry and fills it in place; the reference to it holds because nothing else is added
// to `tiles` before the method ends. `ts` is still half built: its own tile list is empty at this
// point.
void TmxTilesetReader::readTile(pugi::xml_node node, std::vector<TmxTile>& tiles, const TmxTileset& ts,
                                const TmxSource& src, const std::string& what, std::string& tileWhat) {
  const TmxTileParts parts(node);
  ctx_.addObjects(src, 1);  // tile entries count with objects, so a huge tileset is refused early
  if (!parts.id) tmxFail(src, what + ": tile without an id");
  TmxTile& tile = tiles.emplace_back();
  tile.id = tmxInt(parts.id, 0, src, what);
  tileWhat.assign(what);
  tileWhat += " tile ";
  // Long enough for any int: the longest, -2147483648, takes 11 characters.
  char idText[16];
  tileWhat.append(idText, std::to_chars(idText, idText + sizeof idText, tile.id).ptr);
  if (tile.id < 0 || static_cast<std::uint32_t>(tile.id) > kMaxGid) tmxFail(src, tileWhat + ": id out of range");
  if (!ts.isCollection() && tile.id >= ts.tileCount) {
    tmxFail(src, tileWhat + ": id past the tileset's " + std::to_string(ts.tileCount) + " tiles");
  }
  // A collection's ids may have gaps, so its tilecount is no bound: 3 tiles may have ids 0, 4 and
  // 9. The general limit applies instead.
  if (ts.isCollection() && tile.id >= ctx_.limits.maxTilesetTiles) tmxFail(src, tileWhat + ": id out of range");
  // When both attributes are present, class wins over type.
  if (parts.cls)
    tile.type = parts.cls.value;
  else if (parts.type)
    tile.type = parts.type.value;
  tile.probability = tmxDouble(parts.probability, 1, src, tileWhat);
  tile.properties = tmxReadPropertyList(parts.properties, ctx_, src, tileWhat);
  if (parts.image) tmxReadImage(parts.image, tile.image, ctx_, src, tileWhat);
  if (parts.collision) objects_.readAll(parts.collision, tile.collision, src, ts.tileWidth, ts.tileHeight);
  if (parts.animation) {
    for (auto f = parts.animation.first_child(); f; f = f.next_sibling()) {
      if (!tmxNameIs(f.name(), "frame")) continue;
      TmxFrame frame{tmxInt(f, "tileid", 0, src, tileWhat), tmxInt(f, "duration", 0, src, tileWhat)};
      // A frame may refer to a tile that is listed later or not at all, so it is checked against
      // the tile count and not against `tiles`. In a collection only negative values are refused.
      if (frame.tileId < 0 || frame.durationMs < 0 || (!ts.isCollection() && frame.tileId >= ts.tileCount)) {
        tmxFail(src, tileWhat + ": animation frame " + std::to_string(frame.tileId) + " is out of range");
      }
      ctx_.addPoints(src, 1);  // frames are bounded with the other per-object lists
      tile.animation.push_back(frame);
    }
  }
}

}  // namespace leap
