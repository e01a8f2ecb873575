// levelsPanel_tov: marks the level strip's panel in the menu scene. It has no behaviour of its own; the strip's
// buttons and StartGame find the strip by its tags.
#pragma once

#include "platform/scene/component.h"

namespace leap {

class levelsPanel_tov final : public ComponentT<levelsPanel_tov> {
 public:
  LEAP_TYPE(levelsPanel_tov)

  static void describe(TypeBuilder<levelsPanel_tov>&) {}
};

}  // namespace leap
