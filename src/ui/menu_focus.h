// MenuFocus: menus by keyboard and gamepad. The arrows (or the d-pad, or the left stick) move the focus to the
// nearest button in that direction, Enter (A) presses the focused button (the event system does that), and a
// frame drawn round the focused button shows where the focus is whenever the keyboard or a gamepad was the last
// thing used (a mouse or touch player sees no frame).
//
// The buttons it moves between are those a pointer could press now: shown, interactable, inside the window and
// not covered by anything drawn over their centre (an open dialog covers the screen behind it). Buttons under
// an `exclude` entity never take the focus (the HUD's buttons during play, where the arrows walk). When the
// focused button goes (its panel closed) the focus moves to the top-left button that can be pressed.
//
// One per scene; the screens' own components (MenuKeys, the options screen, the HUD controller) choose which
// button a screen starts on by focusing it, and handle Escape (B).
#pragma once

#include <memory>
#include <vector>

#include "platform/base/handle.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"
#include "platform/ui/ui_event_system.h"  // held by unique_ptr: copies of the type need it whole

namespace leap {

class Button;

class MenuFocus final : public ComponentT<MenuFocus> {
 public:
  LEAP_TYPE(MenuFocus)

  std::vector<Ref<Entity>> exclude;
  Color frameColor{1.0f, 0.45f, 0.05f, 1};
  float frameWidth = 6;  // canvas units, drawn just outside the button

  // While true no arrow moves the focus (the options screen waits for a key to bind, which may be an arrow).
  static inline bool hold = false;

  static void describe(TypeBuilder<MenuFocus>& t);
  ~MenuFocus() override;

  void update() override;
  void onDestroy() override;

  struct Candidate {
    Button* button;
    Vec2 centre;  // window pixels, y down
  };
  // The buttons that can take the focus now, in drawing order.
  std::vector<Candidate> candidates();
  // The candidate nearest to `from` in direction `dir` (window pixels, y down), or null.
  static Button* nearest(const std::vector<Candidate>& all, Vec2 from, Vec2 dir, const Button* current);

 private:
  bool excluded(const Entity& e) const;
  bool pressable(const Button& b, Vec2 centre);
  void showFrame(Button* on);

  std::unique_ptr<EventSystem> raycaster_;
  EntityHandle frame_;
  EntityHandle frameOwner_;
  int idleFrames_ = 0;
};

}  // namespace leap
