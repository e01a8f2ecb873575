// DestroyBlock: the breakable block. For now it holds what its template and the level builder set (the
// builder sets `spriteType`, `hasBonus` and `type` from the map); breaking comes with the block behaviour.
#pragma once

#include <vector>

#include "config/enums.h"
#include "platform/assets/asset_types.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class DestroyBlock final : public ComponentT<DestroyBlock> {
 public:
  LEAP_TYPE(DestroyBlock)

  // Indexed by spriteType: the intact look, the used look and a flying piece.
  std::vector<const Sprite*> normalSprites;
  std::vector<const Sprite*> bonusSprites;
  std::vector<const Sprite*> destroyedSprites;
  int spriteType = 0;
  Ref<Entity> child;  // the visible picture of the block
  bool hasBonus = false;
  Enums::BonusType type = Enums::Coin;

  static void describe(TypeBuilder<DestroyBlock>& t);
};

}  // namespace leap
