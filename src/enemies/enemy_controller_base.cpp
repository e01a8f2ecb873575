#include "enemies/enemy_controller_base.h"

#include "platform/world.h"  // Ref<T>::get, used by the field dumps

namespace leap {

void EnemyControllerBase::describe(TypeBuilder<EnemyControllerBase>& t) {
  using E = EnemyControllerBase;
  t.field("movementVelocity", &E::movementVelocity)
      .field("animationSpeed", &E::animationSpeed)
      .field("waitSecondsToAnimateDie", &E::waitSecondsToAnimateDie)
      .field("dieFadeOutDuration", &E::dieFadeOutDuration)
      .field("adjustYPos", &E::adjustYPos)
      .field("movemeneDelay", &E::movemeneDelay)
      .field("lifes", &E::lifes)
      .field("collidesWithOtherEnemies", &E::collidesWithOtherEnemies)
      .field("animateWhenDecreaseLife", &E::animateWhenDecreaseLife)
      .field("decreaseLifeWhenCollidedWithPlayer", &E::decreaseLifeWhenCollidedWithPlayer)
      .field("dontDestroyWhenDie", &E::dontDestroyWhenDie)
      .field("isKillable", &E::isKillable)
      .field("isKillableByStomp", &E::isKillableByStomp)
      .field("isKillableByBullet", &E::isKillableByBullet)
      .field("isKillableWhenPlayerProtectedByStar", &E::isKillableWhenPlayerProtectedByStar)
      .field("startWalkAfterCreate", &E::startWalkAfterCreate)
      .field("isBoss", &E::isBoss)
      .field("firstBulletKill", &E::firstBulletKill)
      .field("flipAfterDieByBullet", &E::flipAfterDieByBullet)
      .field("DestroyImmediatelyAfterDie", &E::DestroyImmediatelyAfterDie)
      .field("canSlide", &E::canSlide)
      .field("pauseEnemyWhenLifesCount", &E::pauseEnemyWhenLifesCount)
      .field("isKinematic", &E::isKinematic)
      .field("canShot", &E::canShot)
      .field("shotCount", &E::shotCount)
      .field("shotOnFrame", &E::shotOnFrame)
      .field("fallDownAfterDie", &E::fallDownAfterDie)
      .field("shotEveryLoopCount", &E::shotEveryLoopCount)
      .field("spawnBulletAtPosition", &E::spawnBulletAtPosition)
      .field("walkSprites", &E::walkSprites)
      .field("dieSprites", &E::dieSprites)
      .field("ShotSprites", &E::ShotSprites)
      .field("BulletPrefab", &E::BulletPrefab);
}

LEAP_COMPONENT(EnemyControllerBase)

}  // namespace leap
