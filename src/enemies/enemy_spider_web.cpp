/*
 * Spends the bullet and destroys the web in the trigger handler, but takes the spider's life in
 * onDestroy, so a web destroyed by some other route costs that life as well.
 */
#include "enemies/enemy_spider_web.h"

#include "enemies/enemy_controller_base.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "player/bullet_controller.h"

namespace leap {

void EnemySpiderWeb::describe(TypeBuilder<EnemySpiderWeb>& t) {
  t.field("mainSpider", &EnemySpiderWeb::mainSpider);
}

void EnemySpiderWeb::awake() {
  if (!mainSpider.get()) mainSpider = entity().parent();
}

void EnemySpiderWeb::onTriggerEnter2D(Collider2D& other) {
  if (other.entity().tag != "Bullet") return;
  BulletController* b = other.entity().getComponentInParent<BulletController>();
  // The lookup goes through parents because the tagged collider may be a child of the bullet.
  if (!b || !b->isActive) return;
  b->Disable();
  world().destroy(&entity());
}

void EnemySpiderWeb::onDestroy() {
  Entity* spider = mainSpider.get();
  if (!spider || spider->destroyed()) return;
  EnemyControllerBase* base = spider->getComponent<EnemyControllerBase>();
  // A dead spider has nothing more to lose: a second death would pay its score twice.
  if (base && base->lifes >= 1) base->DecreaseLife();
}

LEAP_COMPONENT(EnemySpiderWeb)

}  // namespace leap
