/*
 * Moves a platform by body velocity and turns it by watching its height, not by timing.
 * `direction` is the index of the turn awaited next: updatePlatform fires it when y enters that
 * turn's band, reverses the sideways speed, and steps on, wrapping after the eighth.
 */
#include "objects/moving_platform_zig_zag.h"

#include "platform/scene/world.h"

namespace leap {

void MovingPlatformZigZag::describe(TypeBuilder<MovingPlatformZigZag>& t) {
  using P = MovingPlatformZigZag;
  describeBase(t);
  t.state("distance", &P::distance).state("initX", &P::initX).state("initY", &P::initY).state("direction", &P::direction);
}

void MovingPlatformZigZag::Init() {
  Vec3 p = entity().position();
  // Starts half a leg to the left, so the path is centred on the placed spot: placed at x 10 with
  // distance 4, it runs between 8 and 12.
  entity().setPosition({p.x - distance / 2, p.y, 0});
  initY = entity().position().y;
  initX = entity().position().x;
}

void MovingPlatformZigZag::StartMovement() { setBodyVelocity({kSpeed, kSpeed}); }

void MovingPlatformZigZag::updatePos(bool left) {
  Vec3 p = entity().position();
  entity().setPosition({left ? initX : initX + distance, p.y, p.z});
}

void MovingPlatformZigZag::updatePlatform() {
  if (!Started()) return;
  const float y = entity().position().y, d = distance, b = initY;
  auto between = [&](float lo, float hi) { return lo < y && y < hi; };
  auto reverseX = [&] {
    const Vec2 v = bodyVelocity();
    setBodyVelocity({-v.x, v.y});
  };
  // Legs of height d: up through b + d .. b + 4d, the top turn, then down to b and below it the bottom turn.
  struct Turn {
    // Heights above initY, counted in legs; both ends are excluded.
    float lo, hi;
    bool left;  // which end x snaps to
  };
  // With initY 0 and distance 4, turn 0 fires between 4 and 8 and turn 3 between 16 and 20; on the
  // way down turn 4 fires between 8 and 12. Each band is a whole leg deep, so a step that
  // overshoots the corner is still caught.
  static constexpr Turn kTurns[8] = {{1, 2, false}, {2, 3, true}, {3, 4, false}, {4, 5, true},
                                     {2, 3, false}, {1, 2, true}, {0, 1, false}, {-1, 0, true}};
  const Turn& t = kTurns[direction];
  if (!between(b + t.lo * d, b + t.hi * d)) return;
  reverseX();
  if (direction == 3) {
    ChangeVerticalVelocity();
    goUp = false;
  } else if (direction == 7) {
    const Vec2 v = bodyVelocity();
    setBodyVelocity({v.x, -v.y});
    goUp = true;
  }
  updatePos(t.left);
  direction = (direction + 1) % 8;
}

LEAP_COMPONENT(MovingPlatformZigZag)

}  // namespace leap
