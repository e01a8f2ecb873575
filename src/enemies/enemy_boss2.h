// EnemyBoss2: the jumping boss. Once the common component has started, it crouches every 4.5 s (the first time
// after 1.5 s): the walk stops, it shows its jump frame and roars, and half a second later it leaps with
// (xVel, yVel) the way it faces. Its landing sensor (EnemyBossTrigger, a child at its feet) reports the ground:
// the landing thud plays and the walk cycle resumes. Landing does not clear the velocity; the boss slides on
// with what the physics leaves it, turning by the common rules, until the next crouch. A dead boss jumps no more.
#pragma once

#include <vector>

#include "platform/assets/asset_types.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

namespace leap {

class AudioSource;
class Collider2D;
class EnemyControllerBase;
class Rigidbody2D;
class SpriteRenderer;

class EnemyBoss2 final : public ComponentT<EnemyBoss2> {
 public:
  LEAP_TYPE(EnemyBoss2)

  float xVel = 10.0f;
  float yVel = 10.0f;
  std::vector<const Sprite*> jumpSprites;
  const AudioClip* jumpClip = nullptr;   // the leap
  const AudioClip* fightClip = nullptr;  // the crouch
  const AudioClip* groundClip = nullptr; // the landing

  static constexpr float kFirstJump = 1.5f;
  static constexpr float kJumpEvery = 4.5f;
  static constexpr float kCrouch = 0.5f;

  static void describe(TypeBuilder<EnemyBoss2>& t);

  void start() override;
  void update() override;

  void Jump();         // repeating timed call: the crouch
  void AddVelocity();  // timed call: the leap
  void TriggerEnter2D(Collider2D& other);  // from the landing sensor
  void jumpAnimation();  // each jump frame for 0.2 s (nothing starts it)

  bool landed() const { return firstGround; }

 private:
  void playClip(const AudioClip* clip);
  Routine jumpAnimationRoutine();

  Ref<Rigidbody2D> rigid;
  Ref<SpriteRenderer> render;
  bool started = false;
  Ref<EnemyControllerBase> baseScript;
  bool firstGround = false;  // set on landing, read by nobody
  Ref<AudioSource> audioSource;
};

}  // namespace leap
