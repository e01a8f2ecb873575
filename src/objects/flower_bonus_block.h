// Flower_Bonus_Block: a power-up that grows out of a block: it plays the appear sound, rises 2 in 1 s and stays
// until the player takes it. The flower (tag "Mushroom", which takes a big hero to power level 3) and the star
// (tag "Shield") come out this way.
#pragma once

#include "platform/scene/component.h"

namespace leap {

class Flower_Bonus_Block final : public ComponentT<Flower_Bonus_Block> {
 public:
  LEAP_TYPE(Flower_Bonus_Block)

  static constexpr float kRise = 2;

  static void describe(TypeBuilder<Flower_Bonus_Block>& t);

  void awake() override;
};

}  // namespace leap
