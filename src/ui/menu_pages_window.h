// MenuPagesWindow: shows only the world pages that are in view. The world pages sit side by side in their
// container, one page width apart, and the UI draws no clipping, so a page's neighbours would show at the
// window's edges in a wide window. This component, on the pages' container, hides (scale 0) every page whose
// centre is a whole page width or more from the centre of the container's parent, and shows the others: at rest
// one page is shown, during a slide the two that take part in it.
#pragma once

#include "platform/scene/component.h"

namespace leap {

class MenuPagesWindow final : public ComponentT<MenuPagesWindow> {
 public:
  LEAP_TYPE(MenuPagesWindow)

  float pageWidth = 800;  // the pages' spacing in the container's own units

  static void describe(TypeBuilder<MenuPagesWindow>& t);

  void lateUpdate() override;
};

}  // namespace leap
