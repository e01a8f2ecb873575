// Block_Bonus_Hidden: a bonus block that stays invisible, its solid edges and edge detectors inactive, until a
// living player's head finds it while rising (a hero falling or standing still in y passes through it). Found,
// it shows its used look in place (bumping only if its picture was already showing), switches on `edges` and
// `nearDetectors` and gives the object of its `type`. Its sensor is BonusBlockHiddenTrigger.
#pragma once

#include <vector>

#include "config/enums.h"
#include "platform/assets/asset_types.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class Animator;
class Collider2D;
class SpriteRenderer;

class Block_Bonus_Hidden final : public ComponentT<Block_Bonus_Hidden> {
 public:
  LEAP_TYPE(Block_Bonus_Hidden)

  Ref<Entity> child;          // the picture, its renderer off until found
  Ref<Entity> edges;          // inactive until found
  Ref<Entity> nearDetectors;  // inactive until found
  Enums::BonusType type = Enums::Coin;
  const Sprite* emptySprite = nullptr;
  Ref<Entity> coin, diamond, star, mushroom, flower, baloon;

  static void describe(TypeBuilder<Block_Bonus_Hidden>& t);

  void awake() override;
  void TriggerEnter2D(Collider2D& other);
  void Collision();
  void instBonus();
  bool isActive() const { return active; }

 private:
  std::vector<Vec3> path;
  bool active = true;
  Ref<SpriteRenderer> render;
  Ref<Animator> anim;
};

}  // namespace leap
