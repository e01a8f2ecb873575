/*
 * Moves the spider between its placed height and three quarters of the view's half height, by
 * tweens that call each other by name. update() starts the chain once and ends it when the lives
 * come down to 1 or 0: the web is hidden, the tweens stop and the body is handed to physics.
 */
#include "enemies/enemy_spider.h"

#include "enemies/enemy_controller_base.h"
#include "enemies/enemy_kind_support.h"
#include "platform/base/random.h"
#include "platform/physics/physics.h"
#include "platform/render/all.h"
#include "platform/scene/tween.h"

namespace leap {

void EnemySpider::describe(TypeBuilder<EnemySpider>& t) {
  t.field("delay", &EnemySpider::delay).field("spiderWeb", &EnemySpider::spiderWeb);
  t.state("time", &EnemySpider::time)
      .state("started", &EnemySpider::started)
      .state("initY", &EnemySpider::initY)
      .state("moveTo", &EnemySpider::moveTo)
      .state("delayInit", &EnemySpider::delayInit)
      .state("disabledWeb", &EnemySpider::disabledWeb);
  t.op("moveUp", &EnemySpider::moveUp).op("moveDown", &EnemySpider::moveDown);
}

void EnemySpider::start() {
  baseScript = getComponent<EnemyControllerBase>();
  render = getComponentInChildren<SpriteRenderer>(true);
  moveTo = 0.75f * enemy_kind::ortho(world());
  initY = entity().position().y;
  Random* rnd = world().services().random;
  // One value of 2 to 3 s serves both directions; without a random service it is 2 s.
  time = (rnd ? rnd->range(1.0f, 2.0f) : 1.0f) + 1.0f;
}

void EnemySpider::update() {
  if (enemy_kind::timeStopped(world())) return;
  EnemyControllerBase* base = baseScript.get();
  if (!base) return;
  // More than one life is needed here, since the block below cuts the spider loose at one.
  if (!started && base->Started() && base->lifes > 1) {
    started = true;
    moveUp();
  }
  if (!disabledWeb && (base->lifes == 1 || base->lifes == 0)) {
    disabledWeb = true;
    if (Entity* web = spiderWeb.get()) web->setActive(false);
    // Stopped before the body turns dynamic, so that a tween does not go on setting the height of
    // a falling spider.
    world().tweens().stopAll(&entity());
    if (Rigidbody2D* rb = base->body()) rb->setKinematic(false);
  }
}

void EnemySpider::moveUp() {
  TweenParams p;
  p.time = time;
  p.delay = delayInit;
  p.onComplete = "moveDown";
  world().tweens().moveY(&entity(), moveTo, std::move(p));
  // From the second call on the wait is delay. moveDown() sets none, so the pause falls at the
  // initY end.
  delayInit = delay;
}

void EnemySpider::moveDown() {
  TweenParams p;
  p.time = time;
  p.onComplete = "moveUp";
  world().tweens().moveY(&entity(), initY, std::move(p));
}

LEAP_COMPONENT(EnemySpider)

}  // namespace leap
