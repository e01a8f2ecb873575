#include "ui/menu_keys.h"

#include "platform/device/input.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_layout.h"
#include "platform/scene/world.h"
#include "ui/start_game.h"

namespace leap {

void MenuKeys::describe(TypeBuilder<MenuKeys>& t) {
  t.field("cookiesPanel", &MenuKeys::cookiesPanel)
      .field("privacyPanel", &MenuKeys::privacyPanel)
      .field("levelSelectView", &MenuKeys::levelSelectView)
      .field("cookiesButton", &MenuKeys::cookiesButton)
      .field("privacyButton", &MenuKeys::privacyButton)
      .field("levelSelectButton", &MenuKeys::levelSelectButton)
      .field("mainMenuButton", &MenuKeys::mainMenuButton);
}

MenuKeys::Screen MenuKeys::top() const {
  auto up = [](const Ref<Entity>& r) {
    const Entity* e = r.get();
    return e && uiShown(*e);
  };
  if (up(privacyPanel)) return Screen::Privacy;
  if (up(cookiesPanel)) return Screen::Cookies;
  if (up(levelSelectView)) return Screen::LevelSelect;
  return Screen::MainMenu;
}

void MenuKeys::update() {
  const Screen screen = top();
  const Ref<Entity>& target = screen == Screen::Privacy ? privacyButton
                              : screen == Screen::Cookies ? cookiesButton
                              : screen == Screen::LevelSelect ? levelSelectButton
                                                              : mainMenuButton;
  if (Entity* e = target.get())
    if (auto* b = e->getComponent<Button>(); b && !b->focused) b->focus();

  Input* in = world().services().input;
  if (!in || !in->getKeyDown(Key::Escape)) return;
  // Escape backs out the way the screen's own close or back button would.
  switch (screen) {
    case Screen::Privacy:
    case Screen::Cookies:
      if (Entity* e = target.get())
        if (auto* b = e->getComponent<Button>()) b->click();
      break;
    case Screen::LevelSelect:
      if (auto* menu = getComponent<StartGame>()) menu->ShowMainMenuGUI();
      break;
    case Screen::MainMenu:
      break;
  }
}

LEAP_COMPONENT(MenuKeys)

}  // namespace leap
