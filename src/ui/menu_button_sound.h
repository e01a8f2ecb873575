// MenuButtonSound: the menu's click for buttons that templates make (world pages, level buttons). A template
// cannot bind an entity of the scene it is copied into, so instead of an onClick binding this component adds a
// listener to the Button on its entity that asks the scene's entity named `soundsManager` for its
// PlayButtonClick. Without that entity the button is simply silent.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace leap {

class MenuButtonSound final : public ComponentT<MenuButtonSound> {
 public:
  LEAP_TYPE(MenuButtonSound)

  std::string soundsManager = "SoundsManager";

  static void describe(TypeBuilder<MenuButtonSound>& t);

  void start() override;
};

}  // namespace leap
