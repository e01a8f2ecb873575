// GameContext: what the command line decides for a run of the game, built once by the app and reached by the
// scenes through their world's services (GameContext::of). A world without one (tests, tools) reads the
// defaults: the level's own maps and no developer keys.
#pragma once

#include <string>

#include "platform/base/services.h"

namespace leap {

class World;

struct GameContext final : AppContext {
  // Absolute path of the map to build instead of the level's own (--map), or empty. Its tilesets and templates
  // are looked up beside it; everything else of the level goes on as in play.
  std::string mapOverride;
  // Developer keys and switches (--dev); never on in normal play.
  bool developerMode = false;

  // The context of `w`'s run, or the defaults.
  static const GameContext& of(const World& w);
};

}  // namespace leap
