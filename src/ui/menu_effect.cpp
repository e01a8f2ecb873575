/*
 * Hides the picture, waits a random time through invoke, then shows and animates it.
 */
#include "ui/menu_effect.h"

#include "platform/base/random.h"
#include "platform/render/animator.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_image.h"

namespace leap {

namespace {

// Without a random service the lower bound is used: no delay and speed 0.1.
float randomBetween(World& w, float a, float b) {
  Random* r = w.services().random;
  return r ? r->range(a, b) : a;
}

}  // namespace

// The operation "start" runs StartEffect, not the start() override; the invoke call below depends
// on this name.
void MenuEffect::describe(TypeBuilder<MenuEffect>& t) { t.op("start", &MenuEffect::StartEffect); }

void MenuEffect::start() {
  if (auto* img = getComponent<Image>()) img->setEnabled(false);
  invoke("start", randomBetween(world(), 0, kMaxDelay));
}

void MenuEffect::StartEffect() {
  if (auto* img = getComponent<Image>()) img->setEnabled(true);
  if (auto* anim = getComponent<Animator>()) {
    anim->speed = randomBetween(world(), kMinSpeed, kMaxSpeed);
    anim->play(kState);
  }
}

LEAP_COMPONENT(MenuEffect)

}  // namespace leap
