// MenuEffect: gives a decorative menu picture a randomly timed animation. At its first frame the picture's
// Image is hidden; after a random delay of up to 1 s its step "start" shows it again, sets its Animator to a
// random speed between 0.1 and 0.3 and plays the state "Menu_Effect". Pictures thus come alive one by one and
// never move in step.
#pragma once

#include "platform/scene/component.h"

namespace leap {

class MenuEffect final : public ComponentT<MenuEffect> {
 public:
  LEAP_TYPE(MenuEffect)

  static constexpr const char* kState = "Menu_Effect";
  static constexpr float kMaxDelay = 1.0f;
  static constexpr float kMinSpeed = 0.1f;
  static constexpr float kMaxSpeed = 0.3f;

  static void describe(TypeBuilder<MenuEffect>& t);

  void start() override;
  // The timed step (operation "start"): shows the picture and starts its animation.
  void StartEffect();
};

}  // namespace leap
