// What a bonus block or a bonus-holding breakable block gives, by its BonusType: the coin, diamond or star at
// the block, the power-up (a mushroom for a small player, a flower for a big one) at the block, or the balloon
// high above the block at y 14, told to come down to 6 above it. Any other type gives nothing.
#pragma once

#include "config/enums.h"
#include "platform/base/math.h"

namespace leap {

class Entity;
class World;

namespace objects {

struct BonusTemplates {
  Entity* coin = nullptr;
  Entity* diamond = nullptr;
  Entity* star = nullptr;
  Entity* mushroom = nullptr;
  Entity* flower = nullptr;
  Entity* baloon = nullptr;
};

// Where every balloon starts, whatever the block's height.
inline constexpr float kBaloonStartY = 14;

// Creates the object for `type` (unrotated) and returns it; null when nothing is made (an unknown type or an
// unset template).
Entity* createBonus(World& w, Enums::BonusType type, Vec3 blockPosition, const BonusTemplates& t);

}  // namespace objects
}  // namespace leap
