// EnemySpiderWeb: the thread a spider hangs on, a child trigger of the spider. A shot of the player's cuts it
// (the shot is spent) and a cut web costs its spider one life, which makes the spider drop (EnemySpider).
// Destroyed together with a dying spider, it takes nothing more from it.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class EnemySpiderWeb final : public ComponentT<EnemySpiderWeb> {
 public:
  LEAP_TYPE(EnemySpiderWeb)

  Ref<Entity> mainSpider;  // the parent when left empty

  static void describe(TypeBuilder<EnemySpiderWeb>& t);

  void awake() override;
  void onTriggerEnter2D(Collider2D& other) override;
  void onDestroy() override;
};

}  // namespace leap
