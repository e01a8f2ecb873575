// EnemyBoss6: the swooping boss. Once the common component has started it waits 4 s, swoops down and to the left
// along path1 (a U nine points long, 21.875 wide and 10.9375 deep) in 2 s, waits 4 s, swoops back along path2,
// and so on, turning to face its way at the start of each swoop. Both paths are fixed at creation from where
// the boss was put. A dead boss stops where it is; the common death takes over.
#pragma once

#include <array>

#include "platform/assets/asset_types.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace leap {

class EnemyControllerBase;

class EnemyBoss6 final : public ComponentT<EnemyBoss6> {
 public:
  LEAP_TYPE(EnemyBoss6)

  const AudioClip* clip = nullptr;  // the swoop

  static constexpr float kSwoopSeconds = 2.0f;
  static constexpr float kWaitSeconds = 4.0f;

  static void describe(TypeBuilder<EnemyBoss6>& t);

  // The paths are made at the first frame, from where the level builder has put the boss.
  void start() override;
  void update() override;

  void moveLeft();   // tween completion: back along path1
  void moveRight();  // tween completion: along path2
  void PlaySound();  // tween start
  static float pixelsToUnit(float pixels) { return pixels * 0.03125f; }

  const std::array<Vec3, 9>& leftPath() const { return path1; }
  const std::array<Vec3, 9>& rightPath() const { return path2; }

 private:
  void makePaths();
  void swoop(const std::array<Vec3, 9>& path, const char* then);

  bool started = false;
  Ref<EnemyControllerBase> baseScript;
  std::array<Vec3, 9> path1{};
  std::array<Vec3, 9> path2{};
};

}  // namespace leap
