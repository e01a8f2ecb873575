// The world pages of the menu scene: one page per 20 levels opened at the page of the highest unlocked level,
// their buttons with numbers, castles, stars and locks from the stored progress, the arrows that slide the
// pages, and the taps that start a level.
#include <cmath>

#include "platform/ui/ui_image.h"
#include "ui/level_select_world_view.h"
#include "ui/menu_env.h"

namespace leap::test {
namespace {

// Opens the menu scene with chosen progress in the store and reads the pages back from the
// entities it built. Levels sit on pages side by side in one container, and sliding moves that
// container by a page width, so its offsets tell which page is in view. Hidden pages, arrows and
// pictures have a scale of zero and can still be found, which is why the tests look at scale and
// not at activity. Progress and level count must be set before the menu is opened, while the flag
// that allows a slide lives in GameManager and outlasts the scene.
class PagesEnv : public MenuEnv {
 protected:
  Entity* container() { return find("Canvas/LevelSelectGUI/PagesView/ButtonsGUI"); }
  RectTransform* containerRect() { return container()->getComponent<RectTransform>(); }
  std::vector<LevelSelectWorldView*> pages() {
    std::vector<LevelSelectWorldView*> r;
    for (Entity* e : container()->children())
      if (auto* v = e->getComponent<LevelSelectWorldView>()) r.push_back(v);
    return r;
  }
  // The world-page button of a level.
  LevelButton* pageButton(int level) {
    // Searches just the direct children of the pages and returns null for a level that has no
    // button, which the part-page test relies on.
    for (auto* v : pages())
      for (Entity* e : v->entity().children())
        if (auto* b = e->getComponent<LevelButton>(); b && b->lvl == level) return b;
    return nullptr;
  }
  // Pages are laid out in the container's own units, but its offsets count in its parent's, so the
  // width is multiplied by the container's scale.
  float pageStep() { return StartGame::kPageWidth * container()->localScale().x; }
  // The index of the one page shown, -1 when not exactly one is.
  int shownPage() {
    // -1 stands for no page as well as for several, so it is also the answer while a slide shows
    // two.
    int found = -1, count = 0;
    auto p = pages();
    for (size_t i = 0; i < p.size(); ++i)
      if (p[i]->entity().localScale().x > 0) {
        found = static_cast<int>(i);
        ++count;
      }
    return count == 1 ? found : -1;
  }
};

TEST_F(PagesEnv, ThePagesOpenAtThePageOfTheHighestUnlockedLevel) {
  struct Case {
    int stored;
    int page;
  };
  // The page is (level - 1) / 20 in whole numbers: 20 gives 0, 21 gives 1 and 80 gives 3. A stored
  // 500 would give 24 and is held to the last page, 3.
  for (Case c : {Case{1, 0}, Case{20, 0}, Case{21, 1}, Case{40, 1}, Case{41, 2}, Case{80, 3}, Case{500, 3}}) {
    SCOPED_TRACE("highest unlocked level " + std::to_string(c.stored));
    store(StaticStrings::PrefsMaxUnlockedLvl, c.stored);
    openLater();
    ASSERT_EQ(pages().size(), 4u);
    // Both offsets move by the same amount, so the container is shifted without being stretched.
    EXPECT_FLOAT_EQ(containerRect()->offsetMin().x, -pageStep() * static_cast<float>(c.page));
    EXPECT_FLOAT_EQ(containerRect()->offsetMax().x, -pageStep() * static_cast<float>(c.page));
    EXPECT_EQ(shownPage(), c.page) << "only the page in view is drawn";
  }
}

TEST_F(PagesEnv, EachPageHoldsItsTwentyLevelsInAFiveByFourGrid) {
  openLater();
  auto p = pages();
  ASSERT_EQ(p.size(), 4u);
  for (int index = 0; index < 4; ++index) {
    SCOPED_TRACE("page " + std::to_string(index));
    Entity& page = p[static_cast<size_t>(index)]->entity();
    EXPECT_EQ(page.localPosition().x, 800.0f * static_cast<float>(index));
    EXPECT_EQ(page.parent(), container());
    EXPECT_EQ(page.find("PrevButton")->localScale().x > 0, index != 0) << "no way back from the first page";
    EXPECT_EQ(page.find("NextButton")->localScale().x > 0, index != 3) << "nor on from the last";
    auto* bg = page.find("Frame/Background")->getComponent<Image>();
    EXPECT_EQ(bg->sprite->name, "ui_menu/loading_world" + std::to_string(index + 1));
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 5; ++c) {
        // Page 1, row 2, column 3 gives 20 + 10 + 3 + 1 = level 34, placed at x = 85 * 3 - 170 =
        // 85 and y = 127.5 - 85 * 2 = -42.5. Rows run downwards, so y falls as the level rises.
        const int level = 20 * index + 5 * r + c + 1;
        LevelButton* b = pageButton(level);
        ASSERT_TRUE(b) << "level " << level;
        EXPECT_EQ(b->entity().parent(), &page);
        EXPECT_EQ(b->entity().localPosition(), (Vec3{85.0f * c - 170, 127.5f - 85.0f * r, 0}));
      }
  }
}

TEST_F(PagesEnv, APartPageHoldsOnlyTheLevelsThatExist) {
  // Has to come before openLater(), which builds the pages from it. 45 levels fill two pages and
  // leave 41 to 45 for a third, whose next arrow is therefore hidden; TearDown restores the count.
  StaticStrings::LevelsCount = 45;
  openLater();
  auto p = pages();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_TRUE(pageButton(45));
  EXPECT_FALSE(pageButton(46));
  EXPECT_EQ(p[2]->entity().find("NextButton")->localScale().x, 0.0f);
  EXPECT_GT(p[1]->entity().find("NextButton")->localScale().x, 0.0f);
}

TEST_F(PagesEnv, ButtonsShowNumbersCastlesStarsAndLocksFromTheStoredProgress) {
  // Level 1 gets no unlock entry, yet the table below expects it open.
  storeLevel(StaticStrings::PrefsUnlockedLevels, 2, 1);
  storeLevel(StaticStrings::PrefsUnlockedLevels, 10, 1);
  storeLevel(StaticStrings::PrefsUnlockedLevels, 20, 1);
  storeLevel(StaticStrings::PrefsStars, 1, 3);
  storeLevel(StaticStrings::PrefsStars, 2, 1);
  storeLevel(StaticStrings::PrefsStars, 10, 2);
  storeLevel(StaticStrings::PrefsStars, 20, 7);  // no picture stands for it
  storeLevel(StaticStrings::PrefsStars, 3, 3);   // stars of a level that is not unlocked
  openLater();
  struct Case {
    int level;
    bool open;
    bool castle;
    const char* stars;  // "" for none shown
  };
  // A castle needs both a multiple of ten and an open level: 10 and 20 show one, while 30 is
  // locked and does not. Level 3 shows that a lock hides stored stars.
  for (Case c : {Case{1, true, false, "ui_menu/stars_3"}, Case{2, true, false, "ui_menu/stars_1"},
                 Case{3, false, false, ""}, Case{10, true, true, "ui_menu/stars_2"}, Case{20, true, true, ""},
                 Case{30, false, false, ""}, Case{11, false, false, ""}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    LevelButton* b = pageButton(c.level);
    ASSERT_TRUE(b);
    Entity& e = b->entity();
    EXPECT_EQ(b->locked, !c.open);
    EXPECT_EQ(e.getComponent<Image>()->sprite->name, c.open ? "ui_menu/level_btn" : "ui_menu/level_btn_locked");
    EXPECT_EQ(e.find("Text")->localScale().x > 0, c.open && !c.castle);
    EXPECT_EQ(e.find("Castle")->localScale().x > 0, c.castle);
    if (c.open) {
      // The text is set even on a castle button, where the line above expects it hidden.
      EXPECT_EQ(e.find("Text")->getComponent<Text>()->text, std::to_string(c.level));
    }
    Entity* stars = e.find("Stars");
    // The first character of an empty string is its terminating zero, so this asks whether any
    // stars are expected.
    EXPECT_EQ(stars->localScale().x > 0, *c.stars != 0);
    if (*c.stars) {
      EXPECT_EQ(stars->getComponent<Image>()->sprite->name, c.stars);
    }
  }
}

TEST_F(PagesEnv, ANewPlayerCanStartOnlyLevelOneAndEveryLevelWithAllUnlocked) {
  openLater();
  // click() returns true even on a locked button, since the button itself takes the click; that
  // the scene stays the same after a frame is the real check.
  ASSERT_TRUE(pageButton(2)->entity().getComponent<Button>()->click());
  frames(1);
  EXPECT_EQ(world().sceneName(), "MenuScene") << "a locked page button does nothing";

  ASSERT_TRUE(pageButton(1)->entity().getComponent<Button>()->click());
  // The loading picture is up within the click, while the scene changes in the next frame.
  EXPECT_TRUE(shown(find("Canvas/LoadingGUI")));
  frames(1);
  EXPECT_EQ(world().sceneName(), menu::kGameScene);
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 1);

  // Pages built while every level is unlocked (switched on after the menu's creation cleared it).
  GameManager::Instance().firstStart = false;
  load();
  // The flag must be set between load() and the first frame: earlier, the menu's creation clears
  // it, and later, the pages have been built without it. openLater() leaves no such gap.
  StaticStrings::UnlockAllLevels = true;
  frames(2);
  LevelButton* b = pageButton(37);
  ASSERT_TRUE(b);
  EXPECT_FALSE(b->locked);
  ASSERT_TRUE(b->entity().getComponent<Button>()->click());
  frames(1);
  EXPECT_EQ(world().sceneName(), menu::kGameScene);
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 37);
}

