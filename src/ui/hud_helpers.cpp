/*
 * Implements the shared HUD helpers on top of entity scale, child lookup and messages. Missing
 * entities are tolerated throughout, so callers can pass on lookup results unchecked.
 */
#include "ui/hud_helpers.h"

#include "platform/render/camera.h"
#include "platform/scene/entity.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_text.h"
#include "state/game_manager.h"

namespace leap::hud {

void setShown(Entity* e, bool shown) {
  if (!e) return;
  // Showing turns a depth of 0 into 1 but keeps any other: (0, 0, 0) becomes (1, 1, 1), and (0, 0,
  // 2) becomes (1, 1, 2).
  Vec3 s = e->localScale();
  // The depth scale is kept: only x and y flatten a screen element.
  e->setLocalScale(shown ? Vec3{1, 1, s.z == 0 ? 1 : s.z} : Vec3{0, 0, s.z});
}

// Null counts as hidden.
bool isShown(const Entity* e) { return e && e->localScale().x > 0; }

Entity* findDescendant(Entity* root, std::string_view name) {
  if (!root) return nullptr;
  for (Entity* c : root->children()) {
    if (c->name == name) return c;
    if (Entity* found = findDescendant(c, name)) return found;
  }
  return nullptr;
}

void setChildText(Entity* root, std::string_view path, const std::string& text) {
  if (!root) return;
  if (Entity* e = root->find(path))
    if (auto* t = e->getComponent<Text>()) t->text = text;
}

void mainCamera(World& w, std::string_view op, const OpArg& arg) {
  if (Entity* cam = w.findWithTag(Camera::kMainTag)) cam->sendMessage(op, arg);
}

}  // namespace leap::hud
