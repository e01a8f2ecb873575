/*
 * Maps between window pixels and canvas units, and finds the root canvases in drawing order. Sizes
 * and conversions derive from the current screen size through a single scale factor, with nothing
 * cached, so a window resize takes effect on the next call.
 */
#include "platform/ui/ui_canvas.h"

#include <cmath>

#include "platform/device/gfx.h"
#include "platform/scene/world.h"

namespace leap {

LEAP_COMPONENT(Canvas)

void Canvas::describe(TypeBuilder<Canvas>& t) {
  t.field("referenceResolution", &Canvas::referenceResolution)
      .field("match", &Canvas::match)
      .field("sortingOrder", &Canvas::sortingOrder);
}

Vec2 Canvas::screenSize() const {
  if (Gfx* g = world().services().gfx) {
    Vec2i s = g->windowSize();
    return {static_cast<float>(s.x), static_cast<float>(s.y)};
  }
  return referenceResolution;
}

float Canvas::scaleFactorFor(Vec2 screen, Vec2 reference, float m) {
  // A zero or negative size has no usable logarithm; returning 1 also keeps the divisions by the
  // scale valid.
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
  // Blending logarithms keeps a window twice as wide and half as tall at scale 1.
  float logW = std::log2(screen.x / reference.x);
  float logH = std::log2(screen.y / reference.y);
  // A 2560x740 window against 1280x740 gives logs 1 and 0; match 0.5 blends them to 0.5, a scale
  // of about 1.41.
  return std::exp2(lerp(logW, logH, clamp01(m)));
}

float Canvas::scaleFactor() const { return scaleFactorFor(screenSize(), referenceResolution, match); }

Vec2 Canvas::size() const { return screenSize() / scaleFactor(); }

Vec2 Canvas::screenToCanvas(Vec2 p) const {
  float s = scaleFactor();
  return {p.x / s, (screenSize().y - p.y) / s};
}

Vec2 Canvas::canvasToScreen(Vec2 p) const {
  float s = scaleFactor();
  return {p.x * s, screenSize().y - p.y * s};
}

Canvas* Canvas::rootOf(const Entity& e) {
  Canvas* found = nullptr;
  // The walk continues past the first canvas found, so the outermost wins, even a disabled one.
  for (const Entity* x = &e; x; x = x->parent())
    if (auto* c = x->getComponent<Canvas>()) found = c;
  return found;
}

void Canvas::collectRoots(World& world, std::vector<Canvas*>& out) {
  out.clear();
  for (Component* c : world.componentsOfType(staticType())) {
    if (!c || !c->isActiveAndEnabled()) continue;
    auto* canvas = static_cast<Canvas*>(c);
    if (rootOf(canvas->entity()) != canvas) continue;
    // Insertion keeps equal orders in creation order and allocates nothing once `out` has grown.
    size_t i = out.size();
    out.push_back(canvas);
    // The strict comparison stops at equal orders: adding 0 to 0, 5 gives 0, 0, 5 with the new
    // canvas second.
    while (i > 0 && out[i - 1]->sortingOrder > canvas->sortingOrder) {
      out[i] = out[i - 1];
      --i;
    }
    out[i] = canvas;
  }
}

}  // namespace leap
