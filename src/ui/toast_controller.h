// ToastController: a short message a screen puts up and that removes itself. A screen copies the toast template
// (data/templates/Toast.xml), gives it its line through SetText, and the toast's own animation calls Destroy()
// when it ends. The template carries its own canvas, so a toast needs no parent and draws over every panel.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class ToastController final : public ComponentT<ToastController> {
 public:
  LEAP_TYPE(ToastController)

  Ref<Entity> text;  // carries the Text of the message

  static void describe(TypeBuilder<ToastController>& t);

  void SetText(std::string txt);
  // Removes the toast; bound to the end of its animation.
  void Destroy();

  // Copies `toastTemplate` at the top level and gives it `message`. Null (and nothing shown) without a template.
  static ToastController* Show(World& w, Entity* toastTemplate, const std::string& message);
};

}  // namespace leap
