/*
 * Stores the points of a polyline and works out where they lie in the world, for drawing and
 * culling. worldPoint and bounds both branch on useWorldSpace and must agree, or a line could be
 * culled while in view.
 */
#include "platform/render/line_renderer.h"

#include <cassert>

#include "platform/scene/world.h"

namespace leap {

void LineRenderer::describe(TypeBuilder<LineRenderer>& t) {
  t.field("points", &LineRenderer::points)
      .field("useWorldSpace", &LineRenderer::useWorldSpace)
      .field("loop", &LineRenderer::loop)
      .field("width", &LineRenderer::width)
      .field("color", &LineRenderer::color);
  describeBase(t);
}

void LineRenderer::setPosition(int i, Vec3 p) {
  if (i >= 0 && i < positionCount()) points[static_cast<size_t>(i)] = p;
}

Vec2 LineRenderer::worldPoint(int i) const {
  assert(i >= 0 && i < positionCount());
  Vec3 p = points[static_cast<size_t>(i)];
  return useWorldSpace ? p.xy() : entity().transformPoint(p).xy();
}

Bounds LineRenderer::bounds() const {
  if (points.empty()) {
    Vec2 c = entity().position().xy();
    return {c, c};
  }
  Transform2D a = useWorldSpace ? Transform2D{} : Transform2D::of(entity());
  Vec2 p0 = a.apply(points[0].xy());
  // Seeded from the first point, not from zero, so the box does not stretch to the world origin.
  Bounds b{p0, p0};
  for (auto& q : points) {
    Vec2 p = a.apply(q.xy());
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  // The line reaches half its width to either side: points (0,0) and (4,2) at width 1 give
  // (-0.5,-0.5) to (4.5,2.5).
  float h = width * 0.5f;
  b.min -= Vec2{h, h};
  b.max += Vec2{h, h};
  return b;
}

LEAP_COMPONENT(LineRenderer)

}  // namespace leap
