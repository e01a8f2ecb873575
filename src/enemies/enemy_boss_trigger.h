// EnemyBossTrigger: the jumping boss's landing sensor, a child trigger at its feet. Whatever enters it goes to
// the boss's EnemyBoss2::TriggerEnter2D, which listens for the ground.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class EnemyBoss2;

class EnemyBossTrigger final : public ComponentT<EnemyBossTrigger> {
 public:
  LEAP_TYPE(EnemyBossTrigger)

  Ref<Entity> mainEnemy;  // the boss root (the parent when left empty)

  static void describe(TypeBuilder<EnemyBossTrigger>& t);

  void awake() override;
  void onTriggerEnter2D(Collider2D& other) override;
};

}  // namespace leap
