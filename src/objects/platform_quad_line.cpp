/*
 * Keeps a two-point line stretched between two entities by copying their positions into it at each
 * update while time runs.
 */
#include "objects/platform_quad_line.h"

#include "platform/render/line_renderer.h"
#include "platform/scene/world.h"

namespace leap {

void PlatformQuadLine::describe(TypeBuilder<PlatformQuadLine>& t) {
  t.field("platform", &PlatformQuadLine::platform)
      .field("parent", &PlatformQuadLine::parent)
      .field("line", &PlatformQuadLine::line);
}

void PlatformQuadLine::start() {
  if (LineRenderer* l = line.get()) l->sortingOrder = -1;
  // Sets the ends at once instead of waiting for the first update; at time scale 0 this does
  // nothing.
  update();
}

void PlatformQuadLine::update() {
  if (world().timeScale() == 0) return;
  LineRenderer* l = line.get();
  const Entity* a = platform.get();
  const Entity* b = parent.get();
  if (!l || !a || !b) return;
  // Makes sure points 0 and 1 exist before they are written just below.
  if (l->positionCount() < 2) l->setPositions({{}, {}});
  l->setPosition(0, a->position());
  l->setPosition(1, b->position());
}

LEAP_COMPONENT(PlatformQuadLine)

}  // namespace leap
