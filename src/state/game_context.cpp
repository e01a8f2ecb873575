#include "state/game_context.h"

#include "platform/scene/world.h"

namespace leap {

const GameContext& GameContext::of(const World& w) {
  static const GameContext defaults;
  // The game's app is the only one that puts a context in the services, so anything else is a wiring mistake
  // better met with the defaults than with a bad cast.
  if (auto* own = dynamic_cast<const GameContext*>(w.services().app)) return *own;
  return defaults;
}

}  // namespace leap
