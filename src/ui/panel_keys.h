// PanelKeys: the keyboard and gamepad on a panel of buttons (the store, the rate dialog), beside the scene's
// MenuFocus, which moves the focus on the arrows. While the panel is on screen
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

  void update() override;

 private:
  Button* focusedInPanel() const;
  void markFocus();
  bool wasShown_ = false;
  EntityHandle previous_;  // the button focused before the panel came up
  bool spaceHeld_ = false;  // Space went down while the panel was on screen
};

}  // namespace leap
