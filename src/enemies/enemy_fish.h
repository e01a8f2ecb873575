// EnemyFish: a sea fish of a water bonus area. It swims left by the common walking behaviour and vanishes
// once it comes within 4 units of the bonus area's left edge (GameManager::bonusMapPosition).
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace leap {

class EnemyControllerBase;

class EnemyFish final : public ComponentT<EnemyFish> {
 public:
  LEAP_TYPE(EnemyFish)

  Ref<EnemyControllerBase> baseScript;  // fetched at creation

  static constexpr float kEdgeMargin = 4.0f;

  static void describe(TypeBuilder<EnemyFish>& t);

  void awake() override;
  void update() override;
};

}  // namespace leap
