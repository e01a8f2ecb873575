// TouchControlsShow: the on-screen d-pad and A/B come when they are used and go when the keyboard or a gamepad
// is. With the setting "auto" (GameSettings) they are drawn only after a touch, or while the mouse is over
// them, and fade out of sight again at the next key or button; out of sight they still answer a touch, so the
// touch that brings them back also walks or jumps. "always" keeps them drawn, "never" takes them off the
// screen (they no longer answer either). A touch-first device (a phone) always draws them.
//
// While the controls are out of sight the weapon panel moves up under the time bar (top right, over the sky),
// so the ammunition stays in view without covering the part of the play field where enemies come from.
//
// It sits on the HUD's "ControlsGUI" and dims the controls' images through their state tint (no Button on
// them sets it), so the controls' own colours and sprite changes stay theirs.
#pragma once

#include <vector>

#include "platform/device/input.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"
#include "platform/ui/ui_image.h"
#include "ui/game_settings.h"

namespace leap {

class TouchControlsShow final : public ComponentT<TouchControlsShow> {
 public:
  LEAP_TYPE(TouchControlsShow)

  std::vector<Ref<Image>> images;  // the d-pad, A and B
  Ref<Entity> weaponsPanel;
  Vec2 weaponsPanelTop{-16, -116};  // its place from the top-right corner while the controls are out of sight

  // Set by the app from the platform (Android, iOS); tests set it too.
  static bool touchFirstDevice;

  // The rule, on its own: shown now, given the last device used and whether the mouse is over a control.
  static bool shouldShow(TouchControlsMode mode, bool touchFirst, InputDevice last, bool mouseOver, bool wasShown);

  static void describe(TypeBuilder<TouchControlsShow>& t);

  void start() override;
  void update() override;
  bool shown() const { return shown_; }

 private:
  bool mouseOverControls(const Input& in) const;
  void apply(bool shown);
  TouchControlsMode mode_ = TouchControlsMode::Auto;
  bool shown_ = true;
  struct Place {
    Vec2 anchorMin, anchorMax, pivot, position;
  };
  Place weaponsPanelHome_{};
};

}  // namespace leap
