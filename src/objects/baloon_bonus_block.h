// Baloon_Bonus_Block: the balloon a bonus block lets down from the top of the view. Its creator puts it at y 14
// and calls start with the block's y: it comes down to 6 above the block in 2 s, and only then switches on its
// collider (tag "BonusBaloon"), which the player grabs to ride up to the clouds area.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace leap {

class BoxCollider2D;

class Baloon_Bonus_Block final : public ComponentT<Baloon_Bonus_Block> {
 public:
  LEAP_TYPE(Baloon_Bonus_Block)

  static constexpr float kAboveBlock = 6, kDescentSeconds = 2;

  static void describe(TypeBuilder<Baloon_Bonus_Block>& t);

  void awake() override;
  using Component::start;  // the engine's first-frame call stays; this one takes the block's height
  void start(float y);
  // Tween completion of the descent.
  void activateBaloon();

 private:
  Ref<BoxCollider2D> collider;
};

}  // namespace leap
