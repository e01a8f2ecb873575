// MenuCloudDrift: lets a decorative menu picture (a cloud) drift sideways across its parent on the clock of its
// own Animator's "Menu_Effect" state, so the random speed MenuEffect gives the animator is the drift's pace.
// When the picture has passed the parent's right edge (plus `margin`) it comes back in from the left. The
// picture's anchored position is measured from the parent's left edge (anchors at x = 0).
#pragma once

#include "platform/scene/component.h"

namespace leap {

class MenuCloudDrift final : public ComponentT<MenuCloudDrift> {
 public:
  LEAP_TYPE(MenuCloudDrift)

  float unitsPerSecond = 250;  // canvas units per second of the animator's clock (speed 1)
  float margin = 160;          // how far past the edges the picture goes before it wraps

  static void describe(TypeBuilder<MenuCloudDrift>& t);

  void start() override;
  void lateUpdate() override;

  // The anchored x after `travelled` units from `startX` on a parent `width` wide.
  static float wrappedX(float startX, float travelled, float width, float margin);

 private:
  float startX_ = 0;
};

}  // namespace leap
