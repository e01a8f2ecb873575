// cageDown: the cage of a weapon air drop. The drop calls MakeCageDown when the player touches it: the cage
// falls by MakeCageDownSpeed every frame and is removed 5 s later. `rewardedvalue`, the ammunition the drop
// gives, is a random whole number from 6 to 11 drawn when the cage is made.
#pragma once

#include "platform/scene/component.h"

namespace leap {

class cageDown final : public ComponentT<cageDown> {
 public:
  LEAP_TYPE(cageDown)

  static constexpr int kMinReward = 6, kMaxReward = 11;
  static constexpr float kLifeSeconds = 5;

  float MakeCageDownSpeed = 0.1f;  // units per frame
  int rewardedvalue = 6;

  static void describe(TypeBuilder<cageDown>& t);

  void awake() override;
  void update() override;
  void MakeCageDown();
  void Destroy();
  bool falling() const { return MakeCageDownNow; }

 private:
  bool MakeCageDownNow = false;
};

}  // namespace leap
