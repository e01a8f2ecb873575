// EnemyCactus: lives in a pipe and rises out of it, moveYDistance up in moveTime seconds, only while the player
// is more than 3 units away horizontally; it stays up moveDelay seconds, sinks back, and checks again every
// moveDelay seconds. Standing right next to its pipe is therefore safe. The first check starts a random
// fraction of half a second after the common component has started, so cacti side by side do not move as one.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

namespace leap {

class EnemyControllerBase;

class EnemyCactus final : public ComponentT<EnemyCactus> {
 public:
  LEAP_TYPE(EnemyCactus)

  float moveYDistance = 5.0f;
  float moveTime = 1.5f;
  float moveDelay = 3.0f;

  static constexpr const char* kTweenName = "cactusMove";
  static constexpr float kSafeDistance = 3.0f;

  static void describe(TypeBuilder<EnemyCactus>& t);

  void start() override;
  void update() override;
  void startMovement();  // timed call and tween completion: waits, then rises when the player is away
  void moveBack();       // tween completion: sinks after moveDelay

 private:
  Routine moveUp();
  bool playerAway() const;

  float initY = 0;
  float moveToY = 0;
  Ref<EnemyControllerBase> baseScript;
  bool started = false;
  bool firstStart = false;
};

}  // namespace leap
