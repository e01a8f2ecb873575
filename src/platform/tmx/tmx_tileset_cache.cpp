/*
 * Keeps tilesets already read, so that another load can copy one instead of parsing it again. The
 * caller passes the file's current text to find, which answers only when that text, the root and
 * the limits match what put stored. One mutex guards the entries and the hit count.
 */
#include "platform/tmx/tmx_tileset_cache.h"

#include <system_error>

namespace leap {
namespace fs = std::filesystem;

namespace {

// A lookup error counts as a missing image, which turns the hit into a full read.
bool imagesStillThere(const TmxTileset& ts) {
  std::error_code ec;
  if (!ts.image.path.empty() && !fs::is_regular_file(ts.image.path, ec)) return false;
  for (const TmxTile& t : ts.tiles)
    if (!t.image.path.empty() && !fs::is_regular_file(t.image.path, ec)) return false;
  return true;
}

}  // namespace

TmxTilesetCache& TmxTilesetCache::global() {
  static TmxTilesetCache cache;
  return cache;
}

std::optional<TmxTileset> TmxTilesetCache::find(const fs::path& tsx, std::string_view text, const fs::path& root,
                                                const TmxLimits& limits, TmxTilesetCounts* counts) {
  std::lock_guard lock(mutex_);
  Entry* e = entries_.find(tsx);
  // The same text could be refused under another root or tighter limits, so all three must match.
  if (!e || e->text != text || e->root != root || !(e->limits == limits)) return std::nullopt;
  // A missing image is reported by a full read, with the reader's own message.
  if (!imagesStillThere(e->tileset)) return std::nullopt;
  ++hits_;
  *counts = e->counts;
  // The copy is made under the lock, so later changes to the entry cannot reach it.
  return e->tileset;
}

void TmxTilesetCache::put(const fs::path& tsx, std::string text, const fs::path& root, const TmxLimits& limits,
                          const TmxTileset& tileset, const TmxTilesetCounts& counts) {
  std::lock_guard lock(mutex_);
  entries_.put(tsx, Entry{std::move(text), root, limits, tileset, counts}, [](const fs::path&, Entry&) {});
}

void TmxTilesetCache::clear() {
  std::lock_guard lock(mutex_);
  entries_.eraseIf([](const fs::path&, const Entry&) { return true; });
}

std::size_t TmxTilesetCache::size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

std::uint64_t TmxTilesetCache::hits() const {
  std::lock_guard lock(mutex_);
  return hits_;
}

}  // namespace leap
