// DevOnly: a control for testing the game (the unlock-all padlock), shown only when the game was started with
// --dev. Without it the control is hidden by scale from the first frame, so it can be neither seen nor tapped.
#pragma once

#include "platform/scene/component.h"

namespace leap {

class DevOnly final : public ComponentT<DevOnly> {
 public:
  LEAP_TYPE(DevOnly)
  static void describe(TypeBuilder<DevOnly>&) {}
  void awake() override;
};

}  // namespace leap
