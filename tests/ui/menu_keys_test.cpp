// The menu by keyboard: Enter clicks the play button of the screen on top (or a dialog's close button), and
// Escape closes a dialog, goes back from the level selection to the main menu, and there asks "Quit?".
#include <memory>

#include "platform/device/input.h"
#include "ui/menu_env.h"

namespace leap::test {
namespace {

class MenuKeysEnv : public MenuEnv {
 protected:
  void SetUp() override {
    MenuEnv::SetUp();
    if (!engine) return;
    // The app's UI system, which turns Enter into a click of the focused button.
    struct Ui : FrameSystem {
      explicit Ui(World& w) : events(w) {}
      void beforeFrame() override { events.process(); }
      EventSystem events;
    };
    engine->addSystem(std::make_unique<Ui>(world()));
  }
  void press(Key k) {
    engine->input().setKey(k, true);
    frames(1);
    engine->input().setKey(k, false);
    frames(1);
  }
};

TEST_F(MenuKeysEnv, EnterAndEscapeWalkThroughTheMenusScreens) {
  store(StaticStrings::PrefsMaxUnlockedLvl, 4);
  open();
  ASSERT_TRUE(shown(find("Dialogs/CookiesGUI")));
  press(Key::Escape);
  EXPECT_FALSE(shown(find("Dialogs/CookiesGUI"))) << "Escape closes the consent panel";

  press(Key::Enter);
  EXPECT_TRUE(shown(find("Canvas/Tov_LevelSelectGUI"))) << "Enter plays from the main menu";
  ASSERT_TRUE(find("Canvas/MenuGUI/PrivacyButton")->getComponent<Button>()->click());
  frames(1);
  press(Key::Enter);
  EXPECT_FALSE(shown(find("Dialogs/PrivacyPanel"))) << "Enter closes the dialog on top, nothing else";
  EXPECT_TRUE(shown(find("Canvas/Tov_LevelSelectGUI")));
  EXPECT_EQ(world().sceneName(), "MenuScene");

  press(Key::Escape);
  EXPECT_FALSE(shown(find("Canvas/Tov_LevelSelectGUI"))) << "Escape goes back to the main menu";
  EXPECT_FALSE(find("Canvas/LevelSelectGUI")->activeSelf());
  press(Key::Escape);
  EXPECT_TRUE(shown(find("Dialogs/QuitGUI"))) << "Escape on the main menu asks Quit?";
  press(Key::Enter);
  EXPECT_FALSE(shown(find("Dialogs/QuitGUI"))) << "Enter answers NO, which has the focus";
  EXPECT_EQ(world().sceneName(), "MenuScene");
  press(Key::Escape);
  press(Key::Escape);
  EXPECT_FALSE(shown(find("Dialogs/QuitGUI"))) << "and Escape again closes the question";

  press(Key::Enter);
  press(Key::Enter);
  EXPECT_EQ(world().sceneName(), menu::kGameScene) << "the second Enter starts the highest unlocked level";
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 4);
}

}  // namespace
}  // namespace leap::test
