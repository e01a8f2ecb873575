// PanelKeys: the keyboard and gamepad on a panel of buttons (the store, the rate dialog). While the panel is on
// screen the arrows (d-pad, left stick) move the focus to the nearest shown, clickable button in that direction
// (unless the scene's MenuFocus does that already),
// Space (the gamepad's A) clicks the focused button as Enter does (on its release), and Escape (Start) clicks
// `back`. When the panel comes on screen, `first` takes the focus, and when it goes the button focused before
// gets it back; the focused button is drawn a little larger. The mouse and touch need nothing from here.
#pragma once

#include "platform/base/handle.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class Button;

class PanelKeys final : public ComponentT<PanelKeys> {
 public:
  LEAP_TYPE(PanelKeys)

  static constexpr float kFocusScale = 1.08f;

  Ref<Entity> first;  // focused when the panel appears (a Button)
  Ref<Entity> back;   // clicked by Escape (a Button); none leaves Escape to others

  static void describe(TypeBuilder<PanelKeys>& t);

  void start() override;
  void update() override;

  // The button of the panel nearest to `from` in the direction (dx, dy) (screen directions, y up), or null.
  Button* neighbour(const Button& from, int dx, int dy) const;

 private:
  Button* focusedInPanel() const;
  void markFocus();
  bool wasShown_ = false;
  EntityHandle previous_;  // the button focused before the panel came up
  bool spaceHeld_ = false;  // Space went down while the panel was on screen
  // The scene's MenuFocus, when it has one: it moves the focus on the arrows for every screen, panels too, so
  // here the arrows are left to it (two movers would each take a step).
  Ref<Entity> menuFocus_;
};

}  // namespace leap
