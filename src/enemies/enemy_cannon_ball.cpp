/*
 * Sends a spinning ball to the left and destroys it once its sprite is no longer visible. awake()
 * gives the speed and plays the launch sound, start() gives the speed again if it did not hold,
 * and update() handles the spin and the removal.
 */
#include "enemies/enemy_cannon_ball.h"

#include "audio/game_sounds.h"
#include "enemies/hazard_on_screen.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "state/game_manager.h"

namespace leap {

void EnemyCannonBall::describe(TypeBuilder<EnemyCannonBall>& t) {
  t.field("audioClip", &EnemyCannonBall::audioClip)
      .state("started", &EnemyCannonBall::started)
      .op("Disable", &EnemyCannonBall::Disable);
}

void EnemyCannonBall::awake() {
  if (hazardOnScreen(entity()))
    if (GameSounds* s = GameManager::Instance().sounds(world())) s->PlayClip(audioClip);
  if (Rigidbody2D* rb = getComponent<Rigidbody2D>()) rb->setVelocity({-kSpeed, 0});
}

// A body made inside a copy may only be live from its first frame: the speed is given again then.
void EnemyCannonBall::start() {
  if (Rigidbody2D* rb = getComponent<Rigidbody2D>())
    if (rb->velocity().x == 0) rb->setVelocity({-kSpeed, 0});
}

void EnemyCannonBall::update() {
  if (world().timeScale() == 0) return;
  // The first update only sets the flag, so a ball is not removed for being invisible before its
  // second one.
  if (!started) {
    started = true;
    return;
  }
  const Vec3 e = entity().localRotation().eulerAngles();
  entity().setLocalRotation(Quat::euler(e.x, e.y, e.z + kSpin));
  const SpriteRenderer* r = getComponentInChildren<SpriteRenderer>(true);
  // A ball without a sprite counts as invisible and goes as well.
  if (!r || !r->isVisible()) Disable();
}

void EnemyCannonBall::Disable() { world().destroy(&entity()); }

LEAP_COMPONENT(EnemyCannonBall)

}  // namespace leap
