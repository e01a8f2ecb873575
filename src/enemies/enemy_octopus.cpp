/*
 * Runs the sink and burst cycle from update(): the first pass after the common start only frees
 * the body, and later ones brake the fall, measure the depth sunk from posFall and call jump()
 * when the conditions hold. The picture doubles as state: spr2 still showing during downward
 * motion marks the first falling frame after a burst.
 */
#include "enemies/enemy_octopus.h"

#include <algorithm>
#include <cmath>

#include "enemies/enemy_controller_base.h"
#include "enemies/enemy_kind_support.h"
#include "platform/physics/physics.h"
#include "platform/render/all.h"

namespace leap {

void EnemyOctopus::describe(TypeBuilder<EnemyOctopus>& t) {
  t.field("spr1", &EnemyOctopus::spr1).field("spr2", &EnemyOctopus::spr2);
  t.state("started", &EnemyOctopus::started).state("canJump", &EnemyOctopus::canJump).state("posFall", &EnemyOctopus::posFall);
}

void EnemyOctopus::start() {
  baseScript = getComponent<EnemyControllerBase>();
  rigid = getComponent<Rigidbody2D>();
  render = getComponentInChildren<SpriteRenderer>(true);
}

const Sprite* EnemyOctopus::getCurrentTileIndex() const {
  const SpriteRenderer* r = render.get();
  return r ? r->sprite : nullptr;
}

void EnemyOctopus::setCurrentTileIndex(int index) {
  if (SpriteRenderer* r = render.get()) r->sprite = index == 0 ? spr1 : spr2;
}

bool EnemyOctopus::isFlippedHorizontal() const {
  // This reads a quaternion component, not degrees: half a turn about the vertical axis has y =
  // sin(90°) = 1.
  const Entity* p = player.get();
  return p && p->rotation().y == 1.0f;
}

void EnemyOctopus::update() {
  if (enemy_kind::timeStopped(world())) return;
  const EnemyControllerBase* base = baseScript.get();
  Rigidbody2D* rb = rigid.get();
  if (!base || !rb || base->lifes < 1 || !base->Started()) return;
  if (!player.get()) player = enemy_kind::player(world());
  if (!started) {
    started = true;
    rb->setKinematic(false);
    return;
  }
  const float y = getY();
  const Vec2 v = rb->velocity();
  if (v.y < 0) {
    if (getCurrentTileIndex() == spr2) {
      posFall = y;
      setCurrentTileIndex(0);
    }
    // A fall of -2 becomes -1.8 in one frame, and the sideways drift left from the burst is cut to
    // almost nothing.
    rb->setVelocity({isFlippedHorizontal() ? 0.000001f : -0.000001f, kDrag * v.y});
    // A fall that began at height 3 allows the next burst below 1.4375.
    if (posFall - y > kSinkBeforeJump) canJump = true;
  }
  const Entity* p = player.get();
  if (!p) return;
  const PlayerController* pc = enemy_kind::playerController(world());
  if (pc && pc->exitedBonus) return;
  const float top = 0.75f * enemy_kind::ortho(world());
  // With a half height of 5.5, top is 4.125; below -4.125 it bursts whatever canJump and the
  // player's height say.
  if ((y < p->position().y && y < top && canJump) || y < -top) jump(p->position().x);
}

void EnemyOctopus::jump(float playerX) {
  const float x = entity().position().x;
  const float dx = std::min(std::fabs(playerX - x), kSideReach);
  // A player 3.90625 units away gives 5.5 sideways, and one at kSideReach or beyond gives the full
  // 11.
  float vx = dx * kMaxSideSpeed / kSideReach;
  if (playerX <= x) vx = -vx;
  if (Rigidbody2D* rb = rigid.get()) rb->setVelocity({vx, kJumpSpeed});
  setCurrentTileIndex(1);
  canJump = false;
}

LEAP_COMPONENT(EnemyOctopus)

}  // namespace leap
