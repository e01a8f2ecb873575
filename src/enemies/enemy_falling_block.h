// EnemyFallingBlock: a block hanging in the air ("fblock") that drops when the player comes within
// activateOnDistance horizontally, whatever the height between them. On landing on ground ("Physics") it
// thuds, shows its landed picture, stops, removes its harmful `trigger` and turns into plain ground: static,
// tagged "Physics", on the default layer, its enemy component out of lives.
#pragma once

#include "platform/assets/asset_types.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class EnemyControllerBase;
class Rigidbody2D;
class SpriteRenderer;

class EnemyFallingBlock final : public ComponentT<EnemyFallingBlock> {
 public:
  LEAP_TYPE(EnemyFallingBlock)

  static constexpr float kDropImpulse = -20.0f;

  float activateOnDistance = 4.0f;
  Ref<Entity> trigger;  // hurts what is under the falling block; removed on landing
  const Sprite* fallDownSprite = nullptr;
  const Sprite* feltDownSprite = nullptr;  // the template's own picture, taken at creation

  static void describe(TypeBuilder<EnemyFallingBlock>& t);

  void awake() override;
  void update() override;
  void onCollisionEnter2D(const Collision2D& c) override;

  bool Started() const { return started; }
  bool landed() const { return hasLanded; }

 private:
  Ref<Rigidbody2D> rigid;
  bool started = false;
  Ref<EnemyControllerBase> baseScript;
  float initY = 0;
  float moveTo = 0;  // kept from the block's first design; nothing reads it
  Ref<SpriteRenderer> render;
  float delayInit = 0, timeUp = 0, timeDown = 0;  // likewise unused
  bool hasLanded = false;
};

}  // namespace leap
