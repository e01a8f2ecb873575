// cageDown: the cage of a weapon air drop. It holds the amount of ammunition the drop offers (6 to 11, drawn
// when the cage is made); when the hero touches the drop the cage falls (MakeCageDownSpeed units per frame) and is
// removed 5 s later.
#pragma once

#include "platform/scene/component.h"

namespace leap {

class cageDown final : public ComponentT<cageDown> {
 public:
  LEAP_TYPE(cageDown)

  float MakeCageDownSpeed = 0.1f;
  int rewardedvalue = 6;

  static void describe(TypeBuilder<cageDown>& t);

  void awake() override;
  void update() override;

  void MakeCageDown();
  void Destroy();

 private:
  bool MakeCageDownNow = false;
};

}  // namespace leap
