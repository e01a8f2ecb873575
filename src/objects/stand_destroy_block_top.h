// Stand_Destroy_Block_Top: the crumbling block's top sensor (its child): what enters and leaves it is passed to
// the block's TriggerEnter2D and TriggerExit2D.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class Stand_Destroy_Block_Top final : public ComponentT<Stand_Destroy_Block_Top> {
 public:
  LEAP_TYPE(Stand_Destroy_Block_Top)

  Ref<Entity> parent;  // the block

  static void describe(TypeBuilder<Stand_Destroy_Block_Top>& t);

  void onTriggerEnter2D(Collider2D& other) override;
  void onTriggerExit2D(Collider2D& other) override;
};

}  // namespace leap
