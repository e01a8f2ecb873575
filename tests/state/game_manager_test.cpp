/*
 * Checks the process-wide GameManager: how weapon counts are refilled from level and store, what
 * each kind of reset clears, how references to entities go absent, and what the dump contains. The
 * fixture gives every test a freshly reset instance wired to its own Prefs store and log. Since
 * the instance outlives each test, anything it points at must be detached before that object dies.
 * Weapon tests follow one order: write the stored counts, set CurrentLevel, call ResetWeaponseVal,
 * read the counters.
 */
#include "state/game_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "config/static_strings.h"
#include "platform/base/json_out.h"
#include "platform/base/log.h"
#include "platform/device/prefs.h"
#include "support/test_world.h"

namespace leap {
namespace {

class GameManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The reset comes before the wiring below because it also sets prefs and log to null.
    GameManager::ResetInstanceForTests();
    StaticStrings::ResetToDefaults();
    dir_ = test::freshDir("game-manager");
    std::string error;
    prefs_ = Prefs::open(dir_, &log_, &error);
    ASSERT_TRUE(prefs_) << error;
    gm().prefs = prefs_.get();
    gm().log = &log_;
  }
  void TearDown() override {
    // The instance lets go of the store before prefs_ is destroyed, and the folder is deleted only
    // after the store has closed.
    GameManager::ResetInstanceForTests();
    StaticStrings::ResetToDefaults();
    prefs_.reset();
    std::filesystem::remove_all(dir_);
  }
  static GameManager& gm() { return GameManager::Instance(); }

  // Declared before prefs_ and so destroyed after it, since the store is opened with a pointer to
  // this log.
  Log log_{false};
  std::string dir_;
  std::unique_ptr<Prefs> prefs_;
};

struct Counts {
  // The rows below fill these by position, so the order matters.
  int flame, leaser, bomb, bullet;
};

struct WeaponCase {
  const char* name;
  int level;
  // A key left out is never written, which differs from storing 0.
  std::map<std::string, int> stored;
  Counts expected;
};

// Up to level 5 the default of 6 is a floor: a stored 2 becomes 6 and a stored 9 stays 9. From
// level 6 the stored count is taken as it is, so 2 stays 2 and a missing key gives 0.
const WeaponCase kWeaponCases[] = {
    {"early level, nothing stored", 3, {}, {6, 6, 6, 6}},
    {"early level, low and high counts", 3, {{"BombVal", 9}, {"FlameVal", 2}}, {6, 6, 9, 6}},
    {"level 5 is still early", 5, {{"FlameVal", 5}, {"LeaserVal", 6}, {"BombVal", 7}, {"BulletVal", 0}},
     {6, 6, 7, 6}},
    {"level 6, nothing stored", 6, {}, {0, 0, 0, 0}},
    {"level 6 keeps low counts", 6, {{"BombVal", 9}, {"FlameVal", 2}}, {2, 0, 9, 0}},
    {"each counter reads its own key", 40, {{"FlameVal", 11}, {"LeaserVal", 12}, {"BombVal", 13}, {"BulletVal", 14}},
     {11, 12, 13, 14}},
    {"drop amounts are not weapon counts", 2, {{"FlameDropVal", 20}, {"BombDropVal", 20}}, {6, 6, 6, 6}},
};

TEST_F(GameManagerTest, ResetWeaponseValByLevelAndStoredCounts) {
  for (const WeaponCase& c : kWeaponCases) {
    SCOPED_TRACE(c.name);
    // The rows share one store, so keys of the previous row would otherwise leak into this one.
    prefs_->deleteAll();
    for (auto& [key, value] : c.stored) prefs_->setInt(key, value);
    // Leftovers from an earlier level must not survive the refill.
    gm().FlameVal = gm().LeaserVal = gm().BombVal = gm().BulletVal = 99;
    // Must be set before the refill, which picks its rule by level.
    gm().CurrentLevel = c.level;
    gm().ResetWeaponseVal();
    EXPECT_EQ(gm().FlameVal, c.expected.flame);
    EXPECT_EQ(gm().LeaserVal, c.expected.leaser);
    EXPECT_EQ(gm().BombVal, c.expected.bomb);
    EXPECT_EQ(gm().BulletVal, c.expected.bullet);
  }
}

