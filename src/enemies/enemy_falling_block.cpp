/*
 * Waits until the player comes near, drops, and on landing becomes part of the ground. awake sets
 * the waiting picture, update releases the body, and onCollisionEnter2D settles it. started and
 * hasLanded make the release and the landing happen once, and the landing also stops the enemy
 * component beside it.
 */
#include "enemies/enemy_falling_block.h"

#include <cmath>

#include "audio/game_sounds.h"
#include "enemies/enemy_controller_base.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "state/game_manager.h"

namespace leap {

void EnemyFallingBlock::describe(TypeBuilder<EnemyFallingBlock>& t) {
  using B = EnemyFallingBlock;
  t.field("activateOnDistance", &B::activateOnDistance)
      .field("trigger", &B::trigger)
      .field("fallDownSprite", &B::fallDownSprite)
      .field("feltDownSprite", &B::feltDownSprite)
      .state("started", &B::started)
      .state("initY", &B::initY)
      .state("landed", &B::hasLanded);
}

void EnemyFallingBlock::awake() {
  render = getComponentInChildren<SpriteRenderer>(true);
  baseScript = getComponent<EnemyControllerBase>();
  rigid = getComponent<Rigidbody2D>();
  initY = entity().position().y;
  if (const Camera* cam = Camera::findMain(world())) moveTo = 0.75f * cam->orthographicSize;
  if (SpriteRenderer* r = render.get()) {
    // Saved before the swap: the renderer's own picture is the one shown after landing, replacing
    // whatever the field held.
    feltDownSprite = r->sprite;
    if (fallDownSprite) r->setSprite(fallDownSprite);
  }
}

void EnemyFallingBlock::update() {
  if (started || world().timeScale() == 0) return;
  const Entity* p = GameManager::Instance().player.get();
  if (!p || &p->world() != &world()) return;
  // Only the horizontal distance counts, however far above or below the player is.
  if (std::fabs(p->position().x - entity().position().x) > activateOnDistance) return;
  started = true;
  if (Rigidbody2D* rb = rigid.get()) {
    rb->setBodyType(BodyType::Dynamic);
    rb->addImpulse({0, kDropImpulse});
  }
  if (EnemyControllerBase* b = baseScript.get()) b->animationSpeed = 0.1f;
}

void EnemyFallingBlock::onCollisionEnter2D(const Collision2D& c) {
  const Entity* other = c.entity();
  if (hasLanded || !other || other->tag != "Physics") return;
  hasLanded = true;
  if (GameSounds* s = GameManager::Instance().sounds(world())) s->PlayFallingBlockSound();
  if (SpriteRenderer* r = render.get()) r->setSprite(feltDownSprite);
  EnemyControllerBase* b = baseScript.get();
  if (b) b->StopMovement();
  // Comes after StopMovement, which makes the body kinematic, so that Static is the type that
  // remains.
  if (Rigidbody2D* rb = rigid.get()) rb->setBodyType(BodyType::Static);
  if (Entity* t = trigger.get()) world().destroy(t);
  // With this tag the block counts as ground for another falling block.
  entity().tag = "Physics";
  entity().layer = 0;
  // Makes isDead true without going through Die, so no score or death animation follows.
  if (b) b->lifes = 0;
}

LEAP_COMPONENT(EnemyFallingBlock)

}  // namespace leap
