/*
 * Turns an entity's parent chain into a frame on its canvas. uiFrameOf finds the root canvas, then
 * frameBelow recurses up to it and composes one uiChildFrame per level on the way back down. Every
 * query therefore costs a walk up the hierarchy.
 */
#include "platform/ui/ui_layout.h"

#include "platform/scene/entity.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_rect_transform.h"

namespace leap {

bool Affine2::inverse(Affine2& out) const {
  float dt = det();
  if (std::fabs(dt) < 1e-12f) return false;
  float ia = d / dt, ib = -b / dt, ic = -c / dt, id = a / dt;
  // The translation is undone through the inverted linear part: with a plain scale of 2 and tx 10,
  // ia is 0.5 and the new tx is -5.
  out = {ia, ib, ic, id, -(ia * tx + ib * ty), -(ic * tx + id * ty)};
  return true;
}

std::array<Vec2, 4> UiFrame::corners() const {
  return {toCanvas.apply({rect.x, rect.y}), toCanvas.apply({rect.x, rect.y + rect.h}),
          toCanvas.apply({rect.x + rect.w, rect.y + rect.h}), toCanvas.apply({rect.x + rect.w, rect.y})};
}

UiFrame uiRootFrame(const Canvas& canvas) {
  Vec2 s = canvas.size();
  UiFrame f;
  f.rect = {0, 0, s.x, s.y};
  return f;
}

UiFrame uiChildFrame(const UiFrame& parent, const Entity& e) {
  Vec2 aMin{0, 0}, aMax{1, 1}, pivot{0.5f, 0.5f}, sizeDelta{0, 0};
  if (auto* rt = e.getComponent<RectTransform>()) {
    aMin = rt->anchorMin;
    aMax = rt->anchorMax;
    pivot = rt->pivot;
    sizeDelta = rt->sizeDelta;
  }
  const RectF& pr = parent.rect;
  // Stretch anchors 0 and 1 in a parent 200 wide with sizeDelta.x -20 give a width of 180.
  Vec2 size{pr.w * (aMax.x - aMin.x) + sizeDelta.x, pr.h * (aMax.y - aMin.y) + sizeDelta.y};
  // The anchored position is measured from the anchor reference point: the point between the anchors that the
  // pivot picks, as the usual engine does.
  Vec2 ref{pr.x + pr.w * lerp(aMin.x, aMax.x, pivot.x), pr.y + pr.h * lerp(aMin.y, aMax.y, pivot.y)};
  Vec3 lp = e.localPosition();
  Vec3 sc = e.localScale();
  Quat q = e.localRotation();
  Vec3 ax = q.rotate({1, 0, 0});
  Vec3 ay = q.rotate({0, 1, 0});
  // The columns are the turned x and y axes, each times its own scale. Their z is dropped, so a
  // turn about x or y shows as foreshortening.
  Affine2 local{ax.x * sc.x, ay.x * sc.y, ax.y * sc.x, ay.y * sc.y, ref.x + lp.x, ref.y + lp.y};
  UiFrame f;
  f.toCanvas = parent.toCanvas * local;
  // The pivot is the local origin: a width of 100 with pivot.x 0.25 runs from -25 to 75.
  f.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  return f;
}

namespace {
UiFrame frameBelow(const Entity& e, const Entity* root, const Canvas* canvas) {
  // A null root matches no entity, so a null canvas is never dereferenced here.
  if (&e == root) return uiRootFrame(*canvas);
  if (!e.parent()) {
    // Not under a canvas: lay it out on a default canvas area.
    UiFrame f;
    f.rect = {0, 0, 1280, 740};
    return uiChildFrame(f, e);
  }
  return uiChildFrame(frameBelow(*e.parent(), root, canvas), e);
}
}  // namespace

const Canvas* uiFrameOf(const Entity& e, UiFrame& out) {
  const Canvas* canvas = Canvas::rootOf(e);
  out = frameBelow(e, canvas ? &canvas->entity() : nullptr, canvas);
  return canvas;
}

bool uiShown(const Entity& e) {
  if (!e.activeInHierarchy()) return false;
  const Canvas* canvas = Canvas::rootOf(e);
  // The canvas entity's own scale counts too, so the walk stops one level above it.
  const Entity* stop = canvas ? canvas->entity().parent() : nullptr;
  for (const Entity* x = &e; x && x != stop; x = x->parent()) {
    Vec3 s = x->localScale();
    if (s.x == 0 || s.y == 0) return false;
  }
  return true;
}

}  // namespace leap
