/*
 * Keeps a bonus block out of sight until a rising head finds it, then turns it into a used, solid
 * one. TriggerEnter2D filters the hits its sensor forwards, and Collision does the whole change in
 * one call: picture, edges, detectors, flag, bonus. The `active` flag is what limits this to one
 * time, and it is tested in TriggerEnter2D, not in Collision.
 */
#include "objects/block_bonus_hidden.h"

#include "audio/game_sounds.h"
#include "objects/block_bump.h"
#include "objects/bonus_spawn.h"
#include "objects/object_links.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"

namespace leap {

void Block_Bonus_Hidden::describe(TypeBuilder<Block_Bonus_Hidden>& t) {
  using B = Block_Bonus_Hidden;
  t.field("child", &B::child)
      .field("edges", &B::edges)
      .field("nearDetectors", &B::nearDetectors)
      .field("type", &B::type)
      .field("emptySprite", &B::emptySprite)
      .field("coin", &B::coin)
      .field("diamond", &B::diamond)
      .field("star", &B::star)
      .field("mushroom", &B::mushroom)
      .field("flower", &B::flower)
      .field("baloon", &B::baloon)
      .state("active", &B::active)
      .op("Collision", &B::Collision)
      .op("instBonus", &B::instBonus);
}

void Block_Bonus_Hidden::awake() {
  if (Entity* c = child.get()) {
    render = c->getComponent<SpriteRenderer>();
    anim = c->getComponent<Animator>();
  }
  path = objects::bumpPath(child.get(), entity());
}

void Block_Bonus_Hidden::TriggerEnter2D(Collider2D& other) {
  // The true demands a rising head; without it a hero at rest in y inside the sensor could set the
  // block off.
  if (active && objects::headHitFromBelow(world(), other, true)) Collision();
}

void Block_Bonus_Hidden::Collision() {
  SpriteRenderer* r = render.get();
  // Also false when the picture has no renderer; then it is neither bumped nor revealed, but the
  // edges still switch on and the bonus is still given.
  const bool wasShown = r && r->enabled();
  if (Animator* a = anim.get()) a->stop();
  if (r) {
    r->setSprite(emptySprite);
    // A block found unseen appears in place; one already showing bumps like a visible block.
    if (wasShown)
      objects::bump(child.get(), path);
    else
      r->setEnabled(true);
  }
  if (GameSounds* snd = objects::sounds(world())) snd->PlayHitBlockSound();
  if (Entity* e = edges.get()) e->setActive(true);
  // The detectors start working only now, so the turn markers they control are not updated while
  // the block is hidden.
  if (Entity* d = nearDetectors.get()) d->setActive(true);
  active = false;
  instBonus();
}

void Block_Bonus_Hidden::instBonus() {
  objects::createBonus(world(), type, entity().position(),
                       {coin.get(), diamond.get(), star.get(), mushroom.get(), flower.get(), baloon.get()});
}

LEAP_COMPONENT(Block_Bonus_Hidden)

}  // namespace leap
