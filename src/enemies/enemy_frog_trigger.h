// EnemyFrogTrigger: the frog's landing sensor, a child trigger box at its feet. Whatever enters it goes to the
// frog's EnemyFrog::TriggerEnter2D, which keeps only the ground.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class EnemyFrogTrigger final : public ComponentT<EnemyFrogTrigger> {
 public:
  LEAP_TYPE(EnemyFrogTrigger)

  Ref<Entity> mainEnemy;  // the frog (the parent when left empty)

  static void describe(TypeBuilder<EnemyFrogTrigger>& t);

  void awake() override;
  void onTriggerEnter2D(Collider2D& other) override;
};

}  // namespace leap
