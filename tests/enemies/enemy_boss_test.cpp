// Bosses: the fight start (timer, boss music, the boss's own sound player), the death and the level end it
// brings (the next world's unlock, the same-frame finish from level 50, the final boss), the jumping boss, the
// swooping boss, and the game's eight boss templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "config/static_strings.h"
#include "enemies/boss_projectile.h"
#include "enemies/enemy_boss2.h"
#include "enemies/enemy_boss6.h"
#include "enemies/enemy_boss_base.h"
#include "enemy_world.h"
#include "platform/audio/audio_source.h"
#include "state/game_manager.h"

namespace leap {
namespace {

using test::EnemyWorld;

// A world with the game's boss templates (and their projectiles) beside the other enemy templates.
struct BossWorld : EnemyWorld {
  BossWorld() {
    namespace fs = std::filesystem;
    const fs::path game = fs::path(LEAPLING_SOURCE_DATA_DIR) / "templates";
    std::error_code ec;
    for (const auto& f : fs::directory_iterator(game))
      if (f.path().filename().string().rfind("Boss", 0) == 0)
        fs::copy_file(f.path(), fs::path(dataDir) / "templates" / f.path().filename(),
                      fs::copy_options::overwrite_existing, ec);
    EXPECT_FALSE(ec) << ec.message();
  }
  EnemyControllerBase* boss(int n, float x, float y) { return enemy("Boss" + std::to_string(n), x, y); }
  static EnemyBossBase* base(EnemyControllerBase* e) { return e->entity().getComponent<EnemyBossBase>(); }
  bool logged(const std::string& line) const {
    const auto lines = log.lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  int unlocked(int level) const {
    return prefs->getInt(StaticStrings::LevelKey(StaticStrings::PrefsUnlockedLevels, level));
  }
};

// The hero far to the left, where nothing reaches him, with the level timer running.
PlayerController* bystander(BossWorld& w) {
  PlayerController* hero = w.hero(-30, 0.5f);
  hero->startTimer();
  return hero;
}

TEST(EnemyBoss, TheFightBeginsWhenTheCameraComesNearWithOrWithoutTheBossesOwnSoundPlayer) {
  // Boss 1 carries its own sound player (a roar at the fight's start), boss 4 has none.
  for (int n : {1, 4}) {
    SCOPED_TRACE(n);
    BossWorld w;
    w.ground(-50, 50, 0);
    PlayerController* hero = bystander(w);
    w.cameraAt(-60);
    EnemyControllerBase* e = w.boss(n, 5, 1.5f);
    EnemyBossBase* b = BossWorld::base(e);
    AudioSource* own = e->entity().getComponent<AudioSource>();
    EXPECT_EQ(own != nullptr, n == 1);
    w.seconds(1);
    EXPECT_FALSE(b->fightStarted()) << "asleep while the camera is far";
    EXPECT_TRUE(hero->isInvoking("CountDown"));
    EXPECT_FALSE(w.probe->has("PlayBossMusic"));

    w.cameraAt(0);
    w.steps(3);
    EXPECT_TRUE(b->fightStarted());
    EXPECT_FALSE(hero->isInvoking("CountDown")) << "the timer stops for the fight";
    EXPECT_EQ(w.probe->count("PlayBossMusic"), 1);
    w.seconds(1);
    EXPECT_EQ(w.probe->count("PlayBossMusic"), 1) << "once per fight";
  }
}

// Kills the boss by taking its last life the way a hit does.
void kill(EnemyControllerBase* e) {
  e->lifes = 1;
  e->DecreaseLife();
}

TEST(EnemyBoss, ADeathBelowLevel50EndsTheLevelThreeSecondsLaterAndUnlocksTheNextWorld) {
  struct Case {
    int level, nextWorld;
  };
  for (const Case c : {Case{10, 21}, Case{20, 21}, Case{30, 41}, Case{40, 41}}) {
    SCOPED_TRACE(c.level);
    BossWorld w;
    GameManager::Instance().CurrentLevel = c.level;
    w.ground(-50, 50, 0);
    PlayerController* hero = bystander(w);
    EnemyControllerBase* e = w.boss(2, 5, 1.5f);
    EnemyBossBase* b = BossWorld::base(e);
    w.steps(3);
    kill(e);
    w.steps(1);
    EXPECT_TRUE(b->deathHandled());
    EXPECT_TRUE(w.probe->has("MuteMusic(true)"));
    EXPECT_TRUE(w.probe->has("PlayLevelClearSound"));
    EXPECT_FLOAT_EQ(e->animationSpeed, 0.15f) << "the death frames slow down";
    w.seconds(2.9);
    EXPECT_FALSE(b->levelEndShown());
    EXPECT_EQ(w.unlocked(c.nextWorld), 0);
    w.seconds(0.2);
    EXPECT_TRUE(b->levelEndShown());
    EXPECT_EQ(w.unlocked(c.nextWorld), 1);
    EXPECT_TRUE(w.probe->has("HideMainGUI"));
    EXPECT_TRUE(hero->isInvoking("LevelFinishedInvoke"));
    EXPECT_FALSE(hero->LevelFinishedgameComplete);
    EXPECT_TRUE(w.logged("run event: flag")) << "a bounded run ends here as at a flag";
    EXPECT_TRUE(w.logged("Boss killed, show game finish"));
    EXPECT_TRUE(e->entity().activeInHierarchy()) << "the beaten boss stays where it fell";
  }
}

TEST(EnemyBoss, FromLevel50TheLevelEndStartsInTheFrameOfTheDeath) {
  for (int level : {49, 50, 60, 70}) {
    SCOPED_TRACE(level);
    BossWorld w;
    GameManager::Instance().CurrentLevel = level;
    w.ground(-50, 50, 0);
    PlayerController* hero = bystander(w);
    EnemyBossBase* b = BossWorld::base(w.boss(3, 5, 1.5f));
    w.steps(3);
    kill(b->entity().getComponent<EnemyControllerBase>());
    w.steps(1);
    EXPECT_EQ(b->levelEndShown(), level >= 50);
    EXPECT_EQ(hero->isInvoking("LevelFinishedInvoke"), level >= 50);
  }
}

TEST(EnemyBoss, TheFinalBossUnlocksNothingItselfAndFinishesTheGame) {
  BossWorld w;
  GameManager::Instance().CurrentLevel = 80;
  w.ground(-50, 50, 0);
  PlayerController* hero = bystander(w);
  EnemyControllerBase* e = w.boss(8, 5, 1.5f);
  ASSERT_TRUE(BossWorld::base(e)->isFinalBoss);
  w.steps(3);
  kill(e);
  w.steps(1);
  EXPECT_TRUE(BossWorld::base(e)->levelEndShown());
  EXPECT_TRUE(hero->LevelFinishedgameComplete);
  EXPECT_TRUE(w.logged("Final boss killed"));
  for (int level : {81, 61, 21}) EXPECT_EQ(w.unlocked(level), 0) << level;
  // A second call (the scheduled one of a level below 50, or a stray one) does nothing more.
  w.probe->calls.clear();
  BossWorld::base(e)->BossKilled();
  EXPECT_FALSE(w.probe->has("HideMainGUI"));
}

TEST(EnemyBoss, TheNextWorldIsTheFirstLevelOfTheFollowingTwenty) {
  const int cases[][2] = {{1, 21}, {10, 21}, {20, 21}, {21, 41}, {40, 41}, {50, 61}, {60, 61}, {70, 81}, {80, 81}};
  for (const auto& c : cases) EXPECT_EQ(EnemyBossBase::nextWorldFirstLevel(c[0]), c[1]) << c[0];
}

TEST(EnemyBoss, ABeatenBossHurtsNobodyAndWhatItThrewVanishes) {
  BossWorld w;
  w.ground(-50, 50, 0);
  EnemyControllerBase* e = w.boss(1, 5, 1.5f);
  w.steps(3);
  Ref<Entity> shot = w.spawn("Boss1Shot", 9, 3);
  ASSERT_TRUE(shot.get()->getComponent<BossProjectile>());
  w.steps(2);
  ASSERT_TRUE(w.alive(shot)) << "flies while its boss lives";
  kill(e);
  w.steps(2);
  EXPECT_FALSE(w.alive(shot));
  // The hero walks into the dead boss unharmed.
  PlayerController* hero = w.hero(2, 0.5f);
  hero->lifes = 2;
  hero->StartWalk(false);
  w.seconds(1);
  EXPECT_GT(hero->entity().position().x, 7) << "walked through it";
  EXPECT_EQ(hero->lifes, 2);
  EXPECT_FALSE(w.probe->has("PlayPlayerDecreaseSound"));
}

TEST(EnemyBoss2, CrouchesLeapsAndKeepsSlidingAfterLandingUntilTheNextCrouch) {
  BossWorld w;
  w.ground(-50, 50, 0);
  EnemyControllerBase* e = w.boss(2, 5, 1.1f);
  auto* jumper = e->entity().getComponent<EnemyBoss2>();
  ASSERT_TRUE(jumper);
  w.steps(3);
  ASSERT_TRUE(e->Started());
  // The first crouch comes 1.5 s after the start: still, paused, the jump frame.
  w.seconds(1.52);
  EXPECT_TRUE(e->isPaused());
  EXPECT_FLOAT_EQ(w.vx(e), 0);
  EXPECT_EQ(EnemyWorld::shown(e), "bosses/boss2_jump_0");
  EXPECT_TRUE(w.probe->has("PlayClip(bossFightClip)"));
  // Half a second later the leap, the way it faces (left), at (xVel, yVel).
  w.seconds(0.52);
  EXPECT_FALSE(e->isPaused());
  EXPECT_TRUE(w.probe->has("PlayClip(bossJumpClip)"));
  EXPECT_NEAR(w.vx(e), -jumper->xVel, 0.01f);
  EXPECT_GT(e->body()->velocity().y, 0);
  EXPECT_FLOAT_EQ(e->movementVelocity, jumper->xVel);
  ASSERT_TRUE(w.stepUntil([&] { return jumper->landed(); }, 150));
  EXPECT_TRUE(w.probe->has("PlayClip(bossGroundClip)"));
  w.steps(5);
  EXPECT_NEAR(std::abs(w.vx(e)), jumper->xVel, 0.01f) << "landing does not stop it";
  EXPECT_TRUE(e->isInvoking("WalkAnimation")) << "the walk cycle resumes";
  // With no wall in its way it slides on until the next crouch, 4.5 s after the first, zeroes the velocity.
  float slowest = 100;
  ASSERT_TRUE(w.stepUntil(
      [&] {
        if (!e->isPaused()) slowest = std::min(slowest, std::abs(w.vx(e)));
        return e->isPaused();
      },
      250));
  EXPECT_GT(slowest, 1) << "never stopped in between";
  EXPECT_FLOAT_EQ(w.vx(e), 0);
}

TEST(EnemyBoss2, ADeadJumperJumpsNoMore) {
  BossWorld w;
  w.ground(-50, 50, 0);
  EnemyControllerBase* e = w.boss(2, 5, 1.1f);
  auto* jumper = e->entity().getComponent<EnemyBoss2>();
  w.steps(3);
  kill(e);
  w.seconds(7);
  EXPECT_FALSE(jumper->isInvoking("Jump"));
  EXPECT_FALSE(w.probe->has("PlayClip(bossJumpClip)"));
  EXPECT_NE(EnemyWorld::shown(e), "bosses/boss2_jump_0");
}

TEST(EnemyBoss6, SwoopsAlongTheUFromWhereItWasPutAndBackFacingItsWay) {
  BossWorld w;
  EnemyControllerBase* e = w.boss(6, 10, 4);
  auto* bat = e->entity().getComponent<EnemyBoss6>();
  ASSERT_TRUE(bat);
  w.steps(2);
  const auto& p1 = bat->leftPath();
  EXPECT_FLOAT_EQ(p1[0].x, 10);
  EXPECT_FLOAT_EQ(p1[4].x, 10 - 10.9375f);
  EXPECT_FLOAT_EQ(p1[4].y, 4 - 10.9375f);
  EXPECT_FLOAT_EQ(p1[8].x, 10 - 21.875f);
  EXPECT_FLOAT_EQ(p1[8].y, 4);
  EXPECT_FLOAT_EQ(bat->rightPath()[0].x, p1[8].x);
  EXPECT_FLOAT_EQ(bat->rightPath()[8].x, p1[0].x);
  ASSERT_TRUE(e->Started());
  // Waits 4 s where it hangs, facing left.
  w.seconds(3.9);
  EXPECT_NEAR(e->entity().position().x, 10, 0.01f);
  EXPECT_FALSE(e->isFlipped());
  EXPECT_FALSE(w.probe->has("PlayClip(bossSwoopClip)"));
  // The swoop: the sound, the dip, and after 2 s the far end, turned to face back.
  w.seconds(1.1);
  EXPECT_TRUE(w.probe->has("PlayClip(bossSwoopClip)"));
  EXPECT_LT(e->entity().position().y, 4 - 5);
  w.seconds(1.05);
  EXPECT_NEAR(e->entity().position().x, 10 - 21.875f, 0.05f);
  EXPECT_NEAR(e->entity().position().y, 4, 0.05f);
  EXPECT_TRUE(e->isFlipped());
  w.seconds(6);
  EXPECT_NEAR(e->entity().position().x, 10, 0.05f) << "and back";
  EXPECT_FALSE(e->isFlipped());
}

TEST(EnemyBoss6, ADeadBatStopsWhereItIs) {
  BossWorld w;
  EnemyControllerBase* e = w.boss(6, 10, 4);
  w.steps(2);
  w.seconds(4.5);
  const Vec3 at = e->entity().position();
  kill(e);
  w.seconds(2);
  EXPECT_NEAR(e->entity().position().x, at.x, 0.3f);
  EXPECT_NEAR(e->entity().position().y, at.y, 0.3f);
}

TEST(BossTemplates, EightDistinctBossesGetHarderAndOnlyTheLastEndsTheGame) {
  BossWorld w;
  int lastLifes = 0;
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    EnemyControllerBase* e = w.boss(n, 40.0f * static_cast<float>(n), 50);
    ASSERT_TRUE(e);
    EnemyBossBase* b = BossWorld::base(e);
    ASSERT_TRUE(b);
    EXPECT_TRUE(e->isBoss);
    EXPECT_EQ(b->isFinalBoss, n == 8);
    EXPECT_GE(e->lifes, lastLifes) << "no boss is easier than the one before";
    lastLifes = e->lifes;
    // Several death frames played in place: the boss must still be there when its delayed level end comes.
    EXPECT_GT(e->dieSprites.size(), 1u);
    EXPECT_TRUE(e->dontDestroyWhenDie);
    EXPECT_FALSE(e->firstBulletKill) << "a hit costs one life";
    EXPECT_TRUE(e->isKillableByStomp) << "a hero without ammunition can still win";
    EXPECT_EQ(e->entity().getComponent<EnemyBoss2>() != nullptr, n == 2);
    EXPECT_EQ(e->entity().getComponent<EnemyBoss6>() != nullptr, n == 6);
    if (e->canShot) {
      ASSERT_TRUE(e->BulletPrefab.get());
      EXPECT_TRUE(e->BulletPrefab.get()->getComponent<BossProjectile>());
    }
  }
  EXPECT_GT(lastLifes, 4);
}

}  // namespace
}  // namespace leap
