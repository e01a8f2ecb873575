// The map a level is built from when the command line names one (--map FILE.tmx).
//
// The app sets it once before the game scene loads; the level builder reads it where it picks the map of
// GameManager.CurrentLevel: when `mapPath` is not empty, that file is built instead (its tilesets and templates
// are looked up beside it), and everything else of the level goes on as in play. Game thread only; nothing but
// the app writes it.
#pragma once

#include <string>

namespace leap {

struct LevelOverride {
  // Absolute path of the map to build, or empty for the level's own map.
  static inline std::string mapPath;

  static bool active() { return !mapPath.empty(); }
  // Back to the level's own maps (tests, and the app when a run ends).
  static void clear() { mapPath.clear(); }
};

}  // namespace leap
