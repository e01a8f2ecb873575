// MenuKeys: the keyboard and gamepad habits of the menu scene. When the screen on top changes, its usual
// button takes the focus: the close button of an open dialog, the "NO" of the quit question, the level
// selection's play button, or the main menu's play button (MenuFocus moves it from there and draws it).
// Escape (B) closes the dialog on top (consent, privacy, quit), goes back from the level selection to the main
// menu, and on the main menu asks "Quit?". The options screen, while open, handles its own keys.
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

  // The screens, each shown by scale (the consent, privacy and quit panels, the strip view of the level
  // selection).
  Ref<Entity> cookiesPanel, privacyPanel, quitPanel, levelSelectView;
  // The button each screen gives the focus to (each carries a Button).
  Ref<Entity> cookiesButton, privacyButton, quitButton, levelSelectButton, mainMenuButton;

  static void describe(TypeBuilder<MenuKeys>& t);

  void update() override;

  enum class Screen { None, MainMenu, LevelSelect, Cookies, Privacy, Quit, Options };
  Screen top() const;

 private:
  Screen shownScreen_ = Screen::None;
};

}  // namespace leap
