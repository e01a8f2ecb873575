// Block_Bonus: the block that gives a bonus when the player jumps into it from below. For now it holds what
// its template and the level builder set (the builder sets `type` from the map); the bump and the bonus it
// releases come with the block behaviour.
#pragma once

#include "config/enums.h"
#include "platform/assets/asset_types.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class Block_Bonus final : public ComponentT<Block_Bonus> {
 public:
  LEAP_TYPE(Block_Bonus)

  Ref<Entity> child;  // the visible picture of the block
  const Sprite* emptySprite = nullptr;
  Enums::BonusType type = Enums::Coin;

  static void describe(TypeBuilder<Block_Bonus>& t);
};

}  // namespace leap
