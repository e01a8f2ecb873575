// The window: a default that fits the desktop at 19:11, the sizes offered, and what is remembered between runs.
#include "platform/device/window_fit.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/device/prefs.h"
#include "platform/device/window_memory.h"
#include "support/test_world.h"

namespace leap::test {
namespace {

TEST(WindowFit, TheLargest19By11SizeWithinNinetyPercentOfTheDesktop) {
  struct {
    Vec2i desktop, window;
  } cases[] = {
      {{1920, 1050}, {1615, 935}},  // a 1080p screen with a panel: limited by the height
      {{1280, 690}, {1064, 616}},   // a 720p laptop: no more 740 rows on a 720-row screen
      {{3840, 2100}, {3249, 1881}},
      {{1000, 2000}, {893, 517}},   // a tall screen: limited by the width
      {{0, 0}, {1280, 720}},        // unknown
  };
  for (const auto& c : cases) {
    const Vec2i w = fitWindowSize(c.desktop);
    EXPECT_EQ(w.x, c.window.x) << c.desktop.x << "x" << c.desktop.y;
    EXPECT_EQ(w.y, c.window.y) << c.desktop.x << "x" << c.desktop.y;
    if (c.desktop.x > 0) {
      EXPECT_LE(w.x, c.desktop.x * 9 / 10);
      EXPECT_LE(w.y, c.desktop.y * 9 / 10);
      EXPECT_EQ(w.x * 11, w.y * 19);
    }
  }
}

TEST(WindowFit, TheChoicesGrowUpToTheFittingSize) {
  const auto c = windowSizeChoices({1920, 1050});
  ASSERT_GE(c.size(), 2u);
  EXPECT_EQ(c.front().x, 950);
  EXPECT_EQ(c.back().x, 1615);
  for (size_t i = 1; i < c.size(); ++i) EXPECT_GT(c[i].x, c[i - 1].x);
  EXPECT_EQ(windowSizeChoices({}).size(), 1u);
}

TEST(WindowMemory, SizePlaceAndFullscreenComeBackAndBadSizesAreForgotten) {
  const std::string dir = freshDir("window");
  std::string err;
  {
    auto p = Prefs::open(dir, nullptr, &err);
    ASSERT_TRUE(p) << err;
    EXPECT_FALSE(WindowMemory::load(*p).sizeKnown) << "a first run fits the desktop";
    WindowMemory::save(*p, {-20, 40, 1330, 770}, true);
  }
  auto p = Prefs::open(dir, nullptr, &err);
  ASSERT_TRUE(p) << err;
  WindowMemory m = WindowMemory::load(*p);
  EXPECT_TRUE(m.sizeKnown && m.placeKnown && m.fullscreen);
  EXPECT_EQ(m.rect, (RectI{-20, 40, 1330, 770}));
  p->setInt("WINDOW_WIDTH", 50);
  m = WindowMemory::load(*p);
  EXPECT_FALSE(m.sizeKnown);
  EXPECT_FALSE(m.placeKnown) << "a place without a size is no use";
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace leap::test
