/*
 * Registers the click's player and its play call by name, so that scene data can bind them, and
 * plays the click on request.
 */
#include "audio/sounds_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/scene/world.h"

namespace leap {

LEAP_COMPONENT(SoundsManager)

void SoundsManager::describe(TypeBuilder<SoundsManager>& t) {
  t.field("ButtonClick", &SoundsManager::ButtonClick).op("PlayButtonClick", &SoundsManager::PlayButtonClick);
}

void SoundsManager::PlayButtonClick() {
  if (AudioSource* src = ButtonClick.get()) src->play();
}

}  // namespace leap
