#include "app/game_systems.h"

#include "app/command_line.h"
#include "platform/engine.h"

namespace leap {

void installGameSystems(Engine&, const Options&) {}

}  // namespace leap
