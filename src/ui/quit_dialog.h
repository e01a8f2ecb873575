// QuitDialog: the main menu's "Quit?" question, opened by the menu's Quit button and by Escape on the main menu
// (MenuKeys). "QUIT" ends the program through the main loop; "NO" (or Escape again) closes the question. Shown
// by scale; `noButton` takes the focus on opening, so an Enter by mistake does not quit.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class QuitDialog final : public ComponentT<QuitDialog> {
 public:
  LEAP_TYPE(QuitDialog)

  Ref<Entity> noButton;

  static void describe(TypeBuilder<QuitDialog>& t);

  void awake() override;
  void Open();
  void Close();
  void Quit();
  bool shown() const;
};

}  // namespace leap
