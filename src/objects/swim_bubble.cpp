/*
 * Hands the bubble's whole life to one tween started in awake, so it needs no update.
 */
#include "objects/swim_bubble.h"

#include <algorithm>

#include "platform/scene/tween.h"
#include "platform/scene/world.h"

namespace leap {

void SwimBubble::describe(TypeBuilder<SwimBubble>& t) { t.op("Destroy", &SwimBubble::Destroy); }

void SwimBubble::awake() {
  TweenParams p;
  // From y 5 the rise takes (15 - 5) * 0.1 = 1 s; above the surface the negative result is raised
  // to 0.
  p.time = std::max(0.0f, (kSurfaceY - entity().position().y) * kSecondsPerUnit);
  p.ease = Ease::Linear;
  p.onComplete = "Destroy";
  world().tweens().moveY(&entity(), kSurfaceY, p);
}

void SwimBubble::Destroy() { world().destroy(&entity()); }

LEAP_COMPONENT(SwimBubble)

}  // namespace leap
