/*
 * Turns one accepted head hit into a bonus. TriggerEnter2D tests what the block's sensor passes on
 * and lets Collision run while the block is still active. Collision then retires the block, shows
 * its used look, bumps the picture and calls instBonus.
 */
#include "objects/block_bonus.h"

#include "audio/game_sounds.h"
#include "objects/block_bump.h"
#include "objects/bonus_spawn.h"
#include "objects/object_links.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"

namespace leap {

void Block_Bonus::describe(TypeBuilder<Block_Bonus>& t) {
  using B = Block_Bonus;
  t.field("child", &B::child)
      .field("emptySprite", &B::emptySprite)
      .field("type", &B::type)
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

void Block_Bonus::awake() {
  if (Entity* c = child.get()) {
    render = c->getComponent<SpriteRenderer>();
    anim = c->getComponent<Animator>();
  }
  path = objects::bumpPath(child.get(), entity());
}

void Block_Bonus::TriggerEnter2D(Collider2D& other) {
  // The false selects the looser head test, which also accepts a hero standing still in y.
  if (active && objects::headHitFromBelow(world(), other, false)) Collision();
}

// Doesn't test `active` itself, so a caller must do it first; a second call would give a second
// bonus.
void Block_Bonus::Collision() {
  if (GameSounds* snd = objects::sounds(world())) snd->PlayHitBlockSound();
  active = false;
  // Stopped before the sprite changes, so that the animation doesn't draw its own frames over
  // emptySprite.
  if (Animator* a = anim.get()) a->stop();
  if (SpriteRenderer* r = render.get()) r->setSprite(emptySprite);
  objects::bump(child.get(), path);
  instBonus();
}

void Block_Bonus::instBonus() {
  objects::createBonus(world(), type, entity().position(),
                       {coin.get(), diamond.get(), star.get(), mushroom.get(), flower.get(), baloon.get()});
}

LEAP_COMPONENT(Block_Bonus)

}  // namespace leap
