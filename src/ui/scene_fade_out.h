// SceneFadeOut: the full-screen layer every scene opens behind. It is made visible at creation and loses
// FadeOutSpeed of opacity every frame (frames, not seconds: from opaque it is clear after 34 frames), then
// switches its image off. The scene gives it a canvas above everything else and no pointer hits.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace leap {

class Image;

class SceneFadeOut final : public ComponentT<SceneFadeOut> {
 public:
  LEAP_TYPE(SceneFadeOut)

  static constexpr float kFadeOutSpeed = 0.03f;

  float FadeOutSpeed = kFadeOutSpeed;  // set to 0.03 at creation, whatever the scene holds
  Ref<Image> FadeLayer;                // the image on the same entity

  static void describe(TypeBuilder<SceneFadeOut>& t);

  void awake() override;
  void update() override;
};

}  // namespace leap
