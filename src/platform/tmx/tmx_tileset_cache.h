// Parsed .tsx tilesets kept between map loads: the levels of a world share their tileset files, and every
// restart reads the same ones again, so parsing one again is wasted work. Internal to the reader.
//
// An entry is only used for exactly the bytes it was parsed from: the caller reads the file every time and the
// cache compares the whole text, so a changed file is always parsed again (no trust in sizes or file times).
// It also has to be the same resolved file, read under the same root folder and limits, and every image file
// the tileset names must still exist. Tilesets whose reading used object templates are never kept (their
// result depends on other files). Bounded and safe to use from several threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/lru_cache.h"
#include "platform/tmx/map_reader.h"

namespace leap {

// What reading one tileset counted against the map's limits; a cached tileset counts it again.
struct TmxTilesetCounts {
  std::uint64_t objects = 0, points = 0, properties = 0;
};

class TmxTilesetCache {
 public:
  static constexpr std::size_t kCapacity = 32;

  // The one cache of the process (maps of every world share their tilesets).
  static TmxTilesetCache& global();

  // The tileset parsed from exactly `text` at `tsx` under `root` and `limits`, or nothing. firstGid is the
  // caller's to set.
  std::optional<TmxTileset> find(const std::filesystem::path& tsx, std::string_view text,
                                 const std::filesystem::path& root, const TmxLimits& limits,
                                 TmxTilesetCounts* counts);
  void put(const std::filesystem::path& tsx, std::string text, const std::filesystem::path& root,
           const TmxLimits& limits, const TmxTileset& tileset, const TmxTilesetCounts& counts);
  void clear();

  // For tests and figures.
  std::size_t size() const;
  std::uint64_t hits() const;

 private:
  struct Entry {
    std::string text;
    std::filesystem::path root;
    TmxLimits limits;
    TmxTileset tileset;
    TmxTilesetCounts counts;
  };
  struct PathHash {
    std::size_t operator()(const std::filesystem::path& p) const { return std::filesystem::hash_value(p); }
  };

  mutable std::mutex mutex_;
  LruCache<std::filesystem::path, Entry, PathHash> entries_{kCapacity};
  std::uint64_t hits_ = 0;
};

}  // namespace leap
