// WorldLook: a level object drawn in the look of its level's world. At its first frame every sprite renderer on
// the object and below it that shows "sheet/frame" shows "sheet/<prefix>frame" instead, where the sheet has
// that frame: "w2_", "w3_" and "w4_" for the second to fourth worlds of twenty levels and "c_" for the castle
// levels (every tenth), the same split the backgrounds make; the first world, and a level past the last world,
// keep the plain look.
#pragma once

#include <string_view>

#include "platform/scene/component.h"

namespace leap {

class WorldLook final : public ComponentT<WorldLook> {
 public:
  LEAP_TYPE(WorldLook)

  static void describe(TypeBuilder<WorldLook>& t);
  // The frame prefix of level n's world ("" for the plain look).
  static std::string_view prefixFor(int level);

  void start() override;
};

}  // namespace leap
