// tov_btn: the weapon panel's controller (on the HUD). Its four operations are bound to the panel buttons; the
// keys C (laser), V (fire) and B (bomb) press them too. A press fires when the weapon's counter is above 0 or
// the weapons are unlimited; otherwise the counter shakes ("WeaponseNotEnoughEffects") and the empty sound
// plays. It finds the counter animators and the player once, in the first frame after the player has started.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class Animator;
class PlayerController;

class tov_btn final : public ComponentT<tov_btn> {
 public:
  LEAP_TYPE(tov_btn)

  Ref<Animator> FlameVal_Animator, BombVal_Animator, LeaserValAnimator, BulletValValAnimator;
  Ref<PlayerController> PlayerController_Cs;
  bool PlayerController_CsAlreadySet = false;

  static void describe(TypeBuilder<tov_btn>& t);

  // Finds the player and animators once; reads C, V and B (the first pressed wins). Keys are read per frame so
  // that no press falls between two physics steps, and not while the game is paused.
  void update() override;

  void L_btn_Clicke();   // laser
  void F_btn_Clicked();  // fire
  void C_btn_Clicked();  // bomb
  void B_btn_Clicked();  // bullet

 private:
  void press(int counter, const Ref<Animator>& anim, const char* fireOp);
};

}  // namespace leap
