// External tilesets and object templates on any text: a fixed map refers to a .tsx and to a .tx whose bytes are the
// input (the first byte picks which), and the reader reports or reads, never crashes.
#include <string>

#include "fuzz_support.h"
#include "platform/tmx/map_reader.h"

namespace {

constexpr const char* kMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="4" height="2" tilewidth="16"
     tileheight="16" infinite="0" nextlayerid="3" nextobjectid="2">
 <tileset firstgid="1" source="../tilesets/fuzz.tsx"/>
 <layer id="1" name="ground" width="4" height="2"><data encoding="csv">1,2,3,0,0,1,2,3</data></layer>
 <objectgroup id="2" name="coins"><object id="1" template="../templates/fuzz.tx" x="16" y="16"/></objectgroup>
</map>
)";

constexpr const char* kTileset = R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" name="t" tilewidth="16" tileheight="16" tilecount="4" columns="2">
 <image source="t.png" width="32" height="32"/>
</tileset>
)";

constexpr const char* kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<template><object name="coin" width="16" height="16"/></template>
)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  namespace fs = std::filesystem;
  const fs::path& dir = leap::fuzz::scratch();
  static const bool made = [&] {
    leap::fuzz::writeFile(dir / "maps" / "fuzz.tmx", kMap);
    leap::fuzz::writeFile(dir / "tilesets" / "t.png", "");
    return true;
  }();
  (void)made;
  const std::string_view input = leap::fuzz::bytesOf(data + 1, size - 1);
  const bool tileset = data[0] & 1;
  leap::fuzz::writeFile(dir / "tilesets" / "fuzz.tsx", tileset ? input : std::string_view(kTileset));
  leap::fuzz::writeFile(dir / "templates" / "fuzz.tx", tileset ? std::string_view(kTemplate) : input);
  std::string err;
  leap::TmxMap::load(dir / "maps" / "fuzz.tmx", &err);
  return 0;
}
