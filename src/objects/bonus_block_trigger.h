// BonusBlockTrigger: a sensor below the bonus block (its child): what enters it is passed to the parent's TriggerEnter2D, which
// decides whether it was a head coming up from below.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class BonusBlockTrigger final : public ComponentT<BonusBlockTrigger> {
 public:
  LEAP_TYPE(BonusBlockTrigger)

  Ref<Entity> parent;  // the block

  static void describe(TypeBuilder<BonusBlockTrigger>& t);

  void onTriggerEnter2D(Collider2D& other) override;
};

}  // namespace leap
