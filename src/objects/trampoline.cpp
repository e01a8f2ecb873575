/*
 * Feet contacts set collides, and a landing at rest starts the bounce routine. The routine keeps
 * started true while it steps the sprites and calls moveColliders, then reads collides once to
 * decide on the launch. start must have run first, since it caches the collider, the renderer and
 * the offset that is restored at the end.
 */
#include "objects/trampoline.h"

#include "audio/game_sounds.h"
#include "objects/object_links.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "state/game_manager.h"

namespace leap {

void Trampoline::describe(TypeBuilder<Trampoline>& t) {
  using T = Trampoline;
  t.field("sprites", &T::sprites)
      .state("time", &T::time)
      .state("started", &T::started)
      .state("initOffset", &T::initOffset)
      .state("collides", &T::collides)
      .op("moveColliders", &T::moveColliders);
}

void Trampoline::start() {
  coll = getComponent<BoxCollider2D>();
  render = getComponentInChildren<SpriteRenderer>();
  if (BoxCollider2D* c = coll.get()) initOffset = c->offset;
}

void Trampoline::onTriggerEnter2D(Collider2D& other) {
  if (other.entity().tag != "PlayerFeet") return;
  PlayerController* pc = objects::player(world());
  if (!started && pc && !pc->isDead) startRoutine(bounce());
  // Set even during a running bounce, so a player who steps off and lands again before the end is
  // still launched.
  collides = true;
}

void Trampoline::onTriggerExit2D(Collider2D& other) {
  if (other.entity().tag == "PlayerFeet") collides = false;
}

// The step-wise routine "start" (that name is taken by the first-frame hook here).
Routine Trampoline::bounce() {
  if (GameSounds* snd = objects::sounds(world())) snd->PlayTrampoline1Sound();
  started = true;
  size_t i = 1;
  co_await WaitSeconds(time);
  // Sprite 0 is skipped as the resting frame. Four sprites give three sinks, 0.9 in all, and four
  // waits of 0.1 s, so the launch comes after about 0.4 s.
  while (i < sprites.size()) {
    if (SpriteRenderer* r = render.get()) r->setSprite(sprites[i]);
    moveColliders();
    ++i;
    co_await WaitSeconds(time);
  }
  if (SpriteRenderer* r = render.get())
    if (!sprites.empty()) r->setSprite(sprites[0]);
  started = false;
  if (collides)
    if (Rigidbody2D* rb = objects::playerBody(world())) {
      rb->setVelocity({0, kLaunchSpeed});
      if (GameSounds* snd = objects::sounds(world())) snd->PlayTrampoline2Sound();
    }
  if (BoxCollider2D* c = coll.get()) c->offset = initOffset;
}

void Trampoline::moveColliders() {
  if (!started) return;
  if (BoxCollider2D* c = coll.get()) c->offset.y -= kSink;
  if (!collides) return;
  Entity* p = GameManager::Instance().player.get();
  // The game manager's player may belong to another world; only one in this trampoline's world is
  // carried.
  if (p && &p->world() == &world()) {
    const Vec3 at = p->position();
    p->setPosition({at.x, at.y - kSink, 0});
  }
}

LEAP_COMPONENT(Trampoline)

}  // namespace leap
