/*
 * Decides whether the on-screen controls are visible and where the weapons panel sits. The start
 * reads the setting, remembers the panel's home place and applies a first decision. After that,
 * each update in automatic mode compares the last used input device with the current state and
 * applies only a change.
 */
#include "player/touch_controls_show.h"

#include "platform/scene/world.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_rect_transform.h"

namespace leap {

bool TouchControlsShow::touchFirstDevice = false;

void TouchControlsShow::describe(TypeBuilder<TouchControlsShow>& t) {
  using T = TouchControlsShow;
  t.field("images", &T::images).field("weaponsPanel", &T::weaponsPanel).field("weaponsPanelTop", &T::weaponsPanelTop);
  t.state("shown", &T::shown_);
}

// The order matters: Never wins even on a touch-first device, and the last device counts only in
// the remaining mode.
bool TouchControlsShow::shouldShow(TouchControlsMode mode, bool touchFirst, InputDevice last, bool mouseOver,
                                   bool wasShown) {
  if (mode == TouchControlsMode::Never) return false;
  if (mode == TouchControlsMode::Always || touchFirst) return true;
  switch (last) {
    case InputDevice::Touch: return true;
    case InputDevice::Keyboard:
    case InputDevice::Gamepad: return false;
    case InputDevice::Mouse: return mouseOver || wasShown;  // once shown by the mouse, they stay for it
    default: return false;  // nothing used yet: a desktop player starts on the keys
  }
}

void TouchControlsShow::start() {
  mode_ = GameSettings::load(world().services().prefs).touchControls;
  // The home place must be saved before the first apply, which may already move the panel to the
  // top.
  if (Entity* p = weaponsPanel.get())
    if (auto* rt = p->getComponent<RectTransform>())
      weaponsPanelHome_ = {rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition()};
  if (mode_ == TouchControlsMode::Never) {
    // Off the screen altogether: they take no touches either. The HUD only ever hides this panel.
    Vec3 s = entity().localScale();
    entity().setLocalScale({0, 0, s.z});
  }
  shown_ = shouldShow(mode_, touchFirstDevice, InputDevice::None, false, false);
  apply(shown_);
}

bool TouchControlsShow::mouseOverControls(const Input& in) const {
  const Vec2 mouse = in.mousePosition();
  for (const Ref<Image>& r : images) {
    const Image* img = r.get();
    if (!img) continue;
    const auto* rt = img->entity().getComponent<RectTransform>();
    Vec2 local;
    // An image without a rectangle, or a point that cannot be converted, counts as not hit.
    if (!rt || !rt->screenToLocal(mouse, local)) continue;
    const RectF box = rt->rect();
    if (local.x >= box.x && local.x <= box.x + box.w && local.y >= box.y && local.y <= box.y + box.h) return true;
  }
  return false;
}

void TouchControlsShow::update() {
  const Input* in = world().services().input;
  // In the other cases the answer cannot change after the start.
  if (!in || mode_ != TouchControlsMode::Auto || touchFirstDevice) return;
  const InputDevice last = in->lastDevice();
  // The hit test is needed only while hidden, since shown controls stay for the mouse anyway.
  const bool over = last == InputDevice::Mouse && !shown_ && mouseOverControls(*in);
  const bool show = shouldShow(mode_, touchFirstDevice, last, over, shown_);
  if (show != shown_) {
    shown_ = show;
    apply(show);
  }
}

// Hiding makes the images transparent but leaves their rectangles, so the mouse can still find
// them and bring them back.
void TouchControlsShow::apply(bool show) {
  for (const Ref<Image>& r : images)
    if (Image* img = r.get()) img->stateTint = show ? Color::white() : Color{1, 1, 1, 0};
  if (Entity* p = weaponsPanel.get())
    if (auto* rt = p->getComponent<RectTransform>()) {
      const Place top{{1, 1}, {1, 1}, {1, 1}, weaponsPanelTop};
      const Place& place = show ? weaponsPanelHome_ : top;
      // The anchors and pivot go first because the anchored position is measured from them.
      rt->anchorMin = place.anchorMin;
      rt->anchorMax = place.anchorMax;
      rt->pivot = place.pivot;
      rt->setAnchoredPosition(place.position);
    }
}

LEAP_COMPONENT(TouchControlsShow)

}  // namespace leap
