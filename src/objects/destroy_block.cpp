#include "objects/destroy_block.h"

#include "platform/scene/world.h"  // Ref<T>::get, used by the field dumps

namespace leap {

void DestroyBlock::describe(TypeBuilder<DestroyBlock>& t) {
  using D = DestroyBlock;
  t.field("normalSprites", &D::normalSprites)
      .field("bonusSprites", &D::bonusSprites)
      .field("destroyedSprites", &D::destroyedSprites)
      .field("spriteType", &D::spriteType)
      .field("child", &D::child)
      .field("hasBonus", &D::hasBonus)
      .field("type", &D::type);
}

LEAP_COMPONENT(DestroyBlock)

}  // namespace leap