// The four expected results differ, so a counter that used another's default would show. LeaserVal
// ends at 4 because the stored count is above its default of 1.
TEST_F(GameManagerTest, ResetWeaponseValUsesTheCurrentDefaults) {
  StaticStrings::Flame_DefaultVal = 8;
  StaticStrings::Leaser_DefaultVal = 1;
  StaticStrings::Bombr_DefaultVal = 3;
  StaticStrings::Bullet_defaultVal = 10;
  prefs_->setInt("LeaserVal", 4);
  gm().CurrentLevel = 1;
  gm().ResetWeaponseVal();
  EXPECT_EQ(gm().FlameVal, 8);
  EXPECT_EQ(gm().LeaserVal, 4);
  EXPECT_EQ(gm().BombVal, 3);
  EXPECT_EQ(gm().BulletVal, 10);
}

TEST_F(GameManagerTest, ResetWeaponseValWithoutAStoreCountsAsNothingStored) {
  // Without a store, level 4 still gives the default of 6 and level 7 gives 0, just as an empty
  // store would.
  gm().prefs = nullptr;
  gm().CurrentLevel = 4;
  gm().ResetWeaponseVal();
  EXPECT_EQ(gm().BombVal, 6);
  gm().CurrentLevel = 7;
  gm().ResetWeaponseVal();
  EXPECT_EQ(gm().BombVal, 0);
  EXPECT_EQ(gm().FlameVal, 0);
}

TEST_F(GameManagerTest, ResetWeaponseValLogsTheLevel) {
  gm().CurrentLevel = 12;
  gm().ResetWeaponseVal();
  auto lines = log_.lines();
  // Guards the unsigned size() - 2 below from wrapping. The lines are counted from the end because
  // others may have been logged earlier.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "ResetWeaponseVal :");
  EXPECT_EQ(lines.back(), "ResetWeaponseVal => ....CurrentLevel=====================12");
}

// Each field starts with a value other than its initial one, so a cleared field and a kept one can
// be told apart. Note that checkpointPosition and scoreCheckpoint survive while checkpointReached
// is cleared, so a stored position alone does not mean a checkpoint is active.
TEST_F(GameManagerTest, ResetClearsOnlyTheAttemptState) {
  GameManager& g = gm();
  g.mapBoundsMin = 12;
  g.gameStarted = true;
  g.score = 1500;
  g.checkpointReached = true;
  g.mapBoundsMax = 180;
  g.CurrentLevel = 9;
  g.coins = 42;
  g.BombVal = 3;
  g.maxScore = 9000;
  g.checkpointPosition = {33, 4};
  g.scoreCheckpoint = 700;
  g.firstStart = false;

  g.Reset();

  EXPECT_EQ(g.mapBoundsMin, 0);
  EXPECT_FALSE(g.gameStarted);
  EXPECT_EQ(g.score, 0);
  EXPECT_FALSE(g.checkpointReached);
  EXPECT_EQ(g.mapBoundsMax, 180);
  EXPECT_EQ(g.CurrentLevel, 9);
  EXPECT_EQ(g.coins, 42);
  EXPECT_EQ(g.BombVal, 3);
  EXPECT_EQ(g.maxScore, 9000);
  EXPECT_EQ(g.checkpointPosition, Vec2(33, 4));
  EXPECT_EQ(g.scoreCheckpoint, 700);
  EXPECT_FALSE(g.firstStart);
}

