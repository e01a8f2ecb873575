// The bump of a block hit from below, shared by the bonus and breakable blocks: its picture goes up 0.3 and
// back along a two-point path in 0.3 s, linear. The path is taken from the picture's own resting place (the
// picture sits at the centre of the block's tile, half a unit right of and below the block's anchor).
#pragma once

#include <vector>

#include "platform/base/math.h"

namespace leap {

class Entity;

namespace objects {

inline constexpr float kBumpHeight = 0.3f;
inline constexpr float kBumpSeconds = 0.3f;

// Raised point first, then the resting point; the block's own position when it has no picture.
std::vector<Vec3> bumpPath(const Entity* picture, const Entity& block);
// Tweens the picture along `path`; nothing without a picture.
void bump(Entity* picture, const std::vector<Vec3>& path);

}  // namespace objects
}  // namespace leap
