#include "app/game_systems.h"

#include "app/command_line.h"
#include "config/static_strings.h"
#include "platform/engine.h"
#include "state/game_manager.h"

namespace leap {

void installGameSystems(Engine& engine, const Options&) {
  // The two process-wide holders reach the platform through the engine's services.
  StaticStrings::InitFromPlatform(engine.services());
  GameManager& gm = GameManager::Instance();
  gm.prefs = engine.services().prefs;
  gm.log = engine.services().log;
}

}  // namespace leap
