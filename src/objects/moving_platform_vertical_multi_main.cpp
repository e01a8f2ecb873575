/*
 * Waits frame by frame for the camera to come near, then pushes the listed platforms downward once
 * and does nothing more. The wrapping is left to the platforms, which read and rewrite `last`
 * here.
 */
#include "objects/moving_platform_vertical_multi_main.h"

#include <cmath>

#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "state/game_manager.h"

namespace leap {

void MovingPlatformVerticalMultiMain::describe(TypeBuilder<MovingPlatformVerticalMultiMain>& t) {
  using M = MovingPlatformVerticalMultiMain;
  t.field("player", &M::player).field("smalls", &M::smalls).field("started", &M::started).field("last", &M::last);
}

void MovingPlatformVerticalMultiMain::start() {
  if (!player) player = world().findWithTag("Player");
}

void MovingPlatformVerticalMultiMain::update() {
  if (started || world().timeScale() == 0) return;
  Camera* cam = mainCamera_.get();
  if (!cam) mainCamera_ = cam = Camera::findMain(world());
  if (!cam) return;
  // Only x is compared, and the distance must be strictly smaller than cameraWidth.
  if (std::fabs(entity().position().x - cam->entity().position().x) >= GameManager::Instance().cameraWidth) return;
  // Set before the loop and for good, so a platform that has no body at this moment gets no later
  // push.
  started = true;
  for (const Ref<Entity>& s : smalls)
    if (Entity* e = s.get())
      if (Rigidbody2D* rb = e->getComponent<Rigidbody2D>()) rb->setVelocity({0, -kSpeed});
}

LEAP_COMPONENT(MovingPlatformVerticalMultiMain)

}  // namespace leap
