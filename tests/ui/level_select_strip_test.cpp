// The level strip of the menu scene: it grows from the ten buttons placed in the scene to one per level, shows
// locks and the pointer from the stored progress, moves to the current level, scrolls, and starts levels.
#include <set>

#include "ui/menu_env.h"

namespace leap::test {
namespace {

// The scene supplies buttons 1 to 10 and each generation adds ten more, so 10 + 7 * 10 = 80. One
// frame is enough, because the strip is complete after the first.
TEST_F(MenuEnv, TheStripGrowsToEightyButtonsInSevenGenerations) {
  open(1);
  auto all = world().findAllWithTag(menu::kStripButtonTag);
  ASSERT_EQ(all.size(), 80u);
  // A set drops duplicates, so it reaches 80 entries only if no two buttons share a name.
  std::set<std::string> names;
  for (Entity* e : all) names.insert(e->name);
  EXPECT_EQ(names.size(), 80u) << "every copy has a name of its own";
  EXPECT_TRUE(names.count("Tov_LevelButton_10") && names.count("Tov_LevelButton_79"));

  auto b = stripButtons();
  // A slot stays null when no button carries that number. The assert stops the test here, before
  // the checks below dereference the slots.
  for (int n = 1; n <= 80; ++n) ASSERT_TRUE(b[static_cast<size_t>(n)]) << "button " << n;
  Entity* levels = find("Canvas/Tov_LevelSelectGUI/Levels");
  const float step = b[1]->stripPageStep();
  EXPECT_EQ(step, 1280.0f - 116.0f);
  // Starts at 11 because the ten scene buttons have no neighbour ten below. Each copy is measured
  // against the previous generation, e.g. 25 against 15, one step of 1164 further right.
  for (int n = 11; n <= 80; ++n) {
    SCOPED_TRACE("button " + std::to_string(n));
    Entity* e = &b[static_cast<size_t>(n)]->entity();
    EXPECT_EQ(e->parent(), levels) << "copies hang under the strip's parent";
    EXPECT_NEAR(e->localPosition().x, b[static_cast<size_t>(n - 10)]->entity().localPosition().x + step, 1e-3)
        << "one strip page on from the button ten below";
  }
  // Button 80 is seven copies away from button 10 of the scene.
  const float x80 = b[80]->entity().localPosition().x;
  // Seven steps make 7 * 1164 = 8148 units. The tolerance is wider than for a single step, since
  // float rounding adds up over the generations.
  EXPECT_NEAR(x80, b[10]->entity().localPosition().x + 7 * step, 1e-2);
  // Scrolling right moves the strip left, so the limit is negative: at that position button 80
  // sits at the origin of the strip's parent.
  EXPECT_EQ(StaticStrings::LevelsMenuMaxScrollRight, -x80);
  EXPECT_TRUE(menuController()->ScrollMenuToCurrentLevel) << "the complete strip may move";
  EXPECT_TRUE(StaticStrings::ShowAllLevels);
  EXPECT_FALSE(shown(world().findWithTag(menu::kComingSoonTag)));
}

TEST_F(MenuEnv, AShorterGameGrowsAShorterStrip) {
  // Must be set before the menu opens, since the first frame already grows the strip to this
  // count. 35 is no multiple of ten, so the last generation has to stop halfway, at 10 + 10 + 10 +
  // 5.
  StaticStrings::LevelsCount = 35;
  open(1);
  EXPECT_EQ(world().findAllWithTag(menu::kStripButtonTag).size(), 35u) << "one button per level, no more";
  EXPECT_TRUE(stripButtons()[35]);
}

TEST_F(MenuEnv, LocksAndThePointerComeFromTheStoredProgressAFrameLater) {
  store(StaticStrings::PrefsMaxUnlockedLvl, 14);
  load();
  // This frame completes the strip, but the buttons have not applied the progress yet: even button
  // 14, which is unlocked, still shows its lock. The second frame below brings the real state.
  frames(1);
  auto b = stripButtons();
  ASSERT_TRUE(b[14]);
  EXPECT_TRUE(shown(b[14]->entity().find("locked"))) << "not before the next frame";
  frames(1);
  for (int n = 1; n <= 80; ++n) {
    SCOPED_TRACE("button " + std::to_string(n));
    LevelButton* btn = b[static_cast<size_t>(n)];
    EXPECT_EQ(btn->UnlockedLovels, 14);
    // The highest unlocked level is itself open: 14 has no lock, 15 has one. The pointer marks 14
    // alone, not the open levels before it.
    EXPECT_EQ(shown(btn->entity().find("locked")), n > 14);
    EXPECT_EQ(btn->locked, n > 14);
    EXPECT_EQ(btn->entity().find("Pointer_")->localScale().x > 0, n == 14);
  }
}

TEST_F(MenuEnv, TheStripMovesTheCurrentLevelIntoViewButNotForANewPlayer) {
  store(StaticStrings::PrefsMaxUnlockedLvl, 14);
  openLater();
  StartGame* mc = menuController();
  auto b = stripButtons();
  // A button appears at the strip's x plus its own local x. Solving for the strip's x puts button
  // 14 exactly at kCurrentLevelX.
  const float target = LevelButton::kCurrentLevelX - b[14]->entity().localPosition().x;
  EXPECT_EQ(mc->NextLevelstpos.x, target);
  Entity* levels = find("Canvas/Tov_LevelSelectGUI/Levels");
  const float start = levels->localPosition().x;
  float last = std::abs(start - target);
  for (int s = 0; s < 6; ++s) {
    seconds(1);
    const float gap = std::abs(levels->localPosition().x - target);
    // The comparison is strict, so the strip must still be closing in during the sixth second.
    // Standing still, or moving away after an overshoot, fails here.
    EXPECT_LT(gap, last) << "eases toward the target, second " << s;
    last = gap;
  }
  EXPECT_LT(last, 0.01f * std::abs(start - target)) << "most of the way within a few seconds";
  EXPECT_EQ(levels->localPosition().y, mc->Levelsinitpos.y) << "only sideways";

  // A new player's strip stays, unless every level is unlocked.
  store(StaticStrings::PrefsMaxUnlockedLvl, 1);
  openLater();
  // Opening the menu again built a new scene, so the earlier pointer belongs to the old one and
  // has to be looked up afresh.
  levels = find("Canvas/Tov_LevelSelectGUI/Levels");
  const Vec3 still = levels->localPosition();
  // Gives the strip somewhere to go. Otherwise standing still could just mean that it was already
  // at its target.
  menuController()->NextLevelstpos = {-2000, 0, 0};
  seconds(1);
  EXPECT_EQ(levels->localPosition(), still);
  // Set only now because creating the menu clears the flag. The strip reacts without a reload.
  StaticStrings::UnlockAllLevels = true;
  seconds(1);
  EXPECT_LT(levels->localPosition().x, still.x);
}

TEST_F(MenuEnv, TheScrollButtonsMoveByFourHundredWithinTheStrip) {
  store(StaticStrings::PrefsMaxUnlockedLvl, 30);
  openLater();
  StartGame* mc = menuController();
  Entity* levels = find("Canvas/Tov_LevelSelectGUI/Levels");
  auto* back = find("Canvas/Tov_LevelSelectGUI/ScrollBack")->getComponent<Button>();
  auto* forward = find("Canvas/Tov_LevelSelectGUI/ScrollForward")->getComponent<Button>();
  const float limit = StaticStrings::LevelsMenuMaxScrollRight;
  // Makes sure the cases starting at -1000 are far from the right end, so a plain step of 400 is
  // not clamped.
  ASSERT_LT(limit, -8000.0f);
  struct Case {
    float x;
    Button* button;
    float target;
  };
  // Forward subtracts 400 and back adds 400, then the result is held between the limit and 0. From
  // -100, back would give 300 and becomes 0; from limit + 100, forward would give limit - 300 and
  // becomes limit. Starts already outside the range, 250 and limit - 50, are brought back to the
  // nearer end.
  for (Case c : {Case{-1000, forward, -1400}, Case{-1000, back, -600}, Case{-100, back, 0}, Case{250, back, 0},
                 Case{limit + 100, forward, limit}, Case{limit - 50, forward, limit}}) {
    SCOPED_TRACE("from " + std::to_string(c.x) + (c.button == back ? " back" : " forward"));
    levels->setLocalPosition({c.x, 190, 0});
    ASSERT_TRUE(c.button->click());
    // No frame runs after the click, so this is the target as the button set it, before any
    // easing. The y of 190 must come through unchanged.
    EXPECT_EQ(mc->NextLevelstpos, (Vec3{c.target, 190, 0}));
  }
}

TEST_F(MenuEnv, ThePlayButtonStartsTheHighestUnlockedLevel) {
  store(StaticStrings::PrefsMaxUnlockedLvl, 12);
  openLater();
  // Comes after the opening, which sets CurrentLevel from the stored progress. The click must
  // therefore replace 3 with 12.
  GameManager::Instance().CurrentLevel = 3;  // replaying an older level
  AudioSource* music = find(menu::kMenuController)->getComponent<AudioSource>();
  ASSERT_TRUE(music->isPlaying());
  ASSERT_TRUE(find("Canvas/Tov_LevelSelectGUI/PlayButton")->getComponent<Button>()->click());
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 12);
  // Checked before the next frame, which replaces the scene and the overlay with it.
  EXPECT_TRUE(shown(find("Canvas/LoadingGUI"))) << "the loading overlay covers the scene change";
  EXPECT_FALSE(music->isPlaying());
  frames(1);
  EXPECT_EQ(world().sceneName(), menu::kGameScene);
}

TEST_F(MenuEnv, StripButtonsStartTheirLevelUnlessLocked) {
  struct Case {
    int number;
    bool unlockAll;
    bool starts;
  };
  for (Case c : {Case{5, false, true}, Case{6, false, true}, Case{7, false, false}, Case{80, false, false},
                 Case{7, true, true}, Case{80, true, true}}) {
    SCOPED_TRACE("button " + std::to_string(c.number) + (c.unlockAll ? " with every level unlocked" : ""));
    StaticStrings::UnlockAllLevels = false;
    store(StaticStrings::PrefsMaxUnlockedLvl, 6);
    openLater();
    // The menu's creation clears this flag, so it can only be raised after openLater().
    StaticStrings::UnlockAllLevels = c.unlockAll;
    // Opening has set CurrentLevel to the stored 6. No case uses button 1, so a refused click is
    // recognised by the 1 that stays.
    GameManager::Instance().CurrentLevel = 1;
    LevelButton* b = stripButtons()[static_cast<size_t>(c.number)];
    // The click is accepted on locked buttons too; the refusal shows only in the scene and the
    // level afterwards.
    ASSERT_TRUE(b->entity().getComponent<Button>()->click());
    frames(1);
    EXPECT_EQ(world().sceneName(), c.starts ? menu::kGameScene : "MenuScene");
    EXPECT_EQ(GameManager::Instance().CurrentLevel, c.starts ? c.number : 1);
  }
}

}  // namespace
}  // namespace leap::test
