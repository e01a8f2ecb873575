// DestroyBlock: the breakable block, hit from below like a bonus block. A big player (power level 2 or 3) smashes
// it into four flying pieces and it is gone 0.2 s later; a small one only bumps it. A block that holds a bonus
// gives it instead of breaking: a coin block pays one coin per hit for 3 s from its first hit, then one last
// coin, and is used. The level builder sets `spriteType` (the index of its look in the three sprite arrays),
// `hasBonus` and `type` from the map; its sensor is DestroyBlockTrigger.
#pragma once

#include <vector>

#include "config/enums.h"
#include "platform/assets/asset_types.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

namespace leap {

class Animator;
class Collider2D;
class SpriteRenderer;

class DestroyBlock final : public ComponentT<DestroyBlock> {
 public:
  LEAP_TYPE(DestroyBlock)

  static constexpr float kCoinWindowSeconds = 3, kRemoveDelay = 0.2f;

  // Indexed by spriteType: the intact look, the used look and a flying piece.
  std::vector<const Sprite*> normalSprites;
  std::vector<const Sprite*> bonusSprites;
  std::vector<const Sprite*> destroyedSprites;
  int spriteType = 0;
  Ref<Entity> destroyTile;  // one flying piece
  Ref<Entity> child;        // the visible picture of the block
  bool hasBonus = false;
  Enums::BonusType type = Enums::Coin;
  Ref<Entity> coin, diamond, star, mushroom, flower, baloon;

  static void describe(TypeBuilder<DestroyBlock>& t);

  void awake() override;
  // The builder sets spriteType after the copy is made: the look is taken again at the first frame.
  void start() override;
  void TriggerEnter2D(Collider2D& other);
  void Collision();
  void instBonus();
  bool isActive() const { return active; }

 private:
  Routine DestroyWithDelay();
  Routine disableCoin();
  const Sprite* look(const std::vector<const Sprite*>& sprites) const;
  void breakApart();

  std::vector<Vec3> path;
  bool active = true;
  Ref<SpriteRenderer> render;
  Ref<Animator> anim;
  const Sprite* emptySprite = nullptr;
  bool canCoin = true;
  bool startedTimer = false;
};

}  // namespace leap
