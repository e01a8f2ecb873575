// BossProjectile: what a boss shoots (the BulletPrefab of its common component). At its first frame it flies off
// towards the hero's side at `speed`, rising at `rise` (the template's gravity bends it into an arc), and it is
// removed after `lifeTime` seconds, below the world, or as soon as the boss that threw it (the nearest boss when it
// appeared) is dead or gone, so a beaten boss cannot hurt the hero with what it threw last. It carries its own
// common enemy component (tag "Enemy"), which decides what a touch means: the templates make it hurt the hero, and
// a hit of the hero's weapons removes it.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace leap {

class EnemyControllerBase;
class Rigidbody2D;

class BossProjectile final : public ComponentT<BossProjectile> {
 public:
  LEAP_TYPE(BossProjectile)

  float speed = 6.0f;     // horizontal, towards the hero
  float rise = 0.0f;      // vertical speed at the start
  float lifeTime = 4.0f;  // seconds before it goes by itself
  float spin = 0.0f;      // degrees per second about the view axis, for the look

  static constexpr float kFallOutY = -14.0f;

  static void describe(TypeBuilder<BossProjectile>& t);

  void start() override;
  void update() override;

 private:
  bool throwerAlive() const;

  Ref<Rigidbody2D> rigid;
  Ref<EnemyControllerBase> thrower;
  float age = 0;
};

}  // namespace leap
