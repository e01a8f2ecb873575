/*
 * Decides each frame which menu screen is on top, gives the focus to that screen's button when the
 * answer changes, and turns Back into that screen's own way out. top() reads the answer from what
 * is shown at that moment, so nothing has to report opening or closing. The only state kept
 * between frames is the last screen seen.
 */
#include "ui/menu_keys.h"

#include "platform/device/input.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_layout.h"
#include "ui/options_screen.h"
#include "ui/quit_dialog.h"
#include "ui/start_game.h"

namespace leap {

void MenuKeys::describe(TypeBuilder<MenuKeys>& t) {
  t.field("cookiesPanel", &MenuKeys::cookiesPanel)
      .field("privacyPanel", &MenuKeys::privacyPanel)
      .field("quitPanel", &MenuKeys::quitPanel)
      .field("levelSelectView", &MenuKeys::levelSelectView)
      .field("cookiesButton", &MenuKeys::cookiesButton)
      .field("privacyButton", &MenuKeys::privacyButton)
      .field("quitButton", &MenuKeys::quitButton)
      .field("levelSelectButton", &MenuKeys::levelSelectButton)
      .field("mainMenuButton", &MenuKeys::mainMenuButton);
}

// Checked from the front screen to the rear, first hit wins: the quit question over the level
// selection gives Quit. It never returns None, so the first update after creation always counts as
// a change and sets the focus.
MenuKeys::Screen MenuKeys::top() const {
  auto up = [](const Ref<Entity>& r) {
    const Entity* e = r.get();
    return e && uiShown(*e);
  };
  if (OptionsScreen::isOpenIn(world())) return Screen::Options;
  if (up(quitPanel)) return Screen::Quit;
  if (up(privacyPanel)) return Screen::Privacy;
  if (up(cookiesPanel)) return Screen::Cookies;
  if (up(levelSelectView)) return Screen::LevelSelect;
  return Screen::MainMenu;
}

void MenuKeys::update() {
  const Screen screen = top();
  // Options has no target, so the focus is left alone while it is open. It is still recorded as
  // the shown screen, so closing it counts as a change and the screen beneath gets its focus back.
  const Ref<Entity>* target = screen == Screen::Quit          ? &quitButton
                              : screen == Screen::Privacy     ? &privacyButton
                              : screen == Screen::Cookies     ? &cookiesButton
                              : screen == Screen::LevelSelect ? &levelSelectButton
                              : screen == Screen::MainMenu    ? &mainMenuButton
                                                              : nullptr;
  // Only when the screen changes: in between the arrows move the focus where the player wants it.
  if (screen != shownScreen_) {
    shownScreen_ = screen;
    if (Entity* e = target ? target->get() : nullptr)
      if (auto* b = e->getComponent<Button>()) b->focus();
  }

  Input* in = world().services().input;
  if (!in || !in->navPressed(Nav::Back)) return;
  // Escape backs out the way the screen's own close or back button would.
  switch (screen) {
    case Screen::Quit:
      if (auto* q = quitPanel.get() ? quitPanel.get()->getComponent<QuitDialog>() : nullptr) q->Close();
      break;
    case Screen::Privacy:
    case Screen::Cookies:
      // In these two cases target points at the close button's reference, never null; the entity
      // behind it may still be missing.
      if (Entity* e = target->get())
        if (auto* b = e->getComponent<Button>()) b->click();
      break;
    case Screen::LevelSelect:
      if (auto* menu = getComponent<StartGame>()) menu->ShowMainMenuGUI();
      break;
    case Screen::MainMenu:
      if (auto* q = quitPanel.get() ? quitPanel.get()->getComponent<QuitDialog>() : nullptr) q->Open();
      break;
    default:
      break;
  }
}

LEAP_COMPONENT(MenuKeys)

}  // namespace leap
