#include "enemies/enemy_bird.h"

#include "enemies/enemy_controller_base.h"
#include "platform/scene/entity.h"

namespace leap {

void EnemyBird::describe(TypeBuilder<EnemyBird>& t) {
  t.field("changeDirectionAfterDistance", &EnemyBird::changeDirectionAfterDistance);
  t.state("initX", &EnemyBird::initX);
}

void EnemyBird::start() {
  baseScript = getComponent<EnemyControllerBase>();
  initX = entity().position().x;
}

void EnemyBird::fixedUpdate() {
  EnemyControllerBase* base = baseScript.get();
  // A dead bird falls as it was hit; turning it would swing the fall and mirror the upside-down picture.
  if (!base || base->lifes < 1) return;
  const float x = entity().position().x;
  if (x < initX - static_cast<float>(changeDirectionAfterDistance) || x > initX) base->Flip();
}

LEAP_COMPONENT(EnemyBird)

}  // namespace leap
