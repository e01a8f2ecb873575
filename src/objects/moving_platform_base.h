// MovingPlatformBase: what the moving platforms share. For now only the direction flags their templates set;
// starting near the camera and carrying the player come with the platform behaviour. Concrete platforms
// derive from ComponentT<D, MovingPlatformBase> and list the base fields with describeBase.
#pragma once

#include "platform/scene/component.h"

namespace leap {

class MovingPlatformBase : public Component {
 public:
  bool goUp = true;
  bool goRight = true;

 protected:
  template <class D>
  static void describeBase(TypeBuilder<D>& t) {
    t.field("goUp", &MovingPlatformBase::goUp).field("goRight", &MovingPlatformBase::goRight);
  }
};

}  // namespace leap
