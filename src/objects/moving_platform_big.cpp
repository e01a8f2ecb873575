/*
 * Drives one platform around an octagon, leg by leg. Init prepares the starting velocities,
 * StartRotation applies the one for `index` and sets `sta`, and from then on updatePlatform checks
 * each physics step whether the next corner is reached. StartMovement is not overridden, so the
 * camera's approach does not set this platform moving; StartRotation must come after Init, or the
 * velocities are still zero.
 */
#include "objects/moving_platform_big.h"

#include "platform/physics/physics.h"
#include "platform/scene/world.h"

namespace leap {

void Moving_Platform_Big::describe(TypeBuilder<Moving_Platform_Big>& t) {
  using P = Moving_Platform_Big;
  describeBase(t);
  t.field("parent", &P::parent)
      .field("index", &P::index)
      .state("distance", &P::distance)
      .state("velocity", &P::velocity)
      .state("direction", &P::direction)
      .state("sta", &P::sta)
      .op("StartRotation", &P::StartRotation);
}

void Moving_Platform_Big::Init() {
  const float v = velocity;
  direction = 2 * index;
  // These repeat legVelocity for the even legs 0, 2, 4 and 6, where the four platforms begin; a
  // change to one table needs the same change in the other.
  const float vx[4] = {v / 3, 2 * v / 3, -v / 3, -2 * v / 3};
  const float vy[4] = {2 * v / 3, -v / 3, -2 * v / 3, v / 3};
  for (int i = 0; i < 4; ++i) {
    velX[i] = vx[i];
    velY[i] = vy[i];
  }
}

void Moving_Platform_Big::StartRotation() {
  // Guards the array reads below; a platform with another index stays idle because `sta` remains
  // false.
  if (index < 0 || index > 3) return;
  setBodyVelocity({velX[index], velY[index]});
  sta = true;
}

Vec2 Moving_Platform_Big::vertex(int k) const {
  const float d = distance, t = 2 * distance / 3;
  static constexpr float kX[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
  static constexpr float kY[8] = {0, 1, 1, 1, 0, -1, -1, -1};
  // Brings negative numbers into range too: -1 becomes 7, and 8 becomes 0.
  k = ((k % 8) + 8) % 8;
  // The diagonal points sit at two thirds of D on both axes, the others at D on one.
  const float s = (k % 2 == 1) ? t : d;
  return {x_init + kX[k] * s, y_init + kY[k] * s};
}

// Each leg's velocity is its displacement times V/D, so all legs take D/V seconds, about 0.89 s
// for 6.25 and 7. Leg 0 covers (D/3, 2D/3) at (V/3, 2V/3). Equal times keep the ring evenly
// spaced.
Vec2 Moving_Platform_Big::legVelocity(int k) const {
  const float v = velocity;
  static constexpr float kX[8] = {1, 2, 2, 1, -1, -2, -2, -1};
  static constexpr float kY[8] = {2, 1, -1, -2, -2, -1, 1, 2};
  k = ((k % 8) + 8) % 8;
  return {kX[k] * v / 3, kY[k] * v / 3};
}

Vec2 Moving_Platform_Big::local() const {
  const Vec3 p = entity().position();
  const Entity* c = parent.get();
  const Vec3 o = c ? c->position() : Vec3{0, 0, 0};
  return {p.x - o.x, p.y - o.y};
}

void Moving_Platform_Big::updatePlatform() {
  if (!sta) return;
  const Vec2 at = local(), to = vertex(direction + 1), v = legVelocity(direction);
  const bool pastX = v.x > 0 ? at.x >= to.x : at.x <= to.x;
  const bool pastY = v.y > 0 ? at.y >= to.y : at.y <= to.y;
  // Both axes must have arrived. No leg has a zero component, so the sign of the velocity always
  // tells which side counts as past.
  if (!pastX || !pastY) return;
  const Entity* c = parent.get();
  const Vec3 o = c ? c->position() : Vec3{0, 0, 0};
  // Drops the overshoot of the last step, which would otherwise add up from corner to corner.
  if (Rigidbody2D* rb = rigid.get()) rb->setPosition({o.x + to.x, o.y + to.y});
  direction = (direction + 1) % 8;
  const Vec2 next = legVelocity(direction);
  setBodyVelocity(next);
  // The turns into legs 6 and 0 leave a standing player's speed alone.
  if (direction != 6 && direction != 0) setPlayerVelocity(next);
}

LEAP_COMPONENT(Moving_Platform_Big)

}  // namespace leap
