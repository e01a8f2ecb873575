#include "objects/block_bonus.h"

#include "platform/scene/world.h"  // Ref<T>::get, used by the field dumps

namespace leap {

void Block_Bonus::describe(TypeBuilder<Block_Bonus>& t) {
  t.field("child", &Block_Bonus::child).field("emptySprite", &Block_Bonus::emptySprite).field("type", &Block_Bonus::type);
}

LEAP_COMPONENT(Block_Bonus)

}  // namespace leap
