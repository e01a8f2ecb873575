// EnemyBird: a flyer that patrols between its start x and changeDirectionAfterDistance units to the left of it.
// The common component flies it (a walker without gravity); this one turns it at both ends of the stretch.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace leap {

class EnemyControllerBase;

class EnemyBird final : public ComponentT<EnemyBird> {
 public:
  LEAP_TYPE(EnemyBird)

  int changeDirectionAfterDistance = 5;

  static void describe(TypeBuilder<EnemyBird>& t);

  void start() override;
  void fixedUpdate() override;

 private:
  float initX = 0;
  Ref<EnemyControllerBase> baseScript;
};

}  // namespace leap
