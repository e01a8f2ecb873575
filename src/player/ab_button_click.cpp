/*
 * Passes presses, slides and releases on one button to an ABButtonsController, with AButton
 * choosing the A or B side. awake looks the controller up; while there is none, the pointer
 * handlers do nothing.
 */
#include "player/ab_button_click.h"

#include "platform/ui/all.h"
#include "platform/scene/world.h"
#include "player/ab_buttons_controller.h"

namespace leap {

void AB_ButtonClick::describe(TypeBuilder<AB_ButtonClick>& t) {
  t.field("AButton", &AB_ButtonClick::AButton)
      .field("AB_ButtonMain", &AB_ButtonClick::AB_ButtonMain)
      .state("ABController", &AB_ButtonClick::ABController);
}

void AB_ButtonClick::awake() {
  if (Entity* main = AB_ButtonMain.get()) ABController = main->getComponent<ABButtonsController>();
  if (!ABController) world().error("AB_ButtonClick on \"" + entity().name + "\": AB_ButtonMain has no ABButtonsController");
}

void AB_ButtonClick::onPointerDown(const PointerEventData&) {
  ABButtonsController* c = ABController.get();
  if (!c) return;
  c->Clicked = true;
  if (AButton)
    c->setAClicked();
  else
    c->setBClicked();
}

void AB_ButtonClick::onPointerEnter(const PointerEventData& ped) {
  ABButtonsController* c = ABController.get();
  // Entering counts only with the pointer held down, so sliding from one button to the other
  // switches sides while plain hovering does nothing.
  if (!c || !ped.pressed) return;
  if (AButton) {
    c->setAClicked();
  } else {
    // A is cancelled before B is set, so a slide onto B does not leave A's click standing.
    c->A_ButtonCancel();
    c->setBClicked();
  }
}

void AB_ButtonClick::onPointerUp(const PointerEventData&) {
  ABButtonsController* c = ABController.get();
  if (!c) return;
  c->cancelClicked();
  if (AButton) c->A_ButtonCancel();
}

LEAP_COMPONENT(AB_ButtonClick)

}  // namespace leap
