// Block_Bonus: the block that gives a bonus when the player jumps into it from below. The first hit of a living
// player's head (moving up or standing still in y) bumps the picture up 0.3 and back in 0.3 s, shows the used
// look and gives the object of its `type` (see bonus_spawn.h); a used block never reacts again. The level
// builder sets `type` from the map; the block's sensor (BonusBlockTrigger) reports the hits.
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

class Block_Bonus final : public ComponentT<Block_Bonus> {
 public:
  LEAP_TYPE(Block_Bonus)

  Ref<Entity> child;  // the visible picture of the block
  const Sprite* emptySprite = nullptr;
  Enums::BonusType type = Enums::Coin;
  Ref<Entity> coin, diamond, star, mushroom, flower, baloon;

  static void describe(TypeBuilder<Block_Bonus>& t);

  void awake() override;
  void TriggerEnter2D(Collider2D& other);
  void Collision();
  void instBonus();
  bool isActive() const { return active; }

 private:
  std::vector<Vec3> path;  // the picture's bump: up 0.3, then back
  bool active = true;
  Ref<SpriteRenderer> render;
  Ref<Animator> anim;
};

}  // namespace leap
