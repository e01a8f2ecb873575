// The rate dialog over the level-complete screen: its texts, its three buttons and what each leaves for the
// dialog's next turn after ShowRateDialogEvery more finished levels, the store page it opens (through the URL
// service, never a shell), and its keys.
#include <gtest/gtest.h>

#include <string>

#include "config/static_strings.h"
#include "platform/device/url_service.h"
#include "ui/hud_env.h"

namespace leap::test {
namespace {

struct RateEnv {
  HudEnv env;
  HeadlessUrlService urls{&env.tw.log, "https://play.google.com/store/apps/details?"};

  bool open() {
    env.world().services().urls = &urls;
    if (!env.loadAndPlay()) return false;
    env.hud()->LevelFinishShow(false);
    finishLevels(StaticStrings::ShowRateDialogEvery);
    return env.shown("GUIS/RateGUI");
  }
  // `n` more level-complete screens reaching their buttons.
  void finishLevels(int n) {
    for (int i = 0; i < n; ++i) env.hud()->EnableLevelFinishButtons();
    env.frame();
  }
  int rateWasDone() { return env.prefs->getInt("RATE_WAS_DONE"); }
};

TEST(RateDialog, WritesItsTextsFromTheStrings) {
  RateEnv r;
  ASSERT_TRUE(r.open());
  EXPECT_EQ(r.env.text("GUIS/RateGUI/Panel/Text"), "We make 80 levels for you ! \nPlease rate it 5 stars :-)");
  EXPECT_EQ(r.env.text("GUIS/RateGUI/Panel/OkButton/Text"), " Yees ^^ ");
  EXPECT_EQ(r.env.text("GUIS/RateGUI/Panel/LaterButton/Text"), "Later");
  EXPECT_EQ(r.env.text("GUIS/RateGUI/Panel/NeverButton/Text"), "Never");
}

struct Answer {
  const char* button;
  bool stopsForGood;
  bool opensStore;
};

std::ostream& operator<<(std::ostream& o, const Answer& a) { return o << a.button; }

class RateAnswer : public ::testing::TestWithParam<Answer> {};

TEST_P(RateAnswer, DecidesWhetherTheDialogComesBack) {
  const Answer& a = GetParam();
  RateEnv r;
  ASSERT_TRUE(r.open());
  r.env.click(std::string("GUIS/RateGUI/Panel/") + a.button);
  EXPECT_FALSE(r.env.shown("GUIS/RateGUI"));
  EXPECT_EQ(r.rateWasDone(), a.stopsForGood ? 1 : 0);
  if (a.opensStore) {
    ASSERT_EQ(r.urls.opened().size(), 1u);
    EXPECT_EQ(r.urls.opened()[0], "https://play.google.com/store/apps/details?id=com.leapling.game");
  } else {
    EXPECT_TRUE(r.urls.opened().empty());
  }
  // One short of the next turn the dialog stays away in every case; at the turn only "Later" lets it back.
  r.finishLevels(StaticStrings::ShowRateDialogEvery - 1);
  EXPECT_FALSE(r.env.shown("GUIS/RateGUI"));
  r.finishLevels(1);
  EXPECT_EQ(r.env.shown("GUIS/RateGUI"), !a.stopsForGood);
}

INSTANTIATE_TEST_SUITE_P(Buttons, RateAnswer,
                         ::testing::Values(Answer{"LaterButton", false, false}, Answer{"NeverButton", true, false},
                                           Answer{"OkButton", true, true}),
                         [](const auto& param) { return std::string(param.param.button); });

TEST(RateDialog, TheStorePageSettingDecidesWhereTheDesktopGoes) {
  RateEnv r;
  HeadlessUrlService own{&r.env.tw.log, "https://leapling.example.org/get?"};
  r.env.world().services().urls = &own;
  ASSERT_TRUE(r.env.loadAndPlay());
  r.finishLevels(StaticStrings::ShowRateDialogEvery);
  r.env.ui("GUIS/RateGUI")->sendMessage("OpenStore");
  ASSERT_EQ(own.opened().size(), 1u);
  EXPECT_EQ(own.opened()[0], "https://leapling.example.org/get?id=com.leapling.game");
}

TEST(RateDialog, TakesTheFocusAndAnswersTheKeys) {
  RateEnv r;
  ASSERT_TRUE(r.open());
  r.env.frame();
  Button* ok = r.env.ui("GUIS/RateGUI/Panel/OkButton")->getComponent<Button>();
  Button* later = r.env.ui("GUIS/RateGUI/Panel/LaterButton")->getComponent<Button>();
  EXPECT_TRUE(ok->focused);
  r.env.tapKey(Key::Right);
  EXPECT_TRUE(later->focused);
  // Escape is "Later"; the level-complete screen's next button has the focus again.
  r.env.tapKey(Key::Escape);
  EXPECT_FALSE(r.env.shown("GUIS/RateGUI"));
  EXPECT_EQ(r.rateWasDone(), 0);
  EXPECT_TRUE(r.env.ui("GUIS/LevelFinishGUI/Panel/NextLevelButton")->getComponent<Button>()->focused);
}

}  // namespace
}  // namespace leap::test
