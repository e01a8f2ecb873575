// CanvasExpand: keeps a canvas at least as large as its reference resolution in both directions, whatever the
// window's shape, so a layout made for the reference fits without its corners running into each other: in a
// window narrower than the reference shape the canvas scales by the width, in a wider one by the height. It
// does so by setting the Canvas's match on its own entity every frame (a window may be resized at any time).
#pragma once

#include "platform/scene/component.h"

namespace leap {

class CanvasExpand final : public ComponentT<CanvasExpand> {
 public:
  LEAP_TYPE(CanvasExpand)

  static void describe(TypeBuilder<CanvasExpand>&) {}

  void awake() override { fit(); }
  void lateUpdate() override { fit(); }

  // The match that scales by the smaller of the two window-to-reference ratios.
  static float matchFor(float screenW, float screenH, float referenceW, float referenceH);

 private:
  void fit();
};

}  // namespace leap
