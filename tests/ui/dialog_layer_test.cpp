// The menu's dialog layer (consent, quit and privacy panels) is one per run: the first visit's layer stays, and
// on every later visit the menu's buttons, keys and start-up reach that layer, while the layer's own buttons
// reach the menu scene just loaded. Played on the real menu scene by mouse, keyboard and gamepad.
#include <SDL2/SDL_gamecontroller.h>

#include <memory>

#include "harness/ui_target.h"
#include "platform/device/input.h"
#include "ui/dialog_gui_controller.h"
#include "ui/menu_env.h"
#include "ui/menu_keys.h"

namespace leap::test {
namespace {

class DialogLayer : public MenuEnv {
 protected:
  void SetUp() override {
    MenuEnv::SetUp();
    if (!engine) return;
    struct Ui : FrameSystem {
      explicit Ui(World& w) : events(w) {}
      void beforeFrame() override { events.process(); }
      EventSystem events;
    };
    engine->addSystem(std::make_unique<Ui>(world()));
  }
  void TearDown() override {
    MenuEnv::TearDown();
    DialogGUIController::instance = {};
  }
  void press(Key k) {
    engine->input().setKey(k, true);
    frames(1);
    engine->input().setKey(k, false);
    frames(1);
  }
  void pad(int button) {
    engine->input().setPadButton(button, true);
    frames(1);
    engine->input().setPadButton(button, false);
    frames(1);
  }
  // A left click at the middle of the element, through the pointer events as the window delivers them.
  void click(const std::string& path) {
    Entity* e = find(path);
    ASSERT_NE(e, nullptr) << path;
    Vec2 at;
    std::string err;
    ASSERT_TRUE(uiElementScreenPoint(*e, nullptr, at, err)) << path << ": " << err;
    engine->input().injectPointer(0, PointerEvent::Down, at);
    frames(1);
    engine->input().injectPointer(0, PointerEvent::Up, at);
    frames(1);
  }
  // The live dialog layers (a copy that is leaving is no longer live after its frame).
  int layers() {
    int n = 0;
    for (Entity* root : world().roots())
      if (root->name == "Dialogs" && !root->destroyed()) ++n;
    return n;
  }
};

TEST_F(DialogLayer, TheFirstVisitsLayerServesEveryLaterVisit) {
  store(StaticStrings::PrefsMaxUnlockedLvl, 3);
  open();
  Entity* first = find("Dialogs");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(DialogGUIController::instance.get(), nullptr) << "the menu's layer registers";
  EXPECT_EQ(&DialogGUIController::instance.get()->entity(), first);
  ASSERT_TRUE(shown(find("Dialogs/CookiesGUI")));
  press(Key::Enter);  // OK has the focus
  EXPECT_FALSE(shown(find("Dialogs/CookiesGUI")));

  // Into a level and back, twice: each visit brings its own copy of the layer, which goes.
  for (int visit = 2; visit <= 3; ++visit) {
    std::string err;
    ASSERT_TRUE(world().loadSceneNow(menu::kGameScene, &err)) << err;
    frames(2);
    EXPECT_EQ(layers(), 1) << "the layer lasts through the level, visit " << visit;
    openLater();
    EXPECT_EQ(layers(), 1) << "visit " << visit;
    EXPECT_EQ(find("Dialogs"), first) << "visit " << visit;
    EXPECT_EQ(world().findObjectsOfType<DialogGUIController>().size(), 1u);
    EXPECT_FALSE(shown(find("Dialogs/CookiesGUI"))) << "the consent panel comes once";

    // The menu's references point at the kept layer.
    StartGame* menu = menuController();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->DialogGUI.get(), first);
    EXPECT_EQ(menu->CookiesGUI.get(), find("Dialogs/CookiesGUI"));
    auto* keys = find("MenuController")->getComponent<MenuKeys>();
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->quitPanel.get(), find("Dialogs/QuitGUI"));

    // Mouse: the main menu's privacy button opens the kept panel; its CLOSE reaches this visit's menu.
    press(Key::Escape);  // from the level selection back to the main menu
    ASSERT_FALSE(shown(find("Canvas/Tov_LevelSelectGUI")));
    click("Canvas/MenuGUI/PrivacyButton");
    ASSERT_TRUE(shown(find("Dialogs/PrivacyPanel"))) << "visit " << visit;
    click("Dialogs/PrivacyPanel/Panel/CloseButton");
    EXPECT_FALSE(shown(find("Dialogs/PrivacyPanel"))) << "visit " << visit;

    // Keyboard: Escape asks "Quit?" in the kept layer and closes it again; Enter on NO too.
    press(Key::Escape);
    ASSERT_TRUE(shown(find("Dialogs/QuitGUI"))) << "visit " << visit;
    press(Key::Escape);
    EXPECT_FALSE(shown(find("Dialogs/QuitGUI")));
    click("Canvas/MenuGUI/QuitButton");
    ASSERT_TRUE(shown(find("Dialogs/QuitGUI"))) << "the menu's Quit button opens the kept question";
    press(Key::Enter);
    EXPECT_FALSE(shown(find("Dialogs/QuitGUI"))) << "Enter answers NO, which has the focus";

    // Gamepad: B asks "Quit?" on the main menu and B closes it; the privacy panel's CLOSE takes A.
    pad(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(shown(find("Dialogs/QuitGUI"))) << "visit " << visit;
    pad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(shown(find("Dialogs/QuitGUI")));
    ASSERT_TRUE(find("Canvas/MenuGUI/PrivacyButton")->getComponent<Button>()->click());
    frames(2);
    ASSERT_TRUE(shown(find("Dialogs/PrivacyPanel")));
    pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(shown(find("Dialogs/PrivacyPanel"))) << "visit " << visit;
    EXPECT_EQ(world().sceneName(), "MenuScene");
  }
}

}  // namespace
}  // namespace leap::test
