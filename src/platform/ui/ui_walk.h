// Visiting the shown elements of a canvas in drawing order: the canvas entity, then each child before its own
// children, later siblings after earlier ones (so later ones are on top). Inactive entities and anything under a
// horizontal or vertical scale of 0 are skipped with their subtrees. Allocates nothing.
#pragma once

#include "platform/scene/entity.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_layout.h"

namespace leap {

namespace detail {
template <class F>
void walkUiChildren(const Entity& e, const UiFrame& frame, F& visit) {
  for (size_t i = 0; i < e.childCount(); ++i) {
    const Entity* ch = e.child(i);
    if (!ch->activeInHierarchy()) continue;
    Vec3 s = ch->localScale();
    if (s.x == 0 || s.y == 0) continue;
    UiFrame f = uiChildFrame(frame, *ch);
    visit(*ch, f);
    walkUiChildren(*ch, f, visit);
  }
}
}  // namespace detail

// visit(const Entity&, const UiFrame&) for every shown element of the canvas. The visitor must not change the
// hierarchy (collect what to do and do it after the walk).
template <class F>
void walkUi(const Canvas& canvas, F&& visit) {
  const Entity& root = canvas.entity();
  Vec3 s = root.localScale();
  if (!root.activeInHierarchy() || s.x == 0 || s.y == 0) return;
  UiFrame f = uiRootFrame(canvas);
  visit(root, f);
  detail::walkUiChildren(root, f, visit);
}

}  // namespace leap
