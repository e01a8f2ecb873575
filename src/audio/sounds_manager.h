// SoundsManager: the menu scene's button click. Menu buttons bind PlayButtonClick in the scene.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace leap {

class AudioSource;

class SoundsManager final : public ComponentT<SoundsManager> {
 public:
  LEAP_TYPE(SoundsManager)

  Ref<AudioSource> ButtonClick;  // the click's player, set in the scene

  static void describe(TypeBuilder<SoundsManager>& t);

  // Plays the click from its beginning (a click still sounding starts over). Without a player: nothing.
  void PlayButtonClick();
};

}  // namespace leap
