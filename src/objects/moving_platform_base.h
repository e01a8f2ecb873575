// MovingPlatformBase: what the riding platforms share. A platform stands still until the main camera comes
// within 0.75 camera widths, then starts its motion (StartMovement) and keeps it for the rest of the level.
// While the player's feet ("PlayerFeet") rest on it, every physics step carries a player who is not walking
// along by the platform's horizontal motion, and a turn downwards hands the new vertical speed to the player,
// so the hero sinks with the platform instead of floating off its top.
//
// Platforms move by the velocity of their own body (kinematic in the templates). Concrete platforms derive
// from ComponentT<D, MovingPlatformBase>, list the base fields with describeBase and override the three hooks:
//   Init()            at the first frame, after the base has found its body and the player
//   StartMovement()   once, when the camera first comes near
//   updatePlatform()  every physics step, before the start check (the engine's own update() is per frame,
//                     so the platforms' step hook has a name of its own)
#pragma once

#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class Rigidbody2D;
class Camera;

class MovingPlatformBase : public Component {
 public:
  // How near the camera (in camera widths) a platform starts to move.
  static constexpr float kStartWidths = 0.75f;

  Ref<Rigidbody2D> rigid;  // its own body, taken at the first frame
  bool goUp = true;
  bool goRight = true;

  virtual void updatePlatform() {}
  virtual void Init() {}
  virtual void StartMovement() {}

  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter2D(Collider2D& other) override;
  void onTriggerStay2D(Collider2D& other) override;
  void onTriggerExit2D(Collider2D& other) override;

  bool Started() const { return started; }
  void setStarted() { started = true; }
  bool playerOnIt() const { return collidesWithPlayer; }
  // Velocity (-vx, vy); goRight follows the new vx.
  void ChangeHorizontalVelocity();
  // Velocity (vx, -vy); a turn from rising to sinking takes a standing player along. goUp follows the new vy.
  void ChangeVerticalVelocity();
  // A standing player gets the velocity (its own vx, vel.y); otherwise nothing.
  void setPlayerVelocity(Vec2 vel);

 protected:
  template <class D>
  static void describeBase(TypeBuilder<D>& t) {
    t.field("goUp", &MovingPlatformBase::goUp)
        .field("goRight", &MovingPlatformBase::goRight)
        .state("collidesWithPlayer", &MovingPlatformBase::collidesWithPlayer)
        .state("lastXPos", &MovingPlatformBase::lastXPos)
        .state("started", &MovingPlatformBase::started);
  }
  Vec2 bodyVelocity() const;
  void setBodyVelocity(Vec2 v);
  // |x - camera x| against a number of camera widths; false without a main camera.
  bool cameraWithin(float widths, bool inclusive);

 private:
  Entity* livePlayer();

  bool collidesWithPlayer = false;
  Ref<Rigidbody2D> playerRigid;
  Ref<Entity> player;
  float lastXPos = 0;
  bool firstChange = true;  // kept from the platform's first design; nothing reads it
  bool started = false;
  Ref<Camera> mainCamera_;
};

}  // namespace leap
