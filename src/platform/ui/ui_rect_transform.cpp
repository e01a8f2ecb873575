/*
 * Derives positions, corner offsets and rectangles from the four stored fields and the entity's
 * local position. The offsets are computed rather than stored, so their setters rewrite sizeDelta
 * and the anchored position together. rect, worldCorners and screenToLocal get a fresh frame from
 * uiFrameOf on each call.
 */
#include "platform/ui/ui_rect_transform.h"

#include "platform/scene/entity.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_layout.h"

namespace leap {

LEAP_COMPONENT(RectTransform)

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
  t.field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("sizeDelta", &RectTransform::sizeDelta);
}

Vec2 RectTransform::anchoredPosition() const { return entity().localPosition().xy(); }

void RectTransform::setAnchoredPosition(Vec2 p) {
  Vec3 lp = entity().localPosition();
  entity().setLocalPosition({p.x, p.y, lp.z});
}

Vec2 RectTransform::offsetMin() const {
  Vec2 a = anchoredPosition();
  return {a.x - sizeDelta.x * pivot.x, a.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
  Vec2 a = anchoredPosition();
  return {a.x + sizeDelta.x * (1 - pivot.x), a.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::setOffsetMin(Vec2 v) {
  // Taken before sizeDelta changes, since offsetMin reads it. With size 100, pivot 0.5 and
  // position 0, moving the corner from -50 to -30 gives delta 20, size 80 and position 10; the far
  // corner stays at 50.
  Vec2 delta = v - offsetMin();
  sizeDelta -= delta;
  Vec2 a = anchoredPosition();
  setAnchoredPosition({a.x + delta.x * (1 - pivot.x), a.y + delta.y * (1 - pivot.y)});
}

void RectTransform::setOffsetMax(Vec2 v) {
  Vec2 delta = v - offsetMax();
  sizeDelta += delta;
  Vec2 a = anchoredPosition();
  // Only the pivot's share of the growth moves the position; with pivot 0 it stays put.
  setAnchoredPosition({a.x + delta.x * pivot.x, a.y + delta.y * pivot.y});
}

RectF RectTransform::rect() const {
  UiFrame f;
  uiFrameOf(entity(), f);
  return f.rect;
}

std::array<Vec2, 4> RectTransform::worldCorners() const {
  UiFrame f;
  uiFrameOf(entity(), f);
  return f.corners();
}

bool RectTransform::screenToLocal(Vec2 screenPos, Vec2& local) const {
  UiFrame f;
  const Canvas* canvas = uiFrameOf(entity(), f);
  if (!canvas) return false;
  Affine2 inv;
  if (!f.toCanvas.inverse(inv)) return false;
  local = inv.apply(canvas->screenToCanvas(screenPos));
  return true;
}

}  // namespace leap
