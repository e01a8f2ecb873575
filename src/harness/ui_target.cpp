/*
 * Turns names into UI elements and element points into window points, and back. Both conversions
 * go through the element's UiFrame, which holds its rectangle and its transform to the canvas; the
 * Canvas then maps between canvas and window.
 */
#include "harness/ui_target.h"

#include "platform/scene/entity.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_layout.h"

namespace leap {

Entity* findUiElement(World& world, std::string_view nameOrPath, std::string& err) {
  Entity* e = world.find(nameOrPath);
  if (!e) {
    err = "no active UI element named '" + std::string(nameOrPath) + "' in scene " + world.sceneName();
    return nullptr;
  }
  if (!Canvas::rootOf(*e)) {
    err = "'" + std::string(nameOrPath) + "' is not a UI element (it is under no Canvas)";
    return nullptr;
  }
  return e;
}

bool uiElementScreenPoint(const Entity& element, const Vec2* local, Vec2& screen, std::string& err) {
  UiFrame f;
  const Canvas* canvas = uiFrameOf(element, f);
  if (!canvas) {
    err = "'" + element.name + "' is not a UI element (it is under no Canvas)";
    return false;
  }
  Affine2 inv;
  // The inverse itself is not used here; it only fails for a flattened element, whose points would
  // all fall together.
  if (!f.toCanvas.inverse(inv)) {
    err = "'" + element.name + "' is hidden (scale 0), so it has no points on the screen";
    return false;
  }
  // The rectangle is relative to the pivot, so its centre need not be 0: x -50 with width 200
  // gives 50.
  Vec2 p = local ? *local : Vec2{f.rect.x + f.rect.w * 0.5f, f.rect.y + f.rect.h * 0.5f};
  screen = canvas->canvasToScreen(f.toCanvas.apply(p));
  return true;
}

bool uiElementLocalPoint(const Entity& element, Vec2 screen, Vec2& local) {
  UiFrame f;
  const Canvas* canvas = uiFrameOf(element, f);
  Affine2 inv;
  if (!canvas || !f.toCanvas.inverse(inv)) return false;
  local = inv.apply(canvas->screenToCanvas(screen));
  return true;
}

std::string uiElementName(const Entity& element) {
  World& w = element.world();
  // Compares the entity, not the name, because another entity of the same name may be found first.
  if (w.find(element.name) == &element) return element.name;
  std::string path = element.name;
  for (const Entity* p = element.parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

}  // namespace leap
