// OpenOptions: a button that opens the options screen. Templates cannot bind an entity of the scene they are
// copied into, so instead of an onClick binding it adds a listener to the Button on its entity that opens the
// OptionsScreen of the scene's entity named `options`.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace leap {

class OpenOptions final : public ComponentT<OpenOptions> {
 public:
  LEAP_TYPE(OpenOptions)

  std::string options = "OptionsGUI";

  static void describe(TypeBuilder<OpenOptions>& t);
  void start() override;
};

}  // namespace leap
