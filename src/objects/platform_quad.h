// PlatformQuad: the centre of a ring of platforms (Moving_Platform_Big). When the camera comes within one
// camera width it sets every platform of `smalls` rotating, all in the same frame, so they keep their places
// on the octagon.
#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class Camera;

class PlatformQuad final : public ComponentT<PlatformQuad> {
 public:
  LEAP_TYPE(PlatformQuad)

  Ref<Entity> player;
  std::vector<Ref<Entity>> smalls;  // the circling platforms
  bool started = false;

  static void describe(TypeBuilder<PlatformQuad>& t);

  void start() override;
  void update() override;

 private:
  Ref<Camera> mainCamera_;
};

}  // namespace leap
