// EnemyOctopus: a swimmer of the water bonus area. Once the common component has started its body turns
// dynamic and it sinks, slowed hard every frame; it bursts up towards the player (velocity up to 11 sideways,
// 21 up) when it has sunk 1.5625 below its last burst while below the player and under three quarters of the
// view's half height, and always when it sinks below -0.75 x that half height. Frame spr1 sinks, spr2 bursts.
#pragma once

#include "platform/assets/asset_types.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class EnemyControllerBase;
class Rigidbody2D;
class SpriteRenderer;

class EnemyOctopus final : public ComponentT<EnemyOctopus> {
 public:
  LEAP_TYPE(EnemyOctopus)

  const Sprite* spr1 = nullptr;  // sinking
  const Sprite* spr2 = nullptr;  // bursting

  static constexpr float kJumpSpeed = 21.0f;
  static constexpr float kMaxSideSpeed = 11.0f;
  static constexpr float kSideReach = 7.8125f;  // 250 pixels
  static constexpr float kSinkBeforeJump = 1.5625f;  // 50 pixels
  static constexpr float kDrag = 0.9f;

  static void describe(TypeBuilder<EnemyOctopus>& t);

  void start() override;
  void update() override;

  float pixelsToUnit(float pixels) const { return pixels * 0.03125f; }
  float getY() const { return entity().position().y; }
  const Sprite* getCurrentTileIndex() const;
  void setCurrentTileIndex(int index);  // 0 shows spr1, anything else spr2
  bool isFlippedHorizontal() const;     // the player faces right (turned about the vertical axis)
  bool readyToJump() const { return canJump; }

 private:
  void jump(float playerX);

  Ref<EnemyControllerBase> baseScript;
  Ref<Rigidbody2D> rigid;
  bool started = false;
  Ref<SpriteRenderer> render;
  bool canJump = true;
  float posFall = 0;
  Ref<Entity> player;
};

}  // namespace leap
