/*
 * Places one platform in its column and lifts it back to the top once it has sunk out. The
 * platforms share the group's `last`, so each wrap builds on the one before.
 */
#include "objects/moving_platform_vertical_multi_sub.h"

#include "objects/moving_platform_vertical_multi_main.h"
#include "platform/scene/world.h"

namespace leap {

void MovingPlatformVerticalMultiSub::describe(TypeBuilder<MovingPlatformVerticalMultiSub>& t) {
  using P = MovingPlatformVerticalMultiSub;
  describeBase(t);
  t.field("mainPar", &P::mainPar).field("index", &P::index).state("spacing", &P::spacing);
}

void MovingPlatformVerticalMultiSub::Init() {
  Vec3 p = entity().position();
  // With spacing 7.8, index 0 stands at 14, index 1 at 6.2 and index 2 at -1.6.
  entity().setPosition({p.x, kTopY - spacing * static_cast<float>(index), 0});
  if (Entity* g = mainPar.get()) main = g->getComponent<MovingPlatformVerticalMultiMain>();
}

void MovingPlatformVerticalMultiSub::updatePlatform() {
  const Vec3 p = entity().position();
  if (p.y >= kBottomY) return;
  MovingPlatformVerticalMultiMain* m = main.get();
  if (!m) return;
  const Entity* top = m->last.get();
  const float y = top ? top->position().y + spacing : kTopY;
  entity().setPosition({p.x, y, 0});
  // The next platform to wrap must stack on this one; otherwise both would be placed above the
  // same old top.
  m->last = &entity();
}

LEAP_COMPONENT(MovingPlatformVerticalMultiSub)

}  // namespace leap