TEST_F(PagesEnv, TheArrowsSlideOnePageAtATime) {
  store(StaticStrings::PrefsMaxUnlockedLvl, 21);
  openLater();
  GameManager& g = GameManager::Instance();
  auto p = pages();
  const float step = pageStep();
  ASSERT_FLOAT_EQ(containerRect()->offsetMin().x, -step);

  Button* next = p[1]->entity().find("NextButton")->getComponent<Button>();
  ASSERT_TRUE(next->click());
  EXPECT_FALSE(g.canSlideWorlds) << "no second slide while one runs";
  // 6 and then 12 frames make 0.3 s, still within the slide, with an extra click in between. Had
  // that click counted, the container would not stop at exactly two steps.
  frames(6);
  EXPECT_TRUE(next->click());  // ignored
  frames(12);
  EXPECT_EQ(shownPage(), -1) << "both pages of the slide are drawn while it runs";
  frames(8);  // 26 frames > 0.4 s
  EXPECT_TRUE(g.canSlideWorlds);
  EXPECT_FLOAT_EQ(containerRect()->offsetMin().x, -2 * step) << "exactly one page on";
  EXPECT_FLOAT_EQ(containerRect()->offsetMax().x, -2 * step);
  EXPECT_EQ(shownPage(), 2);

  ASSERT_TRUE(p[2]->entity().find("PrevButton")->getComponent<Button>()->click());
  seconds(0.5);
  EXPECT_FLOAT_EQ(containerRect()->offsetMin().x, -step);
  EXPECT_EQ(shownPage(), 1);
}

TEST_F(PagesEnv, LeavingTheMenuMidSlideLeavesTheArrowsWorkingNextTime) {
  openLater();
  // The slide is cut off after 3 frames, so it never reaches the end where the flag would be set
  // again. As GameManager outlives the scene, a flag left false would keep the arrows dead in the
  // next menu.
  pages()[0]->NextWorld();
  ASSERT_FALSE(GameManager::Instance().canSlideWorlds);
  frames(3);
  ASSERT_TRUE(pageButton(1)->entity().getComponent<Button>()->click());
  frames(1);
  ASSERT_EQ(world().sceneName(), menu::kGameScene);
  EXPECT_TRUE(GameManager::Instance().canSlideWorlds);
}

}  // namespace
}  // namespace leap::test
