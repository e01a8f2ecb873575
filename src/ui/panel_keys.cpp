#include "platform/ui/ui_event_system.h"
#include "ui/menu_focus.h"
#include "ui/panel_keys.h"

#include "platform/device/input.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_rect_transform.h"

namespace leap {

namespace {

Button* buttonOf(const Ref<Entity>& r) {
  Entity* e = r.get();
  return e ? e->getComponent<Button>() : nullptr;
}

bool usable(const Button* b) { return b && b->interactable && uiShown(b->entity()); }

Vec2 centre(const Button& b) {
  auto* rt = b.entity().getComponent<RectTransform>();
  if (!rt) return {};
  auto c = rt->worldCorners();
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

}  // namespace

void PanelKeys::markFocus() {
  // The focused button stands out a little; a hidden one (scale 0) is left hidden.
  for (Button* b : entity().getComponentsInChildren<Button>()) {
    Entity& e = b->entity();
    const Vec3 s = e.localScale();
    if (s.x <= 0) continue;
    // A press with the mouse or a finger moves the focus too, so the keys go on from where the pointer was.
    if (b->pressed() && !b->focused) b->focus();
    const float want = b->focused && b->interactable ? kFocusScale : 1.0f;
    if (s.x != want) e.setLocalScale({want, want, s.z});
  }
}

void PanelKeys::describe(TypeBuilder<PanelKeys>& t) {
  t.field("first", &PanelKeys::first).field("back", &PanelKeys::back);
}

Button* PanelKeys::focusedInPanel() const {
  for (Button* b : entity().getComponentsInChildren<Button>())
    if (b->focused && usable(b)) return b;
  return nullptr;
}

Button* PanelKeys::neighbour(const Button& from, int dx, int dy) const {
  const Vec2 p = centre(from);
  Button* best = nullptr;
  float bestScore = 0;
  for (Button* b : entity().getComponentsInChildren<Button>()) {
    if (b == &from || !usable(b)) continue;
    const Vec2 q = centre(*b);
    const float along = (q.x - p.x) * static_cast<float>(dx) + (q.y - p.y) * static_cast<float>(dy);
    if (along <= 0.5f) continue;  // not in that direction
    const float across = dx != 0 ? q.y - p.y : q.x - p.x;
    // Straight ahead wins over nearer but far off to the side.
    const float score = along + 2 * (across < 0 ? -across : across);
    if (!best || score < bestScore) {
      best = b;
      bestScore = score;
    }
  }
  return best;
}

void PanelKeys::start() {
  if (auto* focus = world().findObjectOfType<MenuFocus>()) menuFocus_ = &focus->entity();
}

void PanelKeys::update() {
  const bool shown = uiShown(entity());
  if (shown && !wasShown_) {
    // What had the focus gets it back when the panel goes (the level-complete buttons under the rate dialog).
    Button* before = Button::focusedButton(world());
    previous_ = before ? before->entity().handle() : EntityHandle{};
    if (Button* b = buttonOf(first); usable(b)) b->focus();
  } else if (!shown && wasShown_) {
    Entity* e = world().get(previous_);
    // Even when the scene's MenuFocus already moved the focus to its fallback (the top-left button) as the panel
    // went: the button the player came from is the one to go back to.
    if (Button* b = e ? e->getComponent<Button>() : nullptr; usable(b)) b->focus();
    previous_ = {};
  }
  wasShown_ = shown;
  if (!shown) spaceHeld_ = false;
  if (shown) markFocus();
  Input* in = world().services().input;
  if (!shown || !in) return;

  if (in->getKeyDown(Key::Escape)) {
    if (Button* b = buttonOf(back); usable(b)) b->click();
    return;
  }
  const bool arrowsHere = !menuFocus_.get();
  Button* current = focusedInPanel();
  if (!current) {
    if (!arrowsHere) return;
    // The focus is elsewhere (or nowhere): any key of ours brings it onto the panel first.
    if (in->getKeyDown(Key::Left) || in->getKeyDown(Key::Right) || in->getKeyDown(Key::Up) ||
        in->getKeyDown(Key::Down))
      if (Button* b = buttonOf(first); usable(b)) b->focus();
    return;
  }
  // Space presses on its release, and only after a press seen here: the hero jumps on Space going down, so a
  // click that resumes play must not leave a fresh press for him in the same frame.
  if (in->getKeyDown(Key::Space)) spaceHeld_ = true;
  if (in->getKeyUp(Key::Space) && spaceHeld_) {
    spaceHeld_ = false;
    current->click();
    return;
  }
  if (!arrowsHere) return;
  const struct { Key key; int dx, dy; } moves[] = {
      {Key::Left, -1, 0}, {Key::Right, 1, 0}, {Key::Up, 0, 1}, {Key::Down, 0, -1}};
  for (const auto& m : moves)
    if (in->getKeyDown(m.key))
      if (Button* next = neighbour(*current, m.dx, m.dy)) {
        next->focus();
        return;
      }
}

LEAP_COMPONENT(PanelKeys)

}  // namespace leap
