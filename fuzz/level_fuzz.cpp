// The level builder on any map: the input is written as a map beside copies of the game's tilesets and templates,
// the headless game builds it as a level and plays a few frames. A bad map is refused with an error; nothing
// crashes.
#include <string>

#include "app/command_line.h"
#include "fuzz_support.h"
#include "harness/runner.h"
#include "config/static_strings.h"
#include "state/game_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  const fs::path& dir = leap::fuzz::scratch();
  static const bool made = [&] {
    const fs::path game = LEAPLING_SOURCE_DATA_DIR;
    for (const char* sub : {"tilesets", "templates", "sprites"})
      fs::copy(game / sub, dir / sub, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return true;
  }();
  (void)made;
  const fs::path map = dir / "maps" / "fuzz.tmx";
  leap::fuzz::writeFile(map, leap::fuzz::bytesOf(data, size));
  leap::Options o;
  std::string err;
  if (!leap::parseCommandLine({"--headless", "--map", map.string(), "--frames", "3", "--save-dir",
                               (dir / "save").string()},
                              o, err))
    std::abort();
  leap::Runner runner(o);
  runner.run();
  // As a new process would start the next one.
  leap::GameManager::ResetInstanceForTests();
  leap::StaticStrings::ResetToDefaults();
  return 0;
}
