// MovingPlatformVertical: a platform shuttling between its start and the height kTopY, at a speed drawn once
// between 6 and 8 units a second. One placed above kTopY turns down on its first step and shuttles between
// kTopY and its start the other way round.
#pragma once

#include "objects/moving_platform_base.h"

namespace leap {

class MovingPlatformVertical final : public ComponentT<MovingPlatformVertical, MovingPlatformBase> {
 public:
  LEAP_TYPE(MovingPlatformVertical)

  // The other end of every vertical shuttle: a height in the world, not a distance.
  static constexpr float kTopY = 7.0f;

  static void describe(TypeBuilder<MovingPlatformVertical>& t);

  void Init() override;
  void StartMovement() override;
  void updatePlatform() override;

  float speed() const { return VerticalVelocity; }

 private:
  float VerticalVelocity = 0;
  float initY = 0;
};

}  // namespace leap
