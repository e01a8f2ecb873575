// AB_ButtonClick: one button of the A/B pad (A when `AButton`, else B). It turns its pointer events into the
// shared ABButtonsController's operations: a press fires and runs (A) or asks for a jump (B); a finger sliding
// onto A fires and runs, onto B ends the fast run 0.4 s later and asks for a jump; lifting ends the held jump
// and re-arms the shot.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class ABButtonsController;

class AB_ButtonClick final : public ComponentT<AB_ButtonClick> {
 public:
  LEAP_TYPE(AB_ButtonClick)

  bool AButton = true;
  Ref<Entity> AB_ButtonMain;               // the entity with the ABButtonsController
  Ref<ABButtonsController> ABController;  // taken from AB_ButtonMain at creation

  static void describe(TypeBuilder<AB_ButtonClick>& t);

  void awake() override;
  void onPointerDown(const PointerEventData& ped) override;
  // Only a finger (or a held mouse button) sliding onto the button counts; a hovering mouse does not.
  void onPointerEnter(const PointerEventData& ped) override;
  void onPointerUp(const PointerEventData& ped) override;
};

}  // namespace leap
