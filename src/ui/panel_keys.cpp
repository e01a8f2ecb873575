#include "ui/panel_keys.h"

#include "platform/device/input.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_layout.h"

namespace leap {

namespace {

Button* buttonOf(const Ref<Entity>& r) {
  Entity* e = r.get();
  return e ? e->getComponent<Button>() : nullptr;
}

bool usable(const Button* b) { return b && b->interactable && uiShown(b->entity()); }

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
  // The arrows are the scene's MenuFocus's, which moves the focus on every screen, panels too.
  Button* current = focusedInPanel();
  if (!current) return;
  // Space presses on its release, and only after a press seen here: the hero jumps on Space going down, so a
  // click that resumes play must not leave a fresh press for him in the same frame.
  if (in->getKeyDown(Key::Space)) spaceHeld_ = true;
  if (in->getKeyUp(Key::Space) && spaceHeld_) {
    spaceHeld_ = false;
    current->click();
  }
}

LEAP_COMPONENT(PanelKeys)

}  // namespace leap
