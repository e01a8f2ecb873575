// Block_Bonus_Hidden: a bonus block that stays invisible, its solid edges and edge detectors inactive, until
// the player finds it from below. For now it holds what its template and the level builder set (the builder
// sets `type` from the map); finding it comes with the block behaviour.
#pragma once

#include "config/enums.h"
#include "platform/assets/asset_types.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class Block_Bonus_Hidden final : public ComponentT<Block_Bonus_Hidden> {
 public:
  LEAP_TYPE(Block_Bonus_Hidden)

  Ref<Entity> child;          // the picture, its renderer off until found
  Ref<Entity> edges;          // inactive until found
  Ref<Entity> nearDetectors;  // inactive until found
  Enums::BonusType type = Enums::Coin;
  const Sprite* emptySprite = nullptr;

  static void describe(TypeBuilder<Block_Bonus_Hidden>& t);
};

}  // namespace leap
