// RateGUIController: the rate dialog over the level-complete screen (GameMenusController shows it after every
// ShowRateDialogEvery-th finished level until the player has rated or declined). "Yees" opens the game's store
// page and, like "Never", stops the dialog for good ("RATE_WAS_DONE" = 1); "Later" only closes it, so it comes
// back after the next ShowRateDialogEvery finished levels.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class RateGUIController final : public ComponentT<RateGUIController> {
 public:
  LEAP_TYPE(RateGUIController)

  // Each carries a Text on itself or on a child (a button's label).
  Ref<Entity> text, okButton, laterButton, neverButton;
  Ref<Entity> gui;  // the panel, hidden by scale

  static void describe(TypeBuilder<RateGUIController>& t);

  void start() override;
  void OpenStore();
  void LaterShow();
  void NeverShow();
};

}  // namespace leap
