// MovingPlatformVerticalMultiSub: one platform of a descending column. At its first frame it takes its place
// in the column, `spacing` apart by `index` from the height 14 down; once it sinks below -14 it moves up to
// `spacing` above the column's topmost platform and becomes the topmost itself.
#pragma once

#include "objects/moving_platform_base.h"

namespace leap {

class MovingPlatformVerticalMultiMain;

class MovingPlatformVerticalMultiSub final : public ComponentT<MovingPlatformVerticalMultiSub, MovingPlatformBase> {
 public:
  LEAP_TYPE(MovingPlatformVerticalMultiSub)

  static constexpr float kTopY = 14.0f;
  static constexpr float kBottomY = -14.0f;

  Ref<Entity> mainPar;                     // the group
  Ref<MovingPlatformVerticalMultiMain> main;  // its component, taken from mainPar
  int index = 0;                           // place in the column, from the top

  static void describe(TypeBuilder<MovingPlatformVerticalMultiSub>& t);

  void Init() override;
  void updatePlatform() override;

  float gap() const { return spacing; }

 private:
  float spacing = 7.8f;
};

}  // namespace leap