TEST_F(GameManagerTest, ResetInstanceForTestsRestoresInitialValues) {
  // Kept to show that the reset changes the object in place, so pointers and references to the
  // instance stay valid across it.
  GameManager* before = &gm();
  test::TestWorld tw;
  Entity* hero = tw.world->create("Hero");
  gm().player = hero;
  gm().CurrentLevel = 17;
  gm().canSlideWorlds = false;
  gm().firstStart = false;
  gm().BonusLevelType = Enums::Clouds;
  gm().bonusCloudsSpawn = {5, 6};
  gm().FlameDropVal = 4;
  gm().checkpointIsSwimming = true;

  GameManager::ResetInstanceForTests();

  GameManager& g = gm();
  EXPECT_EQ(&g, before);  // the same object, put back in place
  EXPECT_EQ(g.CurrentLevel, 1);
  EXPECT_TRUE(g.canSlideWorlds);
  EXPECT_TRUE(g.firstStart);
  EXPECT_FALSE(g.player);
  EXPECT_EQ(g.BonusLevelType, Enums::Underground);
  EXPECT_EQ(g.bonusCloudsSpawn, Vec2(0, 0));
  EXPECT_EQ(g.FlameDropVal, 0);
  EXPECT_FALSE(g.checkpointIsSwimming);
  EXPECT_EQ(g.prefs, nullptr);
  EXPECT_EQ(g.log, nullptr);
}

TEST_F(GameManagerTest, SnapshotOutlivesTheSceneWhileReferencesGoAbsent) {
  // Local to the test body, so this world is gone before TearDown resets GameManager. That is why
  // the references are dropped by hand at the end.
  test::TestWorld tw;
  Entity* hero = tw.world->create("Hero");
  Entity* hud = tw.world->create("MainGUI");
  gm().player = hero;
  gm().GameGUICanvas = hud;
  gm().checkpointReached = true;
  gm().checkpointPosition = {40.5f, 3};
  gm().scoreCheckpoint = 850;
  ASSERT_EQ(gm().player.get(), hero);

  tw.world->destroy(hero);
  tw.world->destroy(hud);
  // Lets the world finish the two destructions before the references are read.
  tw.frames(1);

  EXPECT_FALSE(gm().player);
  EXPECT_EQ(gm().GameGUICanvas.get(), nullptr);
  EXPECT_TRUE(gm().checkpointReached);
  EXPECT_EQ(gm().checkpointPosition, Vec2(40.5f, 3));
  EXPECT_EQ(gm().scoreCheckpoint, 850);
  gm().player.reset();  // nothing may point into the world once it is gone
  gm().GameGUICanvas.reset();
}

TEST_F(GameManagerTest, DumpWritesEveryFieldByName) {
  test::TestWorld tw;
  Entity* hero = tw.world->create("Hero");
  Entity* gone = tw.world->create("Coins");
  gm().player = hero;
  gm().gameCoinsObject = gone;
  // No frame runs after this, yet the dump must already write null for the destroyed entity.
  tw.world->destroy(gone);
  gm().bonusFallPosition = {1.5f, -2};
  gm().BonusLevelType = Enums::Water;
  gm().CurrentLevel = 12;
  gm().mapBoundsMax = 211.25f;

  JsonOut out;
  gm().DumpTo(out);
  const std::string& j = out.str();
  // Dropped before the first ASSERT, because a failed ASSERT leaves the test at once and would
  // keep references into a dead world. The dumped text belongs to out, so j stays valid.
  gm().player.reset();
  gm().gameCoinsObject.reset();

  ASSERT_FALSE(j.empty());
  EXPECT_EQ(j.front(), '{');
  EXPECT_EQ(j.back(), '}');
  // Each part includes the character after the value, so 12 cannot match 120. The closing brace in
  // the last part also pins BulletDropVal as the final field.
  for (const char* part : {
           "\"mapBoundsMin\":0,",
           "\"mapBoundsMax\":211.25,",
           "\"player\":\"Hero\",",
           "\"playerController\":null,",
           "\"gameCoinsObject\":null,",
           "\"BonusLevelType\":1,",
           "\"bonusFallPosition\":[1.5,-2],",
           "\"CurrentLevel\":12,",
           "\"canSlideWorlds\":true,",
           "\"menusBackSprite\":null,",
           "\"checkpointBackgroundSprites\":[null,null],",
           "\"audioClipCheckpoint\":null,",
           "\"BulletDropVal\":0}",
       }) {
    EXPECT_NE(j.find(part), std::string::npos) << part << "\nin " << j;
  }
  EXPECT_EQ(j.find("prefs"), std::string::npos);  // wiring is not game state
}

}  // namespace
}  // namespace leap
