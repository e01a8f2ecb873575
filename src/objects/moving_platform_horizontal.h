// MovingPlatformHorizontal: a platform shuttling between its start and `distance` units to the right of it
// (the level builder sets the distance from the map), at a speed drawn once between 6 and 8 units a second.
#pragma once

#include "objects/moving_platform_base.h"

namespace leap {

class MovingPlatformHorizontal final : public ComponentT<MovingPlatformHorizontal, MovingPlatformBase> {
 public:
  LEAP_TYPE(MovingPlatformHorizontal)

  int distance = 10;

  static void describe(TypeBuilder<MovingPlatformHorizontal>& t);

  void Init() override;
  void StartMovement() override;
  void updatePlatform() override;

  float speed() const { return HorizontalVelocity; }
  float leftEnd() const { return initX; }
  float rightEnd() const { return maxX; }

 private:
  float initX = 0;
  float maxX = 0;
  float HorizontalVelocity = 0;
};

}  // namespace leap
