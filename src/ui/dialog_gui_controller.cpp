/*
 * Passes the shared static instance to keepOne at creation and forgetOne at destruction, so
 * registering and unregistering follow the component's lifetime.
 */
#include "ui/dialog_gui_controller.h"

#include "ui/keep_one.h"

namespace leap {

Ref<DialogGUIController> DialogGUIController::instance;

void DialogGUIController::describe(TypeBuilder<DialogGUIController>& t) {
  t.field("Other", &DialogGUIController::Other);
}

void DialogGUIController::awake() { keepOne(*this, instance); }

void DialogGUIController::onDestroy() { forgetOne(*this, instance); }

LEAP_COMPONENT(DialogGUIController)

}  // namespace leap
