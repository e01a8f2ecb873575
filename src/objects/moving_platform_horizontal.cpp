/*
 * Shuttles a platform between two x positions: Init fixes the ends and the speed, StartMovement
 * sets off to the right, and updatePlatform turns it at either end.
 */
#include "objects/moving_platform_horizontal.h"

#include "platform/base/random.h"
#include "platform/scene/world.h"

namespace leap {

void MovingPlatformHorizontal::describe(TypeBuilder<MovingPlatformHorizontal>& t) {
  using P = MovingPlatformHorizontal;
  describeBase(t);
  t.field("distance", &P::distance)
      .state("initX", &P::initX)
      .state("maxX", &P::maxX)
      .state("HorizontalVelocity", &P::HorizontalVelocity);
}

void MovingPlatformHorizontal::Init() {
  initX = entity().position().x;
  maxX = initX + static_cast<float>(distance);
  Random* r = world().services().random;
  // Without a random service the middle of the range is used: 6 + 2 * 0.5 = 7.
  HorizontalVelocity = 6 + 2 * (r ? r->value() : 0.5f);
}

void MovingPlatformHorizontal::StartMovement() { setBodyVelocity({HorizontalVelocity, 0}); }

void MovingPlatformHorizontal::updatePlatform() {
  const float x = entity().position().x;
  const float vx = bodyVelocity().x;
  // The sign of the speed is part of the test, so a platform just past an end, already heading
  // back, is not turned again.
  if ((vx > 0 && x >= maxX) || (vx < 0 && x <= initX)) ChangeHorizontalVelocity();
}

LEAP_COMPONENT(MovingPlatformHorizontal)

}  // namespace leap
