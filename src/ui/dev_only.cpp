/*
 * Shrinks its entity to zero width and height at creation, unless the game context's developer
 * mode is set.
 */
#include "ui/dev_only.h"

#include "platform/scene/entity.h"
#include "platform/scene/world.h"
#include "state/game_context.h"

namespace leap {

void DevOnly::awake() {
  if (GameContext::of(world()).developerMode) return;
  const Vec3 s = entity().localScale();
  entity().setLocalScale({0, 0, s.z});
}

LEAP_COMPONENT(DevOnly)

}  // namespace leap
