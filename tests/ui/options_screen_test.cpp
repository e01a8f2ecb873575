// The options screen and the menus by keyboard, in the game's menu scene: the focus moves where the arrows
// point and shows, the volumes are heard and kept, a key already in use is swapped, Escape backs out of one
// screen at a time, and a locked level answers a tap.
#include <memory>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_device_null.h"
#include "platform/render/animator.h"
#include "state/game_context.h"
#include "ui/menu_env.h"
#include "ui/options_screen.h"

namespace leap::test {
namespace {

// Opens the menu with an event system running, so that keys reach the buttons frame by frame. The
// helpers name a button by its parent and itself, because names such as More and Less repeat from
// row to row.
class OptionsEnv : public MenuEnv {
 protected:
  void SetUp() override {
    MenuEnv::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so this one has to stop
    // by itself when there is no engine.
    if (!engine) return;
    // Processes the events before each frame, so a key set just before frames(1) is acted on
    // within that frame.
    struct Ui : FrameSystem {
      explicit Ui(World& w) : events(w) {}
      void beforeFrame() override { events.process(); }
      EventSystem events;
    };
    engine->addSystem(std::make_unique<Ui>(world()));
    // Has to come before open(): without the mark the consent panel would open on this first
    // start, and the tests count on the focus being on PlayButton.
    store(StaticStrings::PrefsCookiesDialogDisplayed, 1);
    open();
  }
  // Down for one frame and up for the next, so two presses of the same key in a row are two
  // separate presses and not one long hold. setKey sets the key directly and skips the key routes.
  void press(Key k) {
    engine->input().setKey(k, true);
    frames(1);
    engine->input().setKey(k, false);
    frames(1);
  }
  // A key of the real keyboard, which goes through the key routes.
  void pressPhysical(Key k) {
    engine->input().pressKey(k, true);
    frames(1);
    engine->input().pressKey(k, false);
    frames(1);
  }
  // Gives "parent/name", such as "Panel/NoButton", or an empty string when nothing has the focus.
  std::string focused() {
    Button* b = Button::focusedButton(world());
    return b ? b->entity().parent()->name + "/" + b->entity().name : "";
  }
  OptionsScreen* options() { return find("OptionsGUI")->getComponent<OptionsScreen>(); }
  std::string text(const std::string& path) { return find(path)->getComponent<Text>()->text; }
  // The focus is drawn by a child entity named FocusFrame, so its presence under a button is the
  // test.
  bool framed(const std::string& path) { return find(path + "/FocusFrame") != nullptr; }
};

TEST_F(OptionsEnv, ArrowsWalkTheMainMenuAndTheFocusIsDrawn) {
  EXPECT_EQ(focused(), "MenuGUI/PlayButton");
  press(Key::Down);
  EXPECT_EQ(focused(), "MenuGUI/PrivacyButton") << "the nearest button below";
  EXPECT_TRUE(framed("Canvas/MenuGUI/PrivacyButton")) << "a keyboard player sees where the focus is";
  press(Key::Right);
  EXPECT_EQ(focused(), "MenuGUI/OptionsButton");
  press(Key::Right);
  EXPECT_EQ(focused(), "MenuGUI/QuitButton");
  press(Key::Right);
  // The focus does not wrap round: with nothing further to the right it stays where it is.
  EXPECT_EQ(focused(), "MenuGUI/QuitButton") << "the edge of the screen stops it";
  press(Key::Enter);
  EXPECT_TRUE(shown(find("Dialogs/QuitGUI")));
  EXPECT_EQ(focused(), "Panel/NoButton") << "the question starts on NO";
  press(Key::Left);
  EXPECT_EQ(focused(), "Panel/QuitYesButton") << "the menu behind the question takes no focus";
  press(Key::Escape);
  EXPECT_FALSE(shown(find("Dialogs/QuitGUI")));
}

TEST_F(OptionsEnv, VolumesAreHeardAtOnceAndKept) {
  ASSERT_TRUE(find("Canvas/MenuGUI/OptionsButton")->getComponent<Button>()->click());
  frames(1);
  ASSERT_TRUE(options()->open());
  EXPECT_EQ(focused(), "Music/More");
  press(Key::Down);
  EXPECT_EQ(focused(), "Effects/More");
  press(Key::Left);
  EXPECT_EQ(focused(), "Effects/Less");
  // Two presses of Less take the volume from 100 to 80 in steps of 10. The result is checked in
  // three places: the text, the stored whole number, and the 0.8 the audio device is given.
  press(Key::Enter);
  press(Key::Enter);
  EXPECT_EQ(text("OptionsGUI/Panel/Dialog/Effects/Value"), "80");
  EXPECT_EQ(stored("EFFECTS_VOLUME"), 80);
  EXPECT_FLOAT_EQ(engine->audio().playerEffectsVolume(), 0.8f);
  EXPECT_FLOAT_EQ(engine->audio().playerMusicVolume(), 1.0f) << "the music is a volume of its own";
  // Eight steps already lead from 80 to 0, so the last four press against the floor.
  for (int i = 0; i < 12; ++i) options()->EffectsDown();
  EXPECT_EQ(stored("EFFECTS_VOLUME"), 0) << "0 is the floor";

  press(Key::Escape);
  EXPECT_FALSE(options()->open());
  EXPECT_FALSE(shown(find("Dialogs/QuitGUI"))) << "one Escape backs out of one screen";
  // The focus goes back to the menu's first button, not to the OptionsButton that opened the
  // screen.
  EXPECT_EQ(focused(), "MenuGUI/PlayButton");
}

TEST_F(OptionsEnv, AKeyInUseIsSwappedAndTheGameHearsTheNewKey) {
  // Open() opens the screen, while open() in lower case asks whether it is open.
  options()->Open();
  frames(1);
  auto* jumpKey = find("OptionsGUI/Panel/Dialog/Bindings/jump/Key")->getComponent<Button>();
  // Focused by hand, so that the check after the key press has a place the focus could wrongly
  // have moved from.
  jumpKey->focus();
  ASSERT_TRUE(jumpKey->click());
  frames(1);
  // Three dots mark a binding that waits for its new key.
  EXPECT_EQ(text("OptionsGUI/Panel/Dialog/Bindings/jump/Key/Text"), "...");
  // Down belongs to squat and also moves the focus, so this one key tries both the swap and the
  // rule that a waiting binding takes the key for itself. Squat receives jump's old Space, and
  // neither action is left without a key.
  pressPhysical(Key::Down);
  EXPECT_EQ(text("OptionsGUI/Panel/Dialog/Message"), "DOWN WAS ON SQUAT / PIPE: SWAPPED");
  EXPECT_EQ(text("OptionsGUI/Panel/Dialog/Bindings/jump/Key/Text"), "DOWN");
  EXPECT_EQ(text("OptionsGUI/Panel/Dialog/Bindings/squat/Key/Text"), "SPACE");
  EXPECT_EQ(focused(), "jump/Key") << "the arrow was the answer, not a move of the focus";
  EXPECT_EQ(prefs().getString("KEY_jump"), "Down");
  EXPECT_EQ(prefs().getString("KEY_squat"), "Space");
  // The game goes on asking for Space to jump. The route turns the physical Down into Space, so a
  // rebinding changes the route and not the code that reads the key.
  engine->input().pressKey(Key::Down, true);
  EXPECT_TRUE(engine->input().getKey(Key::Space)) << "the game's jump key is held";
  engine->input().pressKey(Key::Down, false);
  frames(1);

  // Escape cancels a wait and leaves the screen open; a second one closes it.
  ASSERT_TRUE(find("OptionsGUI/Panel/Dialog/Bindings/bomb/Pad")->getComponent<Button>()->click());
  frames(1);
  pressPhysical(Key::Escape);
  EXPECT_TRUE(options()->open());
  // GameAction::Count stands for "no action is waiting for a key".
  EXPECT_EQ(options()->capturing(), GameAction::Count);
  EXPECT_EQ(text("OptionsGUI/Panel/Dialog/Bindings/bomb/Pad/Text"), "RB");

  options()->ResetKeys();
  EXPECT_EQ(prefs().getString("KEY_jump"), "Space");
  // After the reset the physical Space leads to Space again, so the live routes were put back
  // along with the stored names.
  engine->input().pressKey(Key::Space, true);
  EXPECT_TRUE(engine->input().getKey(Key::Space));
}

TEST_F(OptionsEnv, TheTouchSettingCyclesAndIsKept) {
  options()->Open();
  options()->TouchNext();
  EXPECT_EQ(text("OptionsGUI/Panel/Dialog/Touch/Value"), "ALWAYS");
  // From ALWAYS the two steps lead to NEVER and one beyond it, and TouchPrev returns to NEVER. Had
  // the last step stopped at NEVER, TouchPrev would have landed on ALWAYS.
  options()->TouchNext();
  options()->TouchNext();
  options()->TouchPrev();
  EXPECT_EQ(text("OptionsGUI/Panel/Dialog/Touch/Value"), "NEVER");
  EXPECT_EQ(prefs().getString("TOUCH_CONTROLS"), "never");
}

TEST_F(OptionsEnv, ALockedLevelShakesAndSaysSo) {
  ASSERT_TRUE(find("Canvas/MenuGUI/PlayButton")->getComponent<Button>()->click());
  frames(1);
  Entity* locked = nullptr;
  for (LevelButton* b : world().findObjectsOfType<LevelButton>())
    if (b->locked && b->entity().getComponent<Animator>()) locked = &b->entity();
  ASSERT_NE(locked, nullptr);
  auto& log = static_cast<NullAudio&>(engine->audio());
  // Sounds from opening the menu and from the Play click must not pass for the answer to the tap.
  log.clearLog();
  locked->getComponent<Button>()->click();
  EXPECT_EQ(world().sceneName(), "MenuScene");
  auto* shake = locked->getComponent<Animator>();
  EXPECT_TRUE(shake->isPlaying() && shake->currentState() == "LockedShake");
  bool heard = false;
  // Part of the path is enough, so folder and file ending play no part.
  for (const AudioCall& c : log.log()) heard = heard || c.path.find("WeaponseEmptySound") != std::string::npos;
  EXPECT_TRUE(heard);
}

TEST_F(OptionsEnv, TheUnlockAllPadlockIsForDevelopersOnly) {
  const char* padlock = "Canvas/LevelSelectGUI/TopBar/UnlockAllButton";
  ASSERT_TRUE(find("Canvas/MenuGUI/PlayButton")->getComponent<Button>()->click());
  frames(1);
  ASSERT_TRUE(find(padlock)->activeInHierarchy());
  // The padlock is active and yet not shown, so being active does not mean that a player can see
  // it.
  EXPECT_FALSE(shown(find(padlock)));
  GameContext context;
  context.developerMode = true;
  world().services().app = &context;
  // The menu is opened again, so that its start finds developer mode switched on.
  open();
  ASSERT_TRUE(find("Canvas/MenuGUI/PlayButton")->getComponent<Button>()->click());
  frames(1);
  EXPECT_TRUE(shown(find(padlock)));
  // The context is a local and the services hold a plain pointer to it. The fixture's world
  // outlives this function, so the pointer has to be taken back first.
  world().services().app = nullptr;
}

}  // namespace
}  // namespace leap::test
