// Reads tilesets: embedded in a map, or from a .tsx file the map (or a template) refers to. Internal to the
// reader; errors inside a .tsx name the .tsx.
#pragma once

#include <cstdint>
#include <filesystem>
#include <pugixml.hpp>
#include <string_view>

#include "platform/tmx/tmx_object_reader.h"
#include "platform/tmx/tmx_read_context.h"

namespace leap {

class TmxTilesetReader {
 public:
  explicit TmxTilesetReader(TmxReadContext& ctx) : ctx_(ctx), objects_(ctx) {}

  // A <tileset> element of a map: embedded, or pointing at a .tsx with source=.
  TmxTileset read(pugi::xml_node node, const TmxSource& src);
  // A .tsx file, already resolved inside the root; `reference` is how `from` wrote it.
  TmxTileset readFile(const TmxSource& from, const std::filesystem::path& tsx, std::string_view reference,
                      std::uint32_t firstGid);

 private:
  void readBody(pugi::xml_node node, TmxTileset& ts, const TmxSource& src);
  void readTile(pugi::xml_node node, std::vector<TmxTile>& tiles, const TmxTileset& ts, const TmxSource& src,
                const std::string& what, std::string& tileWhat);

  TmxReadContext& ctx_;
  TmxObjectReader objects_;
};

// Number of global ids a tileset takes up (collections may have gaps in their ids).
std::uint32_t tmxTilesetSpan(const TmxTileset& ts);

}  // namespace leap
