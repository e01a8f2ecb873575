// EnemyControllerBase: the component every enemy and hazard carries; the contract between an enemy and the
// player, projectiles and blocks. For now it holds the configuration its templates set (the level builder
// reads adjustYPos to place each enemy); the walking, hits and deaths come with the enemy behaviour.
#pragma once

#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/entity.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace leap {

class EnemyControllerBase final : public ComponentT<EnemyControllerBase> {
 public:
  LEAP_TYPE(EnemyControllerBase)

  float movementVelocity = 3.5f;
  float animationSpeed = 0.05f;
  float waitSecondsToAnimateDie = 1.0f;
  float dieFadeOutDuration = 1.0f;
  float adjustYPos = 0;  // the builder raises the enemy by this much above its map position
  float movemeneDelay = 0;
  int lifes = 1;
  bool collidesWithOtherEnemies = true;
  bool animateWhenDecreaseLife = false;
  bool decreaseLifeWhenCollidedWithPlayer = false;
  bool dontDestroyWhenDie = false;
  bool isKillable = true;
  bool isKillableByStomp = true;
  bool isKillableByBullet = true;
  bool isKillableWhenPlayerProtectedByStar = true;
  bool startWalkAfterCreate = true;
  bool isBoss = false;
  bool firstBulletKill = true;
  bool flipAfterDieByBullet = true;
  bool DestroyImmediatelyAfterDie = false;
  bool canSlide = false;
  int pauseEnemyWhenLifesCount = 0;
  bool isKinematic = false;
  bool canShot = false;
  int shotCount = 1;
  int shotOnFrame = -1;
  bool fallDownAfterDie = false;
  int shotEveryLoopCount = -1;
  Vec2 spawnBulletAtPosition{0, 0};
  std::vector<const Sprite*> walkSprites;
  std::vector<const Sprite*> dieSprites;
  std::vector<const Sprite*> ShotSprites;
  Ref<Entity> BulletPrefab;

  static void describe(TypeBuilder<EnemyControllerBase>& t);
};

}  // namespace leap
