/*
 * Sets a canvas to scale by width or by height according to the window's shape.
 */
#include "ui/canvas_expand.h"

#include "platform/scene/entity.h"
#include "platform/ui/ui_canvas.h"

namespace leap {

// A 1000 x 1000 window against 1920 x 1080 compares 1080000 with 1920000 and gives 0, the width;
// equal shapes give 1.
float CanvasExpand::matchFor(float screenW, float screenH, float referenceW, float referenceH) {
  if (screenW <= 0 || screenH <= 0 || referenceW <= 0 || referenceH <= 0) return 0.5f;
  // Cross-multiplied: screenW / referenceW < screenH / referenceH without dividing.
  return screenW * referenceH < screenH * referenceW ? 0.0f : 1.0f;
}

void CanvasExpand::fit() {
  auto* canvas = getComponent<Canvas>();
  if (!canvas) return;
  const Vec2 screen = canvas->screenSize();
  const Vec2 ref = canvas->referenceResolution;
  canvas->match = matchFor(screen.x, screen.y, ref.x, ref.y);
}

LEAP_COMPONENT(CanvasExpand)

}  // namespace leap
