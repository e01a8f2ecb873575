/*
 * Finds or creates the single entity that carries advert state between scenes; of() marks a new
 * one to survive scene loads before adding the component.
 */
#include "ads/ads_run_state.h"

#include "platform/scene/entity.h"
#include "platform/scene/world.h"

namespace leap {

AdsRunState* AdsRunState::find(World& w) {
  Entity* e = w.find(kEntityName);
  return e ? e->getComponent<AdsRunState>() : nullptr;
}

AdsRunState& AdsRunState::of(World& w) {
  if (AdsRunState* s = find(w)) return *s;
  Entity* e = w.create(kEntityName);
  w.dontDestroyOnLoad(e);
  return *e->addComponent<AdsRunState>();
}

LEAP_COMPONENT(AdsRunState)

}  // namespace leap
