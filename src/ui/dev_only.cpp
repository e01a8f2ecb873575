#include "ui/dev_only.h"

#include "platform/scene/entity.h"
#include "ui/start_game.h"

namespace leap {

void DevOnly::awake() {
  if (StartGame::developerMode) return;
  const Vec3 s = entity().localScale();
  entity().setLocalScale({0, 0, s.z});
}

LEAP_COMPONENT(DevOnly)

}  // namespace leap
