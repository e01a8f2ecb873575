// MapList: the level maps of the builder, entry n - 1 for level n. Entries are file names inside the maps
// folder; a map is read only when its level is built, so one level never reads all eighty.
//
// Text form in scenes: names separated by ';', each may hold one range of numbers, "level{1..80}.tmx" being
// level1.tmx to level80.tmx. Names are relative and may not climb out of the maps folder.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/field_codec.h"

namespace leap {

struct MapList {
  static constexpr int kMaxEntries = 10000;

  std::vector<std::string> files;

  std::size_t size() const { return files.size(); }
  // Reads entry `index` from the folder `mapsPath` of the data folder `dataDir`. `label` gets the name the
  // map goes by in messages ("maps/level3.tmx"). False with `error` naming the file and the problem.
  bool read(std::size_t index, const std::string& dataDir, std::string_view mapsPath, std::string& text,
            std::string& label, std::string& error) const;

  // Parses the text form; false with `error` on a bad name or range.
  static bool parse(std::string_view text, MapList& out, std::string& error);
};

template <>
struct FieldCodec<MapList> {
  static constexpr bool kHasRefs = false;
  static bool parse(MapList& v, std::string_view t, LoadContext&, std::string& err) { return MapList::parse(t, v, err); }
  static void dump(const MapList& v, JsonOut& o) {
    o.beginArray();
    for (auto& f : v.files) o.value(f);
    o.endArray();
  }
};

}  // namespace leap
