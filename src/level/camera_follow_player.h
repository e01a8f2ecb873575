// CameraFollowPlayer: on the main camera. At start it fixes a 19:11 view (the same area of the world on every
// screen shape), publishes the view width as GameManager.cameraWidth and puts the view's left edge at world
// x 0. Late in every frame it keeps the camera on the followed object's x inside the playable bounds
// (GameManager.mapBoundsMin/Max) and moves the two background layers by parallax; a jump of more than
// moveWhenDistance in one frame (a checkpoint restart) snaps both layers to the camera instead.
// Nothing moves while the game is paused (time scale 0).
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class CameraFollowPlayer final : public ComponentT<CameraFollowPlayer> {
 public:
  LEAP_TYPE(CameraFollowPlayer)

  Ref<Entity> followedObject;  // the player sets itself here when it starts
  Ref<Entity> background1;     // far layer
  Ref<Entity> background2;     // near layer
  float foregroundSpeed = 0.5f;  // parallax factor of background2
  float backgroundSpeed = 0.9f;  // parallax factor of background1
  bool followObject = true;
  float moveWhenDistance = 5.0f;
  float screenWidth = 0;       // computed at start
  float lastXPos = 0;          // camera x at the end of the previous frame
  float aspect = 19.0f / 11.0f;
  float orthographicSize = 0;  // the camera's, at start

  static void describe(TypeBuilder<CameraFollowPlayer>& t);

  // Needs a Camera on the same entity; without one the view is left as it is (reported).
  void start() override;
  void lateUpdate() override;
};

}  // namespace leap
