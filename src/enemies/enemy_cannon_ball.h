// EnemyCannonBall: the cannon's projectile. It sets off leftwards at 10 units a second, with its sound when
// it is made on screen, spins 5 degrees a frame and is removed as soon as no camera sees it.
#pragma once

#include "platform/assets/asset_types.h"
#include "platform/scene/component.h"

namespace leap {

class EnemyCannonBall final : public ComponentT<EnemyCannonBall> {
 public:
  LEAP_TYPE(EnemyCannonBall)

  static constexpr float kSpeed = 10.0f;
  static constexpr float kSpin = 5.0f;  // degrees per frame

  const AudioClip* audioClip = nullptr;

  static void describe(TypeBuilder<EnemyCannonBall>& t);

  void awake() override;
  void start() override;
  void update() override;
  void Disable();

 private:
  bool started = false;
};

}  // namespace leap
