/*
 * Carries a boss along a fixed curve and back with path tweens that hand over to each other.
 * start() builds both paths, update() launches the first swoop once, and from then on moveRight()
 * and moveLeft() take turns as each other's completion. Every swoop goes through swoop(), which
 * sets the same timing and sound for both directions.
 */
#include "enemies/enemy_boss6.h"

#include <vector>

#include "audio/game_sounds.h"
#include "enemies/enemy_controller_base.h"
#include "platform/scene/tween.h"
#include "platform/scene/world.h"
#include "state/game_manager.h"

namespace leap {

namespace {

// The swoop's shape, offsets from the starting point (x to the left, y down), in world units.
constexpr std::array<Vec2, 9> kSwoop{{{0, 0},
                                      {-1.5625f, -3.125f},
                                      {-3.125f, -6.25f},
                                      {-6.25f, -9.375f},
                                      {-10.9375f, -10.9375f},
                                      {-15.625f, -9.375f},
                                      {-18.75f, -6.25f},
                                      {-20.3125f, -3.125f},
                                      {-21.875f, 0}}};

}  // namespace

void EnemyBoss6::describe(TypeBuilder<EnemyBoss6>& t) {
  using B = EnemyBoss6;
  t.field("clip", &B::clip);
  t.state("started", &B::started);
  // The tweens call these by name, so the names must match the strings given to swoop() and
  // onStart.
  t.op("moveLeft", &B::moveLeft).op("moveRight", &B::moveRight).op("PlaySound", &B::PlaySound);
}

void EnemyBoss6::start() {
  baseScript = getComponent<EnemyControllerBase>();
  if (!baseScript.get()) world().error("EnemyBoss6 on \"" + entity().name + "\": no EnemyControllerBase beside it");
  makePaths();
}

void EnemyBoss6::makePaths() {
  const Vec3 p = entity().position();
  for (size_t i = 0; i < kSwoop.size(); ++i) {
    path1[i] = Vec3{p.x + kSwoop[i].x, p.y + kSwoop[i].y, 0};
    // The return path holds the same points in reverse, so each swoop begins where the last one
    // ended. A boss put at (30, 5) goes down through (19.0625, -5.9375) to (8.125, 5), and path2
    // leads from there back to (30, 5).
    path2[kSwoop.size() - 1 - i] = path1[i];
  }
}

void EnemyBoss6::update() {
  if (world().timeScale() == 0) return;
  EnemyControllerBase* base = baseScript.get();
  if (!base) return;
  if (!started && base->Started()) {
    started = true;
    // Twice: the facing stays, the velocity is refreshed.
    base->Flip();
    base->Flip();
    swoop(path1, "moveRight");
  }
  // Stops every tween on the boss, not just the swoop, and does so again on each frame after
  // death.
  if (started && base->lifes <= 0) world().tweens().stopAll(&entity());
}

void EnemyBoss6::swoop(const std::array<Vec3, 9>& path, const char* then) {
  TweenParams p;
  p.time = kSwoopSeconds;
  p.delay = kWaitSeconds;
  p.ease = Ease::Linear;
  p.onStart = "PlaySound";
  p.onComplete = then;
  world().tweens().movePath(&entity(), std::vector<Vec3>(path.begin(), path.end()), std::move(p));
}

void EnemyBoss6::moveRight() {
  // The turn comes as soon as the previous swoop ends, so the boss already faces its new way
  // during the wait.
  if (EnemyControllerBase* base = baseScript.get()) base->Flip();
  swoop(path2, "moveLeft");
}

void EnemyBoss6::moveLeft() {
  if (EnemyControllerBase* base = baseScript.get()) base->Flip();
  swoop(path1, "moveRight");
}

void EnemyBoss6::PlaySound() {
  if (!clip) return;
  if (GameSounds* s = GameManager::Instance().sounds(world())) s->PlayClip(clip);
}

LEAP_COMPONENT(EnemyBoss6)

}  // namespace leap
