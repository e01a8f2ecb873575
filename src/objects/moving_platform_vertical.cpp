#include "objects/moving_platform_vertical.h"

#include <algorithm>

#include "platform/base/random.h"
#include "platform/scene/world.h"

namespace leap {

void MovingPlatformVertical::describe(TypeBuilder<MovingPlatformVertical>& t) {
  using P = MovingPlatformVertical;
  describeBase(t);
  t.state("VerticalVelocity", &P::VerticalVelocity).state("initY", &P::initY);
}

void MovingPlatformVertical::Init() {
  Random* r = world().services().random;
  VerticalVelocity = 6 + 2 * (r ? r->value() : 0.5f);
  initY = entity().position().y;
}

// The direction is goUp, not the sign of the velocity, so a platform turned before it moves sets off the
// right way.
void MovingPlatformVertical::StartMovement() { setBodyVelocity({0, goUp ? VerticalVelocity : -VerticalVelocity}); }

void MovingPlatformVertical::updatePlatform() {
  // Turning at its start when sinking and at kTopY when rising would trap a platform placed above kTopY at its
  // start, turning every step; the two ends are taken in height order instead.
  const float y = entity().position().y;
  const float top = std::max(kTopY, initY), bottom = std::min(kTopY, initY);
  if (goUp && y >= top)
    ChangeVerticalVelocity();
  else if (!goUp && y <= bottom)
    ChangeVerticalVelocity();
}

LEAP_COMPONENT(MovingPlatformVertical)

}  // namespace leap
