/*
 * Compares horizontal distance only, so a hazard far above or below the view can still count as on
 * screen.
 */
#include "enemies/hazard_on_screen.h"

#include <cmath>

#include "enemies/enemy_controller_base.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "state/game_manager.h"

namespace leap {

bool hazardOnScreen(const Entity& e) {
  const Camera* cam = Camera::findMain(e.world());
  if (!cam) return false;
  const float dx = std::fabs(cam->entity().position().x - e.position().x);
  // With a camera width of 20 the limit is 11 units.
  return dx < EnemyControllerBase::kOnScreenWidths * GameManager::Instance().cameraWidth;
}

}  // namespace leap
