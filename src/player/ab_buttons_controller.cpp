/*
 * Keeps the pad's flags and turns them into player calls at two moments. A acts at once inside
 * setAClicked(), while B leaves B_FirstClick set for the next update(). The player is looked up
 * anew in the operations that need it, and without one the flags still change.
 */
#include "player/ab_buttons_controller.h"

#include "player/player_controller.h"
#include "state/game_manager.h"

namespace leap {

namespace {
PlayerController* livePlayer() { return GameManager::Instance().playerController.get(); }
}  // namespace

void ABButtonsController::describe(TypeBuilder<ABButtonsController>& t) {
  using C = ABButtonsController;
  t.state("Clicked", &C::Clicked)
      .state("A_Clicked", &C::A_Clicked)
      .state("B_Clicked", &C::B_Clicked)
      .state("B_FirstClick", &C::B_FirstClick)
      .op("setAClicked", &C::setAClicked)
      .op("setBClicked", &C::setBClicked)
      .op("setClicked", &C::setClicked)
      .op("cancelClicked", &C::cancelClicked)
      .op("A_ButtonCancel", &C::A_ButtonCancel)
      .op("A_ButtonCancelInvoke", &C::A_ButtonCancelInvoke);
}

void ABButtonsController::update() {
  // Clicked must still hold here, so a B press lifted before this update makes no jump.
  if (Clicked && B_Clicked && B_FirstClick) {
    // Cleared whether or not the jump is allowed now, so an airborne press does not jump later.
    if (PlayerController* pc = livePlayer()) pc->Jump();
    B_FirstClick = false;
  }
}

void ABButtonsController::setAClicked() {
  A_Clicked = true;
  B_Clicked = false;
  PlayerController* pc = livePlayer();
  if (pc) pc->cancelCanIncreaseJump();
  if (Clicked && pc) {
    pc->Shot();
    pc->RunFast();
  }
}

void ABButtonsController::setBClicked() {
  B_FirstClick = true;
  A_Clicked = false;
  B_Clicked = true;
}

void ABButtonsController::setClicked() { Clicked = true; }

void ABButtonsController::cancelClicked() {
  Clicked = false;
  if (PlayerController* pc = livePlayer()) {
    pc->cancelCanIncreaseJump();
    pc->canShotNow = true;
  }
}

void ABButtonsController::A_ButtonCancel() { invoke("A_ButtonCancelInvoke", 0.4f); }

void ABButtonsController::A_ButtonCancelInvoke() {
  // With A lifted at 0 s and pressed again at 0.3 s, the call at 0.4 s returns here and the run
  // goes on. After a slide to B, A_Clicked is false and the run ends.
  if (Clicked && A_Clicked) return;
  if (PlayerController* pc = livePlayer()) pc->CancelRunFast();
}

LEAP_COMPONENT(ABButtonsController)

}  // namespace leap
