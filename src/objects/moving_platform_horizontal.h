// MovingPlatformHorizontal: a platform shuttling between its start and `distance` units to the right of it.
// For now it holds the distance, which the level builder sets from the map; the motion comes with the
// platform behaviour.
#pragma once

#include "objects/moving_platform_base.h"

namespace leap {

class MovingPlatformHorizontal final : public ComponentT<MovingPlatformHorizontal, MovingPlatformBase> {
 public:
  LEAP_TYPE(MovingPlatformHorizontal)

  int distance = 10;

  static void describe(TypeBuilder<MovingPlatformHorizontal>& t);
};

}  // namespace leap
