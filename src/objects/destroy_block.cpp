/*
 * Handles a block struck from below: TriggerEnter2D filters the contacts and hands head hits to
 * Collision, which bumps the picture and, depending on the block and the player's power, also pays
 * a bonus or smashes the block. The picture is the renderer of the child entity, found in awake,
 * while the block's own entity is the one destroyed. `active` ends the reaction to triggers once
 * the block is used or smashed, and `canCoin` keeps a coin block paying until its timer runs out.
 */
#include "objects/destroy_block.h"

#include "audio/game_sounds.h"
#include "objects/block_bump.h"
#include "objects/bonus_spawn.h"
#include "objects/destroy_block_tile.h"
#include "objects/object_links.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"

namespace leap {
namespace {

struct Piece {
  Vec2 at;  // from the block's centre
  Vec2 velocity;
  float spin;  // degrees per second
};
// The upper pair is thrown at 17 and the lower at 14, so the pieces draw apart in height while
// each drifts outwards on its own side.
constexpr Piece kPieces[4] = {
    {{-0.5f, 0.5f}, {-2, 17}, 70},
    {{0.5f, 0.5f}, {2, 17}, -70},
    {{-0.5f, -0.5f}, {-2, 14}, 70},
    {{0.5f, -0.5f}, {2, 14}, -70},
};

}  // namespace

void DestroyBlock::describe(TypeBuilder<DestroyBlock>& t) {
  using D = DestroyBlock;
  t.field("normalSprites", &D::normalSprites)
      .field("bonusSprites", &D::bonusSprites)
      .field("destroyedSprites", &D::destroyedSprites)
      .field("spriteType", &D::spriteType)
      .field("destroyTile", &D::destroyTile)
      .field("child", &D::child)
      .field("hasBonus", &D::hasBonus)
      .field("type", &D::type)
      .field("coin", &D::coin)
      .field("diamond", &D::diamond)
      .field("star", &D::star)
      .field("mushroom", &D::mushroom)
      .field("flower", &D::flower)
      .field("baloon", &D::baloon)
      .state("active", &D::active)
      .state("canCoin", &D::canCoin)
      .op("Collision", &D::Collision)
      .op("instBonus", &D::instBonus);
}

// A spriteType outside the array gives null: with three sprites, both -1 and 3 do. awake and start
// then leave the picture's present sprite alone.
const Sprite* DestroyBlock::look(const std::vector<const Sprite*>& sprites) const {
  if (spriteType < 0 || spriteType >= static_cast<int>(sprites.size())) return nullptr;
  return sprites[static_cast<size_t>(spriteType)];
}

void DestroyBlock::awake() {
  emptySprite = look(bonusSprites);
  if (Entity* c = child.get()) {
    render = c->getComponent<SpriteRenderer>();
    anim = c->getComponent<Animator>();
  }
  if (SpriteRenderer* r = render.get())
    if (const Sprite* s = look(normalSprites)) r->setSprite(s);
  path = objects::bumpPath(child.get(), entity());
}

void DestroyBlock::start() {
  // The used look has to be taken again along with the intact one, or it would still belong to the
  // spriteType seen in awake. The check of `active` below keeps the used look on a block spent
  // before its first frame.
  emptySprite = look(bonusSprites);
  if (SpriteRenderer* r = render.get())
    if (const Sprite* s = look(normalSprites); s && active) r->setSprite(s);
}

void DestroyBlock::TriggerEnter2D(Collider2D& other) {
  if (active && objects::headHitFromBelow(world(), other, false)) Collision();
}

void DestroyBlock::Collision() {
  if (SpriteRenderer* r = render.get()) r->sortingOrder = 0;
  PlayerController* pc = objects::player(world());
  // With no player found the hit counts as a small player's, so the block is bumped and not
  // smashed.
  const bool small = !pc || pc->GetLifesCount() <= 1;
  if (hasBonus) {
    if (GameSounds* snd = objects::sounds(world())) snd->PlayHitBlockSound();
    objects::bump(child.get(), path);
    instBonus();
  } else if (small) {
    if (GameSounds* snd = objects::sounds(world())) snd->PlayHitBlockSound();
    objects::bump(child.get(), path);
  } else {
    if (GameSounds* snd = objects::sounds(world())) snd->PlayBlockDestroySound();
    objects::bump(child.get(), path);
    breakApart();
    startRoutine(DestroyWithDelay());
    // Keeps TriggerEnter2D from starting a second smash in the 0.2 s before the entity goes.
    active = false;
  }
}

void DestroyBlock::breakApart() {
  Entity* tpl = destroyTile.get();
  if (!tpl) return;
  const Vec3 c = child ? child->position() : entity().position();
  const Sprite* piece = look(destroyedSprites);
  for (const Piece& p : kPieces) {
    Entity* e = world().instantiate(*tpl, {c.x + p.at.x, c.y + p.at.y, 0}, Quat::identity());
    if (auto* tile = e->getComponent<DestroyBlockTile>()) tile->begin(p.velocity, p.spin, piece);
  }
}

Routine DestroyBlock::DestroyWithDelay() {
  if (SpriteRenderer* r = render.get()) r->setEnabled(false);
  co_await WaitSeconds(kRemoveDelay);
  world().destroy(&entity());
}

Routine DestroyBlock::disableCoin() {
  co_await WaitSeconds(kCoinWindowSeconds);
  canCoin = false;
}

// A bonus other than a coin uses the block up on this hit. A coin hit pays first and looks at
// canCoin afterwards: hits at 0, 1 and 2 s pay and leave the block active, and one at 4 s pays and
// ends it.
void DestroyBlock::instBonus() {
  const objects::BonusTemplates t{coin.get(), diamond.get(), star.get(), mushroom.get(), flower.get(), baloon.get()};
  const Vec3 at = entity().position();
  if (type != Enums::Coin) {
    if (SpriteRenderer* r = render.get()) r->setSprite(emptySprite);
    active = false;
    objects::createBonus(world(), type, at, t);
    return;
  }
  startedTimer = true;
  // Each coin hit starts a timer, but the one from the first hit closes the window; later ones
  // only set canCoin to false again.
  startRoutine(disableCoin());
  objects::createBonus(world(), Enums::Coin, at, t);
  if (canCoin) return;  // paying on: it can be hit again
  // The window has closed: this was the last coin.
  if (SpriteRenderer* r = render.get()) r->setSprite(emptySprite);
  active = false;
}

LEAP_COMPONENT(DestroyBlock)

}  // namespace leap
