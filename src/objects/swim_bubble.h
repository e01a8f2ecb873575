// SwimBubble: a bubble that rises to the water's surface and bursts there. At creation it tweens its height
// to y 15 at 10 units a second (linear); the tween's completion calls "Destroy", which removes it. A bubble
// made at or above the surface reaches it at once.
#pragma once

#include "platform/scene/component.h"

namespace leap {

class SwimBubble final : public ComponentT<SwimBubble> {
 public:
  LEAP_TYPE(SwimBubble)

  static constexpr float kSurfaceY = 15;
  static constexpr float kSecondsPerUnit = 0.1f;

  static void describe(TypeBuilder<SwimBubble>& t);

  void awake() override;
  // Tween completion: destroys the bubble.
  void Destroy();
};

}  // namespace leap
