// DestroyBlockTile: one flying piece of a smashed breakable block. begin shows the piece's picture and throws
// it with a velocity and a spin (degrees per second); it falls through everything and removes itself below
// y -14.
#pragma once

#include "platform/assets/asset_types.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace leap {

class DestroyBlockTile final : public ComponentT<DestroyBlockTile> {
 public:
  LEAP_TYPE(DestroyBlockTile)

  static constexpr float kFallenY = -14;

  static void describe(TypeBuilder<DestroyBlockTile>& t);

  void begin(Vec2 vel, float angVel, const Sprite* spr);
  void update() override;
};

}  // namespace leap
