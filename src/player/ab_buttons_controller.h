// ABButtonsController: the state of the A/B action pad that both AB_ButtonClick buttons share. A fires a bullet
// (power level 3) and runs fast; B jumps once per press, and holding it keeps the held-jump boost. One
// `Clicked` flag serves both buttons, so lifting either finger clears it for both.
#pragma once

#include "platform/scene/component.h"

namespace leap {

class ABButtonsController final : public ComponentT<ABButtonsController> {
 public:
  LEAP_TYPE(ABButtonsController)

  bool Clicked = false;       // a finger is down on the pad
  bool A_Clicked = false;     // the last button pressed or entered is A
  bool B_Clicked = false;     // the last button pressed or entered is B
  bool B_FirstClick = false;  // a B press waits to become a jump

  static void describe(TypeBuilder<ABButtonsController>& t);

  // Turns a waiting B press into one jump.
  void update() override;

  void setAClicked();
  void setBClicked();
  void setClicked();
  void cancelClicked();
  void A_ButtonCancel();        // the fast run ends 0.4 s later ...
  void A_ButtonCancelInvoke();  // ... unless A is held again by then
};

}  // namespace leap
