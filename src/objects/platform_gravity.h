// Platform_Gravity: a platform that falls once stood on. 0.05 s after the player's feet land on it its body
// turns dynamic and drops; it is removed once below the level (y <= -14).
#pragma once

#include "platform/scene/component.h"

namespace leap {

class Platform_Gravity final : public ComponentT<Platform_Gravity> {
 public:
  LEAP_TYPE(Platform_Gravity)

  static constexpr float kDelay = 0.05f;
  static constexpr float kFallOutY = -14.0f;

  static void describe(TypeBuilder<Platform_Gravity>& t);

  void update() override;
  void onTriggerEnter2D(Collider2D& other) override;
  void setDynamicBody();
};

}  // namespace leap
