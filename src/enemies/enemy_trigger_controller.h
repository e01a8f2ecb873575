// EnemyTriggerController: the contact sensor of an enemy, a child trigger box. At creation it takes the size
// and offset of the enemy root's box collider, so it always covers the body. An object that enters it goes to
// the enemy's TriggerEnter2D and then TriggerStay2D; while it stays, TriggerStay2D follows once every physics
// step (the entering step counts as one). No per-frame work.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class EnemyControllerBase;

class EnemyTriggerController final : public ComponentT<EnemyTriggerController> {
 public:
  LEAP_TYPE(EnemyTriggerController)

  Ref<Entity> enemy;  // the enemy root, set in the template (the parent when left empty)

  static void describe(TypeBuilder<EnemyTriggerController>& t);

  void awake() override;
  void onTriggerEnter2D(Collider2D& other) override;
  void onTriggerStay2D(Collider2D& other) override;

 private:
  EnemyControllerBase* target() const;
  // Colliders that entered in the current step: their stay of that step has already been passed on.
  std::vector<uint64_t> enteredNow_;
  uint64_t enteredStep_ = 0;
  // The enemy's controller as last looked up (stays hear it every physics step): good while the enemy
  // handle is the same and the component is still on it, not destroyed.
  mutable EntityHandle cachedEnemy_{};
  mutable const Component* cachedComponent_ = nullptr;
  mutable EnemyControllerBase* cachedTarget_ = nullptr;
};

}  // namespace leap
