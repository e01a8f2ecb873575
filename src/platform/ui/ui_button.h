// Button: a clickable UI element. A click is a pointer going down and up on the button (the same pointer), or
// Enter while the button is focused. A click runs the onClick bindings and the code listeners, in that order,
// when the button is interactable (the game's "clickable" flag); otherwise nothing happens.
//
// It tints the Image on its entity (through Image::stateTint): normalColor, pressedColor while held under the
// pointer, disabledColor while not interactable.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/handle.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/field_codec.h"
#include "platform/scene/reflect.h"

namespace leap {

// One onClick entry of a data file: "entityPath:Operation[:param]", e.g. "Canvas/Menus:LoadLevel:3". The path
// is resolved like any entity reference of the file and the operation is checked against the target's
// components when the file finishes loading; an unknown operation fails the load with the file and line.
struct UiBinding {
  std::string text;  // as written, for dumps and errors
  World* world = nullptr;
  EntityHandle target;
  std::string op;
  OpArg arg;  // the parameter as text, or none

  // Calls the operation on every component of the target that has it. False (and an error in the log when the
  // operation went missing) when nothing was called; a destroyed target is skipped silently.
  bool invoke() const;
};

template <>
struct FieldCodec<UiBinding> {
  static constexpr bool kHasRefs = true;
  static bool parse(UiBinding& v, std::string_view t, LoadContext& ctx, std::string& err);
  static void remap(UiBinding& v, const RemapFn& fn) { v.target = fn(v.target); }
  static void dump(const UiBinding& v, JsonOut& o) { o.value(v.text); }
};

class Button final : public ComponentT<Button> {
 public:
  LEAP_TYPE(Button)
  bool interactable = true;
  Color normalColor;
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  std::vector<UiBinding> onClick;
  // Enter clicks the focused button (EventSystem). Run-time state, set by code or keyboard navigation; focus()
  // makes this the only focused button of the world.
  bool focused = false;

  static void describe(TypeBuilder<Button>& t);

  // Clicks from code: runs the bindings and listeners when interactable. Returns whether it did.
  bool click();
  // A code listener run on every click after the bindings; lives as long as this component (not copied).
  void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  void removeAllListeners() { listeners_.clear(); }
  void focus();
  // Held down by a pointer that is over it.
  bool pressed() const { return downPointers_ > 0 && overPointers_ > 0; }
  // The first focused button of the world that is interactable and shown, or null.
  static Button* focusedButton(World& world);

  void update() override;
  void onDisable() override;
  void onPointerDown(const PointerEventData&) override { ++downPointers_; }
  void onPointerUp(const PointerEventData&) override {
    if (downPointers_ > 0) --downPointers_;
  }
  void onPointerEnter(const PointerEventData&) override { ++overPointers_; }
  void onPointerExit(const PointerEventData&) override {
    if (overPointers_ > 0) --overPointers_;
  }
  void onPointerClick(const PointerEventData&) override { click(); }

 private:
  std::vector<std::function<void()>> listeners_;
  int downPointers_ = 0;
  int overPointers_ = 0;
};

}  // namespace leap
