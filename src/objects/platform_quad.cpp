/*
 * Watches the camera's distance each frame until it is near, then starts the listed platforms in
 * one pass and stays idle.
 */
#include "objects/platform_quad.h"

#include <cmath>

#include "objects/moving_platform_big.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "state/game_manager.h"

namespace leap {

void PlatformQuad::describe(TypeBuilder<PlatformQuad>& t) {
  t.field("player", &PlatformQuad::player).field("smalls", &PlatformQuad::smalls).field("started", &PlatformQuad::started);
}

void PlatformQuad::start() {
  if (!player) player = world().findWithTag("Player");
}

void PlatformQuad::update() {
  if (started || world().timeScale() == 0) return;
  Camera* cam = mainCamera_.get();
  // Looked up again whenever the link is empty; without a camera the next frame tries again.
  if (!cam) mainCamera_ = cam = Camera::findMain(world());
  if (!cam) return;
  // With a cameraWidth of 20, a ring at x 100 starts once a camera coming from the left passes x
  // 80.
  if (std::fabs(entity().position().x - cam->entity().position().x) >= GameManager::Instance().cameraWidth) return;
  started = true;
  for (const Ref<Entity>& s : smalls)
    if (Entity* e = s.get())
      if (auto* p = e->getComponent<Moving_Platform_Big>()) p->StartRotation();
}

LEAP_COMPONENT(PlatformQuad)

}  // namespace leap
