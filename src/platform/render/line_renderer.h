// LineRenderer: a polyline through points, drawn as lines of a width in world units.
// Points are world positions, or positions in the entity's local space (moving,
// turning and mirroring with it) when useWorldSpace is false.
#pragma once

#include <vector>

#include "platform/scene/colorable.h"
#include "platform/render/renderer_base.h"

namespace leap {

class LineRenderer final : public ComponentT<LineRenderer, Renderer>, public Colorable {
 public:
  LEAP_TYPE(LineRenderer)
  // --- fields ---
  std::vector<Vec3> points;
  bool useWorldSpace = true;
  bool loop = false;     // also joins the last point to the first
  float width = 0.0625f;  // world units (one pixel at 16 pixels per unit)
  Color color = Color::white();

  static void describe(TypeBuilder<LineRenderer>& t);

  int positionCount() const { return static_cast<int>(points.size()); }
  void setPosition(int i, Vec3 p);  // ignored outside 0..positionCount()-1
  void setPositions(std::vector<Vec3> p) { points = std::move(p); }
  // The i-th point in world space (no bounds check beyond an assert).
  Vec2 worldPoint(int i) const;
  Bounds bounds() const override;

  Color tint() const override { return color; }
  void setTint(Color c) override { color = c; }
};

}  // namespace leap
