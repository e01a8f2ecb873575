// MenuKeys: the keyboard habits of the menu scene. The button Enter clicks follows the screen on top: the close
// button of an open dialog, the level selection's play button, or the main menu's play button. Escape closes
// the dialog on top (consent, privacy) or goes back from the level selection to the main menu.
//
// It sits beside StartGame on "MenuController" and only calls the operations the buttons are bound to.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class MenuKeys final : public ComponentT<MenuKeys> {
 public:
  LEAP_TYPE(MenuKeys)

  // The screens, each shown by scale (the consent and privacy panels, the strip view of the level selection).
  Ref<Entity> cookiesPanel, privacyPanel, levelSelectView;
  // The button each screen gives to Enter (each carries a Button).
  Ref<Entity> cookiesButton, privacyButton, levelSelectButton, mainMenuButton;

  static void describe(TypeBuilder<MenuKeys>& t);

  void update() override;

 private:
  enum class Screen { MainMenu, LevelSelect, Cookies, Privacy };
  Screen top() const;
};

}  // namespace leap
