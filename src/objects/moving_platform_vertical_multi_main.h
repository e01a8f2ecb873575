// MovingPlatformVerticalMultiMain: the group of a column of platforms that descends forever. When the camera
// comes within one camera width it sets every platform of `smalls` sinking at kSpeed; each platform that
// drops out below the level re-enters above the topmost one (`last`), see MovingPlatformVerticalMultiSub.
#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class Camera;

class MovingPlatformVerticalMultiMain final : public ComponentT<MovingPlatformVerticalMultiMain> {
 public:
  LEAP_TYPE(MovingPlatformVerticalMultiMain)

  static constexpr float kSpeed = 6.0f;

  Ref<Entity> player;
  std::vector<Ref<Entity>> smalls;  // the platforms of the column
  bool started = false;
  Ref<Entity> last;  // the topmost platform; set in the template, then by the platforms as they wrap round

  static void describe(TypeBuilder<MovingPlatformVerticalMultiMain>& t);

  void start() override;
  void update() override;

 private:
  Ref<Camera> mainCamera_;
};

}  // namespace leap
