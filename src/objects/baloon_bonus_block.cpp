/*
 * Drives the balloon's descent: start plays the sound and hands the entity to a linear tween,
 * whose completion calls activateBaloon to switch on the collider that awake looked up.
 */
#include "objects/baloon_bonus_block.h"

#include "audio/game_sounds.h"
#include "objects/object_links.h"
#include "platform/physics/physics.h"
#include "platform/scene/tween.h"
#include "platform/scene/world.h"

namespace leap {

void Baloon_Bonus_Block::describe(TypeBuilder<Baloon_Bonus_Block>& t) {
  t.state("collider", &Baloon_Bonus_Block::collider)
      .op("start", static_cast<void (Baloon_Bonus_Block::*)(float)>(&Baloon_Bonus_Block::start))
      .op("activateBaloon", &Baloon_Bonus_Block::activateBaloon);
}

void Baloon_Bonus_Block::awake() { collider = getComponent<BoxCollider2D>(); }

void Baloon_Bonus_Block::start(float y) {
  if (GameSounds* snd = objects::sounds(world())) snd->PlayBaloonSound();
  TweenParams p;
  p.time = kDescentSeconds;
  p.ease = Ease::Linear;
  // The completion is given by name, so this string has to match the op registered in describe.
  p.onComplete = "activateBaloon";
  // The target is absolute: for a block at y 3 the balloon stops at y 9.
  world().tweens().moveY(&entity(), y + kAboveBlock, p);
}

void Baloon_Bonus_Block::activateBaloon() {
  if (BoxCollider2D* c = collider.get()) c->setEnabled(true);
}

LEAP_COMPONENT(Baloon_Bonus_Block)

}  // namespace leap
