/*
 * Parses onClick text into bindings, runs them on a click, and keeps the button's image tint
 * current. Loading fills in each binding's target and operation, and click() later sends that
 * operation to the target before calling the code listeners. Focus is a flag on each button, so
 * setting or finding the focused one scans the world's Button components.
 */
#include "platform/ui/ui_button.h"

#include "platform/scene/ref.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"

namespace leap {

LEAP_COMPONENT(Button)

bool FieldCodec<UiBinding>::parse(UiBinding& v, std::string_view t, LoadContext& ctx, std::string& err) {
  v = UiBinding{};
  t = text::trim(t);
  v.text = std::string(t);
  // Only the first two colons split the text: "Canvas/Menus:LoadLevel:3" gives path
  // "Canvas/Menus", operation "LoadLevel" and parameter "3", while a parameter "a:b" keeps its
  // colon.
  size_t c1 = t.find(':');
  std::string_view path = text::trim(t.substr(0, c1));
  std::string_view op, param;
  bool hasParam = false;
  if (c1 != std::string_view::npos) {
    std::string_view rest = t.substr(c1 + 1);
    size_t c2 = rest.find(':');
    op = text::trim(rest.substr(0, c2));
    if (c2 != std::string_view::npos) {
      param = text::trim(rest.substr(c2 + 1));
      hasParam = true;
    }
  }
  if (path.empty() || op.empty()) {
    err = "expected \"entityPath:Operation[:param]\", got \"" + v.text + "\"";
    return false;
  }
  v.op = std::string(op);
  // "Door:Open:" passes an empty argument, but "Door:Open" leaves the argument unset.
  if (hasParam) v.arg = std::string(param);
  // The check captures its own copies of the strings, so it doesn't depend on `v` or `t` staying
  // alive until it runs.
  std::string opName = v.op, written = v.text;
  auto check = [opName, written](Entity& e, std::string& why) {
    if (e.hasOperation(opName)) return true;
    std::string have;
    for (auto& c : e.components()) {
      if (c->destroyed()) continue;
      if (!have.empty()) have += ", ";
      have += c->type().name;
    }
    why = "onClick \"" + written + "\": " + detail::entityLabel(e) + " has no operation \"" + opName +
          "\" (its components: " + (have.empty() ? std::string("none") : have) + ")";
    return false;
  };
  return ctx.entityRef(path, &v.world, &v.target, std::move(check), err);
}

bool UiBinding::invoke() const {
  Entity* e = world ? world->get(target) : nullptr;
  if (!e) return false;
  if (e->sendMessage(op, arg)) return true;
  world->error("button binding \"" + text + "\": no component of \"" + e->name + "\" has " + op);
  return false;
}

void Button::describe(TypeBuilder<Button>& t) {
  t.field("interactable", &Button::interactable)
      .field("normalColor", &Button::normalColor)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor)
      .field("onClick", &Button::onClick)
      .state("focused", &Button::focused);
}

bool Button::click() {
  if (!interactable) return false;
  // By index: a binding may add listeners or change the list.
  for (size_t i = 0; i < onClick.size(); ++i) onClick[i].invoke();
  for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]();
  return true;
}

// Clears the flag on disabled buttons too, so none of them can come back still focused alongside
// this one.
void Button::focus() {
  for (Component* c : world().componentsOfType(staticType()))
    if (c) static_cast<Button*>(c)->focused = false;
  focused = true;
}

Button* Button::focusedButton(World& world) {
  for (Component* c : world.componentsOfType(staticType())) {
    if (!c || !c->isActiveAndEnabled()) continue;
    auto* b = static_cast<Button*>(c);
    // A focused button that is hidden or not interactable is passed over but keeps its flag, so it
    // can be found again once it is shown and interactable.
    if (b->focused && b->interactable && uiShown(b->entity())) return b;
  }
  return nullptr;
}

void Button::update() {
  // The tint is recomputed on each update, and not being interactable takes priority over being
  // pressed.
  if (auto* img = getComponent<Image>())
    img->stateTint = !interactable ? disabledColor : pressed() ? pressedColor : normalColor;
}

void Button::onDisable() {
  // Pointers held on a hidden button are forgotten; the event system will not send their ups here.
  downPointers_ = overPointers_ = 0;
}

}  // namespace leap
