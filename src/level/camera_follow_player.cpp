/*
 * Sets up the camera's view in start, then moves the camera and the two layers in lateUpdate. The
 * layers move by the distance the camera itself covered, not the player's, so they rest while the
 * camera is held at a bound. lastXPos carries the camera's x from one frame to the next and must
 * be updated after the layers have moved.
 */
#include "level/camera_follow_player.h"

#include <cmath>

#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "state/game_manager.h"

namespace leap {

void CameraFollowPlayer::describe(TypeBuilder<CameraFollowPlayer>& t) {
  using C = CameraFollowPlayer;
  t.field("followedObject", &C::followedObject)
      .field("background1", &C::background1)
      .field("background2", &C::background2)
      .field("foregroundSpeed", &C::foregroundSpeed)
      .field("backgroundSpeed", &C::backgroundSpeed)
      .field("followObject", &C::followObject)
      .field("moveWhenDistance", &C::moveWhenDistance)
      .state("screenWidth", &C::screenWidth)
      .state("lastXPos", &C::lastXPos)
      .field("aspect", &C::aspect)
      .state("orthographicSize", &C::orthographicSize);
}

void CameraFollowPlayer::start() {
  GameManager& gm = GameManager::Instance();
  Camera* cam = getComponent<Camera>();
  if (!cam) world().error("CameraFollowPlayer on \"" + entity().name + "\" has no Camera beside it");
  orthographicSize = cam ? cam->orthographicSize : orthographicSize;
  if (cam) cam->setProjection(orthographicSize * aspect, orthographicSize);
  // orthographicSize is half the view's height, hence the 2: a size of 5.5 gives 19 / 11 * 5.5 * 2
  // = 19 units.
  screenWidth = aspect * orthographicSize * 2;
  gm.cameraWidth = screenWidth;
  Vec3 p = entity().position();
  p.x = screenWidth / 2;
  entity().setPosition(p);
  gm.mapBoundsMin = 0;
  lastXPos = p.x;
}

void CameraFollowPlayer::lateUpdate() {
  // These early returns leave lastXPos alone, so whatever the camera moves on resuming counts as
  // one step.
  if (world().timeScale() == 0 || !followObject) return;
  Entity* followed = followedObject.get();
  if (!followed) return;
  const GameManager& gm = GameManager::Instance();
  // The limits are for the camera's centre: with bounds 0 to 100 and a width of 19, x stays within
  // 9.5 to 90.5.
  const float lower = gm.mapBoundsMin + screenWidth / 2;
  const float upper = gm.mapBoundsMax - screenWidth / 2;
  const float px = followed->position().x;
  // Lower first: when the bounds cross, a player left of the lower limit still gets it.
  const float x = px < lower ? lower : (px > upper ? upper : px);
  Vec3 p = entity().position();
  p.x = x;
  entity().setPosition(p);

  const float dx = x - lastXPos;
  auto shift = [&](const Ref<Entity>& layer, float by, bool snap) {
    Entity* e = layer.get();
    if (!e) return;
    Vec3 lp = e->position();
    // A camera step of 1 to the right takes 0.9 off the x of background1 at the default speed.
    lp.x = snap ? x : lp.x - by;
    e->setPosition(lp);
  };
  const bool snap = std::fabs(dx) > moveWhenDistance;
  shift(background1, dx * backgroundSpeed, snap);
  shift(background2, dx * foregroundSpeed, snap);
  lastXPos = x;
}

LEAP_COMPONENT(CameraFollowPlayer)

}  // namespace leap
