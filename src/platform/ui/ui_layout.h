// Layout of screen-space UI: where each element's rectangle lies on its canvas.
//
// Canvas units have their origin at the canvas's lower-left corner, y up. Every element has a frame: an affine
// map from its own local space (origin at its pivot, y up) to canvas units, and its local rectangle. Frames are
// computed on demand from the parent chain, so nothing goes stale when a window resizes or code moves a panel.
#pragma once

#include <array>

#include "platform/device/gfx.h"
#include "platform/base/math.h"

namespace leap {

class Entity;
class Canvas;

// x' = a x + b y + tx, y' = c x + d y + ty.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
            a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
  }
  float det() const { return a * d - b * c; }
  // False (and out untouched) when the map flattens space, e.g. under a scale of 0.
  bool inverse(Affine2& out) const;
};

struct UiFrame {
  Affine2 toCanvas;
  RectF rect;  // local rectangle relative to the pivot, y up
  std::array<Vec2, 4> corners() const;  // canvas units: lower-left, upper-left, upper-right, lower-right
};

// The frame of a root canvas: the whole canvas area.
UiFrame uiRootFrame(const Canvas& canvas);
// The frame of `e` inside its parent's frame. An entity without a RectTransform fills its parent (stretch
// anchors, no offsets) and still moves, turns and scales with its transform.
UiFrame uiChildFrame(const UiFrame& parent, const Entity& e);
// The frame of any entity from its canvas down. Returns the canvas (null when `e` is under none; then the frame
// is laid out on a default 1280 x 740 canvas at scale 1).
const Canvas* uiFrameOf(const Entity& e, UiFrame& out);
// True when `e` is active and neither it nor an ancestor up to its canvas has a horizontal or vertical scale of 0.
bool uiShown(const Entity& e);

}  // namespace leap
