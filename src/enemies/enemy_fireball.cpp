#include "enemies/enemy_fireball.h"

#include "enemies/enemy_controller_base.h"
#include "platform/base/random.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/tween.h"
#include "platform/scene/world.h"

namespace leap {

void EnemyFireball::describe(TypeBuilder<EnemyFireball>& t) {
  using F = EnemyFireball;
  t.field("delay", &F::delay)
      .state("started", &F::started)
      .state("initY", &F::initY)
      .state("moveTo", &F::moveTo)
      .state("delayInit", &F::delayInit)
      .op("moveUp", &F::moveUp)
      .op("moveDown", &F::moveDown);
}

void EnemyFireball::awake() {
  baseScript = getComponent<EnemyControllerBase>();
  render = getComponentInChildren<SpriteRenderer>(true);
  // The game's camera looks at a point below the map's top edge, so both heights go from its centre.
  float ortho = 5.5f, centre = 0;
  if (const Camera* cam = Camera::findMain(world())) {
    ortho = cam->orthographicSize;
    centre = cam->entity().position().y;
  }
  moveTo = centre + kUpTo * ortho;
  initY = centre - kBelow * ortho;
  const Vec3 p = entity().position();
  entity().setPosition({p.x, initY, p.z});
  Random* r = world().services().random;
  delayInit = r ? r->range(0.0f, 1.0f) : 0.0f;
}

void EnemyFireball::start() {
  // The level builder moves a copy to its map height after creating it; the fireball waits below the view.
  const Vec3 p = entity().position();
  entity().setPosition({p.x, initY, p.z});
}

void EnemyFireball::update() {
  if (started || world().timeScale() == 0) return;
  const EnemyControllerBase* base = baseScript.get();
  if (!base || !base->Started()) return;
  started = true;
  moveUp();
}

void EnemyFireball::moveUp() {
  if (SpriteRenderer* r = render.get()) r->flipY = false;
  TweenParams p;
  p.time = kLegTime;
  p.delay = delayInit;
  p.ease = Ease::Linear;
  p.onComplete = "moveDown";
  world().tweens().moveY(&entity(), moveTo, p);
  delayInit = delay;
}

void EnemyFireball::moveDown() {
  if (SpriteRenderer* r = render.get()) r->flipY = true;
  TweenParams p;
  p.time = kLegTime;
  p.ease = Ease::Linear;
  p.onComplete = "moveUp";
  world().tweens().moveY(&entity(), initY, p);
}

LEAP_COMPONENT(EnemyFireball)

}  // namespace leap
