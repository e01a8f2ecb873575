#include "objects/block_bonus_hidden.h"

#include "platform/scene/world.h"  // Ref<T>::get, used by the field dumps

namespace leap {

void Block_Bonus_Hidden::describe(TypeBuilder<Block_Bonus_Hidden>& t) {
  using B = Block_Bonus_Hidden;
  t.field("child", &B::child)
      .field("edges", &B::edges)
      .field("nearDetectors", &B::nearDetectors)
      .field("type", &B::type)
      .field("emptySprite", &B::emptySprite);
}

LEAP_COMPONENT(Block_Bonus_Hidden)

}  // namespace leap
