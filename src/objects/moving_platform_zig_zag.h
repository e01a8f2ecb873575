// MovingPlatformZigZag: a platform climbing four diagonal legs of `distance` (at 45 degrees, 6 units a second
// each way), turning sideways at the end of every leg, then climbing down the same four legs to its start.
// Each turn snaps x to the end of the leg, so the path does not drift however long it runs.
#pragma once

#include "objects/moving_platform_base.h"

namespace leap {

class MovingPlatformZigZag final : public ComponentT<MovingPlatformZigZag, MovingPlatformBase> {
 public:
  LEAP_TYPE(MovingPlatformZigZag)

  static constexpr float kSpeed = 6.0f;

  static void describe(TypeBuilder<MovingPlatformZigZag>& t);

  void Init() override;
  void StartMovement() override;
  void updatePlatform() override;

  int state() const { return direction; }
  float baseY() const { return initY; }
  float leftX() const { return initX; }
  float legLength() const { return distance; }

 private:
  void updatePos(bool left);

  float distance = 4.0f;
  float initX = 0;
  float initY = 0;
  int direction = 0;
};

}  // namespace leap
