// EnemyFlyingFish: waits in the water below the view and leaps when the player passes within 4 units
// horizontally (it does not wait for the common component's start): up to three quarters of the view's half
// height (an absolute height) at |start - top| x moveSpeedUp seconds, a pause of delayGoDown seconds at the
// top, back down at |start - top| x moveSpeedDown seconds; it can leap again 2 s after it is back.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace leap {

class EnemyControllerBase;
class SpriteRenderer;

class EnemyFlyingFish final : public ComponentT<EnemyFlyingFish> {
 public:
  LEAP_TYPE(EnemyFlyingFish)

  float delayGoDown = 3.0f;
  float moveSpeedUp = 2.0f;    // seconds per unit of the leap
  float moveSpeedDown = 1.0f;  // seconds per unit of the drop

  static constexpr float kAttackDistance = 4.0f;
  static constexpr float kRestSeconds = 2.0f;

  static void describe(TypeBuilder<EnemyFlyingFish>& t);

  void start() override;
  void update() override;
  void moveUp();
  void moveDown();     // tween completion
  void reset();        // tween completion: back in the water
  void enableAttack();  // timed call

  bool canLeap() const { return canAttack; }
  bool leaping() const { return started; }

 private:
  float distance() const;

  bool started = false;
  Ref<EnemyControllerBase> baseScript;
  float initY = 0;
  float moveTo = 0;
  Ref<SpriteRenderer> render;
  float delayInit = 0;
  float timeUp = 0;
  float timeDown = 0;
  bool canAttack = true;
};

}  // namespace leap
