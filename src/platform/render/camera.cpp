/*
 * Derives the view afresh on each call, so a moved entity or resized window counts at once.
 * screenSize feeds aspect, aspect feeds halfExtents, and viewBounds centres those extents on the
 * entity. The viewport conversions work from viewBounds, and the screen conversions add pixel
 * scaling and a vertical flip on top.
 */
#include "platform/render/camera.h"

#include "platform/scene/world.h"

namespace leap {

void Camera::describe(TypeBuilder<Camera>& t) {
  t.field("orthographicSize", &Camera::orthographicSize)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("depth", &Camera::depth);
}

Vec2i Camera::screenSize() const {
  if (Gfx* g = world().services().gfx) {
    Vec2i s = g->windowSize();
    if (s.x > 0 && s.y > 0) return s;
  }
  return screenSize_;
}

float Camera::aspect() const {
  // A replaced projection outranks a set aspect, which outranks the screen's shape. Resetting one
  // uncovers the next, since their values are stored apart.
  if (projectionSet_) return projectionHalf_.x / projectionHalf_.y;
  if (aspectSet_) return aspect_;
  Vec2i s = screenSize();
  return s.y > 0 ? static_cast<float>(s.x) / static_cast<float>(s.y) : 1.0f;
}

void Camera::setAspect(float a) {
  // Zero, negative and NaN ratios are ignored, leaving the earlier aspect in force.
  if (!(a > 0)) return;
  aspect_ = a;
  aspectSet_ = true;
}

void Camera::setProjection(float halfWidth, float halfHeight) {
  // A degenerate view would divide by zero in every conversion.
  if (!(halfWidth > 0) || !(halfHeight > 0)) {
    world().error(detail::entityLabel(entity()) + ": Camera projection needs positive half extents");
    return;
  }
  projectionHalf_ = {halfWidth, halfHeight};
  projectionSet_ = true;
}

Vec2 Camera::halfExtents() const {
  if (projectionSet_) return projectionHalf_;
  // Height is the fixed side: size 5.5 at aspect 19/11 gives half extents 9.5 by 5.5.
  return {orthographicSize * aspect(), orthographicSize};
}

Bounds Camera::viewBounds() const {
  Vec2 c = entity().position().xy();
  Vec2 h = halfExtents();
  return {c - h, c + h};
}

Bounds Camera::drawnViewBounds() const {
  Bounds b = viewBounds();
  return {b.min + drawOffset_, b.max + drawOffset_};
}

Vec2 Camera::worldToViewport(Vec3 w) const {
  Bounds v = viewBounds();
  Vec2 s = v.size();
  return {(w.x - v.min.x) / s.x, (w.y - v.min.y) / s.y};
}

Vec3 Camera::viewportToWorld(Vec2 p) const {
  Bounds v = viewBounds();
  Vec2 s = v.size();
  return {v.min.x + p.x * s.x, v.min.y + p.y * s.y, 0};
}

Vec2 Camera::worldToScreen(Vec3 w) const {
  Vec2 vp = worldToViewport(w);
  Vec2i s = screenSize();
  // Viewport y runs up and pixel y runs down, hence the 1 - y. On a 1280 x 740 screen, viewport
  // (0.5, 0.75) lands on pixel (640, 185). screenToWorld undoes the same flip.
  return {vp.x * static_cast<float>(s.x), (1.0f - vp.y) * static_cast<float>(s.y)};
}

Vec3 Camera::screenToWorld(Vec2 p) const {
  Vec2i s = screenSize();
  return viewportToWorld({p.x / static_cast<float>(s.x), 1.0f - p.y / static_cast<float>(s.y)});
}

bool Camera::isMain() const { return entity().tag == kMainTag; }

Camera* Camera::findMain(const World& w) {
  // With several tagged cameras, the first usable one in the world's component order wins.
  for (auto* c : w.componentsOfType(staticType()))
    if (c && c->isActiveAndEnabled() && c->entity().tag == kMainTag) return static_cast<Camera*>(c);
  return nullptr;
}

LEAP_COMPONENT(Camera)

}  // namespace leap
