/*
 * Shows or hides each page after the frame's updates, by comparing its distance from the view's
 * centre with one page width, both in canvas units.
 */
#include "ui/menu_pages_window.h"

#include <cmath>

#include "platform/scene/entity.h"
#include "platform/ui/ui_layout.h"
#include "ui/hud_helpers.h"

namespace leap {

void MenuPagesWindow::describe(TypeBuilder<MenuPagesWindow>& t) { t.field("pageWidth", &MenuPagesWindow::pageWidth); }

void MenuPagesWindow::lateUpdate() {
  const Entity* view = entity().parent();
  if (!view) return;
  UiFrame viewFrame, own;
  if (!uiFrameOf(*view, viewFrame) || !uiFrameOf(entity(), own)) return;
  const RectF r = viewFrame.rect;
  const Vec2 centre = viewFrame.toCanvas.apply({r.x + r.w / 2, r.y + r.h / 2});
  // One page width in canvas units, whatever scales lie between the container and its canvas.
  const float spacing = std::abs(own.toCanvas.a) * pageWidth;
  for (Entity* page : entity().children()) {
    const Vec2 pivot = uiChildFrame(own, *page).toCanvas.apply({0, 0});
    // With a scale of 0.5 and pages 800 wide, spacing is 400: a neighbour at rest is 400 away, not
    // under 399.5, and hides. Halfway through a slide both pages are 200 away and show. The half
    // unit absorbs rounding.
    hud::setShown(page, std::abs(pivot.x - centre.x) < spacing - 0.5f);
  }
}

LEAP_COMPONENT(MenuPagesWindow)

}  // namespace leap
