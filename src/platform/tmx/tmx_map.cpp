/*
 * Loads maps and answers lookups on them. Loading builds a TmxSource, the name for error reports
 * plus the map's folder, and runs a TmxParser inside guarded, which turns exceptions into a
 * TmxError and a null result; the overloads taking a string convert that error to text. Lookups of
 * layers, tiles and tilesets return pointers into the map, valid while it lives. The tile and
 * tileset searches are binary and need lists sorted by id and firstGid.
 */
#include <algorithm>
#include <functional>
#include <new>
#include <system_error>

#include "platform/tmx/map_reader.h"
#include "platform/tmx/tmx_parser.h"
#include "platform/tmx/tmx_path_guard.h"

namespace leap {
namespace fs = std::filesystem;

TmxProperty::TmxProperty() = default;
TmxObject::TmxObject() = default;

const TmxProperty* findProperty(const TmxProperties& props, std::string_view name) {
  for (const auto& p : props) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// A missing property and one with an empty value look the same here; findProperty tells them
// apart.
std::string propertyText(const TmxProperties& props, std::string_view name) {
  const TmxProperty* p = findProperty(props, name);
  return p ? p->value : std::string();
}

TmxRect TmxObject::tileRect() const {
  // A tile object's y is its bottom edge, for other shapes it is the top. With y = 64, height = 32
  // and mapTileHeight = 16, a tile object starts at row 2, another shape at row 4; y still points
  // down.
  const double top = shape == TmxShape::Tile ? y - height : y;
  return {static_cast<float>(x / mapTileWidth), static_cast<float>(top / mapTileHeight),
          static_cast<float>(width / mapTileWidth), static_cast<float>(height / mapTileHeight)};
}

const TmxTile* TmxTileset::tile(int localId) const {
  // Null means that there is no entry for this id. Outside collections the tile may still exist;
  // hasTile decides that.
  auto it = std::lower_bound(tiles.begin(), tiles.end(), localId, [](const TmxTile& t, int id) { return t.id < id; });
  return it != tiles.end() && it->id == localId ? &*it : nullptr;
}

bool TmxTileset::hasTile(std::uint32_t localId) const {
  // Keeps the cast to int below from going negative.
  if (localId > 0x0fffffffu) return false;
  if (!isCollection()) return localId < static_cast<std::uint32_t>(tileCount);
  const TmxTile* t = tile(static_cast<int>(localId));
  return t && !t->image.source.empty();
}

void TmxTileset::tileImageSize(int localId, int* w, int* h) const {
  *w = tileWidth;
  *h = tileHeight;
  if (!isCollection()) return;
  const TmxTile* t = tile(localId);
  if (t && t->image.width > 0 && t->image.height > 0) {
    *w = t->image.width;
    *h = t->image.height;
  }
}

int TmxMap::widthInTiles() const {
  if (!infinite) return width;
  int right = 0;
  forEachLayer([&](const TmxLayer& l, const TmxLayerPlacement&) {
    if (l.kind == TmxLayerKind::Tile) {
      const auto& t = static_cast<const TmxTileLayer&>(l);
      // Measured from column 0 to the rightmost edge of a layer with cells: x = -16 with width 48
      // gives 32, and layers wholly left of 0 give 0.
      if (!t.cells.empty()) right = std::max(right, t.x + t.width);
    }
  });
  return right;
}

namespace {

template <class T>
const T* findLayer(const std::vector<std::unique_ptr<TmxLayer>>& list, TmxLayerKind kind, std::string_view name) {
  // Depth first: a group's content is searched before the next sibling, and the first match wins.
  // The kind test is what makes the cast valid, so callers must pass the kind that belongs to T.
  for (const auto& l : list) {
    if (l->kind == kind && l->name == name) return static_cast<const T*>(l.get());
    if (l->kind == TmxLayerKind::Group) {
      if (const T* found = findLayer<T>(static_cast<const TmxGroupLayer&>(*l).layers, kind, name)) return found;
    }
  }
  return nullptr;
}

}  // namespace

const TmxObjectGroup* TmxMap::objectLayer(std::string_view name) const {
  return findLayer<TmxObjectGroup>(layers, TmxLayerKind::Object, name);
}

const TmxTileLayer* TmxMap::tileLayer(std::string_view name) const {
  return findLayer<TmxTileLayer>(layers, TmxLayerKind::Tile, name);
}

const TmxTileset* TmxMap::tilesetFor(std::uint32_t gid, std::uint32_t* localId) const {
  if (gid == 0) return nullptr;
  // Finds the first tileset that starts after gid, then steps back one: with firstGid 1 and 101,
  // gid 105 gives the second and local id 4. Flag bits must be stripped from gid beforehand.
  // localId is written only on success.
  auto it = std::upper_bound(tilesets.begin(), tilesets.end(), gid,
                             [](std::uint32_t g, const TmxTileset& ts) { return g < ts.firstGid; });
  if (it == tilesets.begin()) return nullptr;
  const TmxTileset& ts = *(it - 1);
  const std::uint32_t local = gid - ts.firstGid;
  if (!ts.hasTile(local)) return nullptr;
  if (localId) *localId = local;
  return &ts;
}

namespace {

fs::path folderOf(const fs::path& file) {
  std::error_code ec;
  fs::path abs = fs::absolute(file, ec);
  if (ec) abs = file;
  return abs.lexically_normal().parent_path();
}

fs::path withoutTrailingSlash(fs::path p) {
  std::error_code ec;
  fs::path abs = fs::absolute(p, ec);
  if (!ec) p = abs;
  p = p.lexically_normal();
  // "/game/levels/" keeps its slash when normalized, and its parent_path is then "/game/levels".
  // guardFor takes the parent as default root and needs "/game", so the slash has to go.
  if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
  return p;
}

TmxPathGuard guardFor(const TmxSource& src, const TmxLoadOptions& options) {
  const fs::path root = options.rootFolder.empty() ? src.folder.parent_path() : options.rootFolder;
  if (options.foldersCanonical) return TmxPathGuard(TmxPathGuard::Canonical{}, root, src.folder);
  return TmxPathGuard(root);
}

// Runs one load; every failure, ours or the library's, becomes the error report.
std::unique_ptr<TmxMap> guarded(const TmxSource& src, TmxError* error,
                                const std::function<std::unique_ptr<TmxMap>()>& f) {
  auto report = [&](std::string file, std::string message) -> std::unique_ptr<TmxMap> {
    if (error) *error = TmxError{std::move(file), std::move(message)};
    return nullptr;
  };
  try {
    return f();
  } catch (const TmxFailure& failure) {
    return report(failure.file, failure.message);
  } catch (const std::bad_alloc&) {
    // This handler has to stay ahead of the one for std::exception, its base class, or its text
    // would never be used.
    return report(src.file, "out of memory while reading the map");
  } catch (const std::exception& e) {
    return report(src.file, std::string("cannot read the map: ") + e.what());
  }
}

}  // namespace

std::unique_ptr<TmxMap> TmxMap::load(const fs::path& path, TmxError* error, const TmxLoadOptions& options) {
  const TmxSource src{path.string(), folderOf(path)};
  return guarded(src, error, [&]() -> std::unique_ptr<TmxMap> {
    std::string text, why;
    if (!tmxReadFile(path, options.limits.maxFileBytes, &text, &why)) tmxFail(src, why);
    TmxParser parser(options.limits, guardFor(src, options));
    return parser.parse(text, src);
  });
}

std::unique_ptr<TmxMap> TmxMap::loadFromString(std::string_view text, const std::string& virtualPath,
                                               const fs::path& baseFolder, TmxError* error,
                                               const TmxLoadOptions& options) {
  const TmxSource src{virtualPath, withoutTrailingSlash(baseFolder)};
  return guarded(src, error, [&]() -> std::unique_ptr<TmxMap> {
    TmxParser parser(options.limits, guardFor(src, options));
    return parser.parse(text, src);
  });
}

// *error is written only on failure. A bare nullptr as error is ambiguous between this overload
// and the TmxError one.
std::unique_ptr<TmxMap> TmxMap::load(const fs::path& path, std::string* error, const TmxLoadOptions& options) {
  TmxError e;
  auto map = load(path, &e, options);
  if (!map && error) *error = e.text();
  return map;
}

std::unique_ptr<TmxMap> TmxMap::loadFromString(std::string_view text, const std::string& virtualPath,
                                               const fs::path& baseFolder, std::string* error,
                                               const TmxLoadOptions& options) {
  TmxError e;
  auto map = loadFromString(text, virtualPath, baseFolder, &e, options);
  if (!map && error) *error = e.text();
  return map;
}

}  // namespace leap
