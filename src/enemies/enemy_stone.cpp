#include "enemies/enemy_stone.h"

#include "audio/game_sounds.h"
#include "enemies/hazard_on_screen.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "state/game_manager.h"

namespace leap {

void EnemyStone::describe(TypeBuilder<EnemyStone>&) {}

void EnemyStone::awake() {
  if (hazardOnScreen(entity()))
    if (GameSounds* s = GameManager::Instance().sounds(world())) s->PlayEnemyStoneSound();
  if (Rigidbody2D* rb = getComponent<Rigidbody2D>()) rb->setVelocity({0, -kSpeed});
}

void EnemyStone::start() {
  if (Rigidbody2D* rb = getComponent<Rigidbody2D>())
    if (rb->velocity().y == 0) rb->setVelocity({0, -kSpeed});
}

void EnemyStone::fixedUpdate() {
  if (entity().position().y <= kFallOutY) world().destroy(&entity());
}

void EnemyStone::onTriggerEnter2D(Collider2D& other) {
  // Moving bodies are the hero and the creatures: the hero's own contact rules decide what a stone does to him.
  if (other.isTrigger) return;
  const Rigidbody2D* body = other.attachedRigidbody();
  if (body && body->bodyType == BodyType::Dynamic) return;
  world().destroy(&entity());
}

LEAP_COMPONENT(EnemyStone)

}  // namespace leap
