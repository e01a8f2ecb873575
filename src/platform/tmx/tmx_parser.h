// Reads one map document into a TmxMap: the <map> element, its tilesets and its layer tree, then checks every
// global tile id against the tilesets. Internal to the reader; TmxMap::load is the way in.
#pragma once

#include <pugixml.hpp>

#include <memory>
#include <string_view>
#include <vector>

#include "platform/tmx/tmx_object_reader.h"
#include "platform/tmx/tmx_read_context.h"
#include "platform/tmx/tmx_tileset_reader.h"

namespace leap {

class TmxParser {
 public:
  // Every file the map refers to must pass `guard` (it owns the root folder).
  TmxParser(const TmxLimits& limits, TmxPathGuard guard);

  // Throws TmxFailure on any fault.
  std::unique_ptr<TmxMap> parse(std::string_view text, const TmxSource& src);

 private:
  void readMap(pugi::xml_node node, const TmxSource& src);
  void readLayers(pugi::xml_node parent, std::vector<std::unique_ptr<TmxLayer>>& out, const TmxSource& src,
                  int depth);
  void readCommon(pugi::xml_node node, TmxLayer& layer, const TmxSource& src, const std::string& what);
  std::unique_ptr<TmxTileLayer> readTileLayer(pugi::xml_node node, const TmxSource& src);
  void readChunks(pugi::xml_node data, TmxTileLayer& layer, const TmxSource& src, const std::string& what);
  const TmxTileset* tilesetFromFile(const TmxSource& from, const std::filesystem::path& tsx);
  void checkTiles(const TmxSource& src);

  TmxReadContext ctx_;
  TmxTilesetReader tilesets_;
  TmxObjectReader objects_;
  TmxMap* map_ = nullptr;
};

}  // namespace leap
