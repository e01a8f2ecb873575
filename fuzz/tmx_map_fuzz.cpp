// The map reader on any text: it reports or reads, it never crashes, hangs or runs past its limits. The map sits in
// the game's own maps folder, so what it names of the shipped tilesets and templates is read too.
#include <string>

#include "fuzz_support.h"
#include "platform/tmx/map_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path maps = std::filesystem::path(LEAPLING_SOURCE_DATA_DIR) / "maps";
  std::string err;
  leap::TmxMap::loadFromString(leap::fuzz::bytesOf(data, size), "fuzz.tmx", maps, &err);
  return 0;
}
