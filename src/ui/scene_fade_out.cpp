#include "ui/scene_fade_out.h"

#include "platform/scene/entity.h"
#include "platform/ui/ui_image.h"

namespace leap {

void SceneFadeOut::describe(TypeBuilder<SceneFadeOut>& t) {
  t.field("FadeOutSpeed", &SceneFadeOut::FadeOutSpeed).state("FadeLayer", &SceneFadeOut::FadeLayer);
}

void SceneFadeOut::awake() {
  FadeOutSpeed = kFadeOutSpeed;
  FadeLayer = getComponent<Image>();
  entity().setLocalScale({1, 1, 1});
}

void SceneFadeOut::update() {
  Image* layer = FadeLayer.get();
  if (!layer) return;
  if (layer->color.a > 0) {
    // Per frame on purpose: a scene that opens with time stopped still fades in.
    layer->color.a -= FadeOutSpeed;
    if (layer->color.a < 0) layer->color.a = 0;
  } else {
    layer->setEnabled(false);
  }
}

LEAP_COMPONENT(SceneFadeOut)

}  // namespace leap
