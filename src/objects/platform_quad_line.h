// PlatformQuadLine: the arm drawn from the ring's centre (`parent`) to one circling platform (`platform`),
// behind everything else; its two ends follow them every frame.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class LineRenderer;

class PlatformQuadLine final : public ComponentT<PlatformQuadLine> {
 public:
  LEAP_TYPE(PlatformQuadLine)

  Ref<Entity> platform;
  Ref<Entity> parent;
  Ref<LineRenderer> line;

  static void describe(TypeBuilder<PlatformQuadLine>& t);

  void start() override;
  void update() override;
};

}  // namespace leap
