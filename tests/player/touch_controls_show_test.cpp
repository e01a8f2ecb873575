// The on-screen controls come with touch and go with the keys: the rule on its own, then in the HUD (hidden
// controls still answer the touch that brings them back, and the weapon panel leaves the play field).
#include "player/touch_controls_show.h"

#include <gtest/gtest.h>

#include "harness/ui_target.h"
#include "platform/ui/ui_rect_transform.h"
#include "ui/hud_env.h"

namespace leap::test {
namespace {

// The first five fields go to shouldShow in this order, and shown is the answer expected back.
// wasShown is the state from before the call: with the mouse away from the controls, it alone
// separates the Mouse row that expects true from the one that expects false.
struct RuleCase {
  TouchControlsMode mode;
  bool touchFirst;
  InputDevice last;
  bool mouseOver, wasShown, shown;
};

class Rule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(Rule, ShownOnlyWhenTouchIsInUse) {
  const RuleCase c = GetParam();
  EXPECT_EQ(TouchControlsShow::shouldShow(c.mode, c.touchFirst, c.last, c.mouseOver, c.wasShown), c.shown);
}

using M = TouchControlsMode;
using D = InputDevice;
// In Auto a keyboard hides controls that were shown, but not when touchFirst is set. Always and
// Never override the device, so Never stays false even for a touch with the controls already
// shown.
INSTANTIATE_TEST_SUITE_P(
    TouchControls, Rule,
    ::testing::Values(RuleCase{M::Auto, false, D::None, false, false, false},      // a desktop starts on the keys
                      RuleCase{M::Auto, false, D::Touch, false, false, true},      // the first touch
                      RuleCase{M::Auto, false, D::Keyboard, false, true, false},   // a key sends them away
                      RuleCase{M::Auto, false, D::Gamepad, false, true, false},
                      RuleCase{M::Auto, false, D::Mouse, true, false, true},       // the mouse over them
                      RuleCase{M::Auto, false, D::Mouse, false, true, true},       // and they stay for it
                      RuleCase{M::Auto, false, D::Mouse, false, false, false},
                      RuleCase{M::Auto, true, D::Keyboard, false, false, true},    // a phone keeps them
                      RuleCase{M::Always, false, D::Keyboard, false, false, true},
                      RuleCase{M::Never, false, D::Touch, true, true, false},
                      RuleCase{M::Never, true, D::Touch, false, false, false}));

constexpr const char* kPad = "GUIS/MainGUI/ControlsGUI/DPad";

// Multiplies the image's own alpha by the alpha of its state tint, so a zero in either one reads
// as hidden. The path must name an entity that has an Image.
float drawnAlpha(HudEnv& env, const char* path) {
  auto* img = env.ui(path)->getComponent<Image>();
  return img->color.a * img->stateTint.a;
}

TEST(TouchControlsInTheHud, AutoHidesThemUntilATouchWhichAlsoWalks) {
  HudEnv env;
  ASSERT_TRUE(env.loadAndPlay());
  Entity* panel = env.ui("GUIS/MainGUI/WeaponsPanel");
  EXPECT_EQ(drawnAlpha(env, kPad), 0) << "nobody has touched the screen";
  EXPECT_EQ(panel->getComponent<RectTransform>()->anchorMin.y, 1) << "the weapon panel waits at the top";

  Vec2 at;
  std::string err;
  ASSERT_TRUE(uiElementScreenPoint(*env.ui(kPad), nullptr, at, err)) << err;
  at.x += 60;  // the right half of the pad
  // Down and Up carry the same pointer id, so they form one touch. It is released before the key
  // is tapped, which makes the key the latest input when the controls are expected to hide.
  env.input.injectPointer(1, PointerEvent::Down, at);
  env.frame();
  EXPECT_GT(drawnAlpha(env, kPad), 0.2f) << "a touch shows them";
  EXPECT_EQ(env.ui(kPad)->getComponent<Image>()->sprite->name, "ui_hud/dpad_right") << "and that touch walks";
  EXPECT_EQ(panel->getComponent<RectTransform>()->anchorMin.y, 0) << "the weapon panel is back above A and B";
  env.input.injectPointer(1, PointerEvent::Up, at);
  env.frame();

  env.tapKey(Key::Right);
  EXPECT_EQ(drawnAlpha(env, kPad), 0) << "a key sends them away";
}

// Each mode gets its own HudEnv in its own block, so the first HUD is gone before the second is
// built. The preference is written before loadAndPlay so that the HUD starts with it.
TEST(TouchControlsInTheHud, NeverTakesThemOffTheScreenAndAlwaysKeepsThem) {
  {
    HudEnv env;
    env.prefs->setString("TOUCH_CONTROLS", "never");
    ASSERT_TRUE(env.loadAndPlay());
    // This asks whether the controls are shown at all, not for their alpha: in Auto they are
    // merely drawn at zero and still take a touch.
    EXPECT_FALSE(env.shown("GUIS/MainGUI/ControlsGUI"));
  }
  {
    HudEnv env;
    env.prefs->setString("TOUCH_CONTROLS", "always");
    ASSERT_TRUE(env.loadAndPlay());
    env.tapKey(Key::Right);
    EXPECT_TRUE(env.shown("GUIS/MainGUI/ControlsGUI"));
    EXPECT_GT(drawnAlpha(env, kPad), 0.2f);
  }
}

TEST(HudDigits, TheScoreAndCoinsShowAsNumbersBesideTheBarsAndInTheStore) {
  HudEnv env;
  ASSERT_TRUE(env.loadAndPlay());
  env.hud()->UpdateScoreText(1200, true);
  env.hud()->UpdateCoinsText(37, true);
  env.frame();
  EXPECT_EQ(env.text("GUIS/MainGUI/ScoreBar/ScoreDigits"), "1200");
  EXPECT_EQ(env.text("GUIS/MainGUI/CoinsBar/CoinsDigits"), "37");
  EXPECT_EQ(env.text("GUIS/StoreGUI/Panel/Coins"), "Coins: 37");
  // With false the amount is added to the score, 1200 + 50 = 1250, rather than replacing it.
  env.hud()->UpdateScoreText(50, false);
  env.frame();
  EXPECT_EQ(env.text("GUIS/MainGUI/ScoreBar/ScoreDigits"), "1250");
  EXPECT_GT(env.ui("GUIS/MainGUI/ScoreBar/Frame/Fill")->getComponent<Image>()->fillAmount, 0) << "the bar stays";
}

}  // namespace
}  // namespace leap::test
