/*
 * Puts a message on screen by copying a template, and removes the copy again through Destroy. Show
 * is the entry point; its result can be ignored, since the toast ends by itself.
 */
#include "ui/toast_controller.h"

#include "platform/scene/world.h"
#include "platform/ui/ui_text.h"

namespace leap {

void ToastController::describe(TypeBuilder<ToastController>& t) {
  t.field("text", &ToastController::text)
      .op("SetText", &ToastController::SetText)
      .op("Destroy", &ToastController::Destroy);
}

void ToastController::SetText(std::string txt) {
  // The message is dropped silently when the entity or its Text is missing.
  if (Entity* e = text.get())
    if (auto* t = e->getComponentInChildren<Text>(true)) t->text = std::move(txt);
}

void ToastController::Destroy() { world().destroy(&entity()); }

ToastController* ToastController::Show(World& w, Entity* toastTemplate, const std::string& message) {
  if (!toastTemplate) return nullptr;
  Entity* copy = w.instantiate(*toastTemplate);
  auto* toast = copy ? copy->getComponent<ToastController>() : nullptr;
  if (toast) toast->SetText(message);
  return toast;
}

LEAP_COMPONENT(ToastController)

}  // namespace leap
