// Moving_Platform_Big: one platform of a ring circling a centre (PlatformQuad). It travels an octagon through
// eight points around the centre, the leg velocities fixed by the leg (distance D, speed V):
//   P0 (-D, 0)  P1 (-2D/3, 2D/3)  P2 (0, D)  P3 (2D/3, 2D/3)  P4 (D, 0)  P5 (2D/3, -2D/3)  P6 (0, -D)  P7 (-2D/3, -2D/3)
// In state k it goes from P(k) towards P(k+1); once past P(k+1) it snaps onto it and takes the next leg, so the
// ring keeps its shape and order however many laps it runs. Platform `index` k starts in state 2k at P(2k)
// (the template places it there). Positions are local to the ring's centre (`parent`, the entity above it).
#pragma once

#include "objects/moving_platform_base.h"

namespace leap {

class Moving_Platform_Big final : public ComponentT<Moving_Platform_Big, MovingPlatformBase> {
 public:
  LEAP_TYPE(Moving_Platform_Big)

  Ref<Entity> parent;  // the ring's centre
  int index = 0;       // 0 to 3

  static void describe(TypeBuilder<Moving_Platform_Big>& t);

  void Init() override;
  void updatePlatform() override;
  // The ring starts every platform on its first leg.
  void StartRotation();

  int state() const { return direction; }
  bool rotating() const { return sta; }
  // Point k of the octagon (k taken modulo 8), relative to the centre.
  Vec2 vertex(int k) const;
  Vec2 legVelocity(int k) const;  // velocity of the leg from P(k) to P(k+1)

 private:
  Vec2 local() const;

  float y_init = 0;
  float x_init = 0;
  float distance = 6.25f;
  float velocity = 7.0f;  // the ring's speed
  int direction = 0;
  bool sta = false;
  float velX[4] = {};
  float velY[4] = {};
};

}  // namespace leap
