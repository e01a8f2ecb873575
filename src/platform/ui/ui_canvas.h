// Canvas: the root of a screen-space UI. Every UI element is an entity below a Canvas entity; it is laid out in
// canvas units, which the canvas maps to window pixels with one scale factor ("scale with screen size, match
// width or height", as the usual engine does), so a layout made for the reference resolution fits any window.
//
// Canvases are drawn over the world by UiRenderer in sortingOrder (higher on top) and receive pointer events
// from EventSystem in the same order. A Canvas below another Canvas is part of the outer one's tree.
#pragma once

#include <vector>

#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace leap {

class Canvas final : public ComponentT<Canvas> {
 public:
  LEAP_TYPE(Canvas)
  Vec2 referenceResolution{1280, 740};
  float match = 0.5f;  // 0: scale by the width, 1: by the height, between: a blend (on a log scale)
  int sortingOrder = 0;

  static void describe(TypeBuilder<Canvas>& t);

  // Window pixels the canvas covers: the world's gfx window, or the reference resolution without a gfx.
  Vec2 screenSize() const;
  // Window pixels per canvas unit for the current screen size.
  float scaleFactor() const;
  static float scaleFactorFor(Vec2 screen, Vec2 reference, float match);
  // The canvas area in canvas units (its origin is the lower-left corner).
  Vec2 size() const;
  // Window pixels (y down) to canvas units (y up), and back.
  Vec2 screenToCanvas(Vec2 screenPos) const;
  Vec2 canvasToScreen(Vec2 canvasPos) const;

  // The outermost Canvas on `e` or above it, null when there is none.
  static Canvas* rootOf(const Entity& e);
  // Active, enabled root canvases of the world in drawing order (sortingOrder, then creation order). `out` is
  // cleared and refilled, so a kept vector does not allocate again.
  static void collectRoots(World& world, std::vector<Canvas*>& out);
};

}  // namespace leap
