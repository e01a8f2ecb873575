/*
 * Registers the shuttling platform, adding its own distance to the direction flags described by
 * the base.
 */
#include "objects/moving_platform_horizontal.h"

namespace leap {

void MovingPlatformHorizontal::describe(TypeBuilder<MovingPlatformHorizontal>& t) {
  describeBase(t);
  t.field("distance", &MovingPlatformHorizontal::distance);
}

LEAP_COMPONENT(MovingPlatformHorizontal)

}  // namespace leap
