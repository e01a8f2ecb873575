// Power levels, the grow and shrink animation, protection, death, the level timer and the start-up restore
// from a checkpoint or from the saved player state.
#include <gtest/gtest.h>

#include "audio/game_music_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/all.h"
#include "player_fixture.h"

namespace leap {
namespace {

using test::FakeEnemy;
using test::PlayerWorld;

PlayerController* bigHero(PlayerWorld& w, int lifes) {
  StaticStrings::ProtectPlayerAtBegening = false;
  w.ground(-20, 20, 0);
  PlayerController* p = w.hero(5, 0.05f);
  w.steps(10);
  p->IncreaseLifeTo(lifes);
  w.seconds(0.4);  // the grow animation takes 0.3 s
  return p;
}

TEST(PlayerLife, GrowAnimationShowsFivePicturesThenGivesControlBack) {
  PlayerWorld w;
  PlayerController* p = bigHero(w, 1);
  std::vector<float> heights;
  p->IncreaseLife();  // 1 -> 2
  EXPECT_TRUE(p->growingUp);
  EXPECT_TRUE(p->rigid->isKinematic());
  for (int i = 0; i < 18; ++i) {
    heights.push_back(p->entity().localScale().y);
    w.steps(1);
  }
  // 0.06 s a picture, three steps each: big, small, big, small, big.
  std::vector<float> expect;
  for (float h : {0.9f, 0.55f, 0.9f, 0.55f, 0.9f})
    for (int k = 0; k < 3; ++k) expect.push_back(h);
  heights.resize(15);
  EXPECT_EQ(heights, expect);
  EXPECT_FALSE(p->growingUp);
  EXPECT_FALSE(p->isProtected);
  EXPECT_FALSE(p->rigid->isKinematic());
  EXPECT_EQ(p->entity().localScale(), p->bigScale);
  EXPECT_EQ(p->spriteObject->localScale(), p->bigSpriteScale);
  EXPECT_TRUE(w.probe->has("PlayPlayerGrowupSound"));
}

TEST(PlayerLife, HitAtPowerLevel3GoesStraightToSmall) {
  PlayerWorld w;
  PlayerController* p = bigHero(w, 3);
  ASSERT_EQ(p->lifes, 3);
  EXPECT_EQ(p->playerColor, 1);
  EXPECT_EQ(PlayerWorld::shown(p), "hero/p_idle_0");
  p->DecreaseLife();
  EXPECT_EQ(p->lifes, 1);
  EXPECT_FALSE(p->canShot);
  EXPECT_EQ(p->playerColor, 0);
  EXPECT_TRUE(p->isProtected);
  w.seconds(0.4);
  EXPECT_FALSE(p->growingUp);
  EXPECT_EQ(p->entity().localScale(), p->smallScale);
  EXPECT_EQ(PlayerWorld::shown(p), "hero/idle_0");
  EXPECT_TRUE(w.probe->has("PlayPlayerDecreaseSound"));
  EXPECT_FALSE(p->isDead);
}

// After a hit the blink protects for 1.6 s: side contacts and traps do nothing meanwhile, a landing on what
// cannot be stomped still hurts; after the blink the trap hurts again.
TEST(PlayerLife, TwoHitsWithin1Point6Seconds) {
  PlayerWorld w;
  PlayerController* p = bigHero(w, 2);
  FakeEnemy* e = w.enemy(8, 0.45f);
  p->TriggerEnter2D(PlayerWorld::enemyBox(e));  // side
  ASSERT_EQ(p->lifes, 1);
  w.seconds(1.0);
  EXPECT_TRUE(p->isProtected);
  p->TriggerEnter2D(PlayerWorld::enemyBox(e));  // side again
  p->collidesWithTrap = true;
  w.seconds(0.56);
  EXPECT_EQ(p->lifes, 1);
  EXPECT_FALSE(p->isDead);
  w.seconds(0.06);  // 1.6 s after the hit: the blink is over, the trap kills
  EXPECT_TRUE(p->isDead);
  EXPECT_EQ(p->lifes, 0);
}

TEST(PlayerLife, LandingOnUnstompableWhileBlinkingKills) {
  PlayerWorld w;
  PlayerController* p = bigHero(w, 2);
  p->DecreaseLife();
  w.seconds(0.5);
  ASSERT_TRUE(p->isProtected);
  FakeEnemy* e = w.enemy(p->entity().position().x, -0.3f);
  e->flags.isKillableByStomp = false;
  p->rigid->setVelocity({0, -3});
  p->TriggerEnter2D(PlayerWorld::enemyBox(e));
  EXPECT_TRUE(p->isDead);
}

TEST(PlayerLife, BlinkEndsFullyVisibleAfter1Point6Seconds) {
  PlayerWorld w;
  PlayerController* p = w.hero(0, 0);  // start protection
  EXPECT_TRUE(p->isProtected);
  w.seconds(0.05);
  EXPECT_LT(p->render->color.a, 1);
  w.seconds(1.5);
  EXPECT_TRUE(p->isProtected);
  w.seconds(0.08);
  EXPECT_FALSE(p->isProtected);
  EXPECT_FLOAT_EQ(p->render->color.a, 1);
}

TEST(PlayerLife, IncreaseLifeToThreeRefillsBulletsIncreaseLifeDoesNot) {
  PlayerWorld w;
  PlayerController* p = bigHero(w, 2);
  GameManager::Instance().BulletVal = 1;
  p->IncreaseLife();
  EXPECT_EQ(p->lifes, 3);
  EXPECT_TRUE(p->canShot);
  EXPECT_TRUE(StaticStrings::UnlimitedWeapons);
  EXPECT_EQ(GameManager::Instance().BulletVal, 1);
  w.seconds(0.4);
  p->IncreaseLifeTo(3);
  EXPECT_EQ(GameManager::Instance().BulletVal, StaticStrings::Bullet_defaultVal);
}

// The blink clears isProtected even while the star is on: from then on traps hurt, enemies still do not.
TEST(PlayerLife, StarOutlastsTheBlinkButTrapsHurtAgain) {
  PlayerWorld w;
  PlayerController* p = bigHero(w, 2);
  p->StartProtectedByStar(0);
  p->ProtectPlayerOn();
  w.seconds(1.7);
  EXPECT_TRUE(p->isProtectedByStar);
  EXPECT_FALSE(p->isProtected);
  FakeEnemy* e = w.enemy(8, 0.45f);
  p->TriggerEnter2D(PlayerWorld::enemyBox(e));
  EXPECT_EQ(p->lifes, 2);
  p->collidesWithTrap = true;
  w.steps(1);
  EXPECT_EQ(p->lifes, 1);
  p->DisableProtectedByStar();
  EXPECT_FALSE(p->isProtectedByStar);
  EXPECT_EQ(p->render->color, Color::white());
}

// The tick that finds 50 shows the hurry-up text and plays the running-time sound, then shows 49; the tick that
// finds 0 starts the death, and the time-out screen follows.
TEST(PlayerLife, TimerTicksAt50AndAt0) {
  PlayerWorld w;
  w.ground(-20, 20, 0);
  PlayerController* p = w.hero(0, 0.05f);
  p->time = 51;
  p->startTimer();
  w.seconds(0.48);
  EXPECT_EQ(p->time, 51);
  w.seconds(0.04);
  EXPECT_EQ(p->time, 50);
  EXPECT_FALSE(w.probe->has("ShowHurryUpText"));
  w.seconds(0.5);
  EXPECT_EQ(p->time, 49);
  auto& calls = w.probe->calls;
  auto hurry = std::find(calls.begin(), calls.end(), "ShowHurryUpText");
  ASSERT_NE(hurry, calls.end());
  EXPECT_EQ(*(hurry + 1), "PlayRunningTimeSound");
  EXPECT_EQ(*(hurry + 2), "UpdateTimeText(49)");
  EXPECT_EQ(w.probe->count("ShowHurryUpText"), 1);

  p->time = 1;
  w.seconds(0.5);
  EXPECT_EQ(p->time, 0);
  EXPECT_TRUE(w.probe->has("UpdateTimeText(0)"));
  EXPECT_FALSE(p->isDead);
  w.seconds(0.5);
  EXPECT_TRUE(p->isDead);
  // 0.8 s, the throw, 2 s more.
  w.seconds(2.7);
  EXPECT_FALSE(w.probe->has("TimeoutShow"));
  w.seconds(0.14);
  EXPECT_TRUE(w.probe->has("TimeoutShow"));
  EXPECT_FALSE(w.probe->has("GameOverShow"));
}

TEST(PlayerLife, StopTimerStopsTheCountDown) {
  PlayerWorld w;
  PlayerController* p = w.hero(0, 0);
  p->startTimer();
  w.seconds(1.0);
  int t = p->time;
  p->StopTimer();
  w.seconds(2.0);
  EXPECT_EQ(p->time, t);
}

// Falling below y -14: death without the throw, the saved state emptied, the game-over screen 1.5 s later.
TEST(PlayerLife, DeathByFalling) {
  PlayerWorld w;
  w.prefs->setString("PLAYER_STATE", "2;4");
  PlayerController* p = w.hero(0, -12);
  for (int i = 0; i < 60 && !p->isDead; ++i) w.steps(1);
  ASSERT_TRUE(p->isDead);
  EXPECT_LE(p->entity().position().y, -14);
  EXPECT_EQ(p->lifes, 0);
  EXPECT_EQ(w.prefs->getString("PLAYER_STATE"), "");
  EXPECT_TRUE(w.probe->has("PlayGameOverSound"));
  EXPECT_TRUE(w.probe->has("MuteMusic(true)"));
  EXPECT_EQ(PlayerWorld::shown(p), "hero/die_0");
  EXPECT_EQ(p->entity().find("dieEffect")->localScale(), (Vec3{1, 1, 1}));
  float y = p->entity().position().y;
  w.seconds(1.4);
  EXPECT_FALSE(w.probe->has("GameOverShow"));
  EXPECT_EQ(p->entity().position().y, y);  // kinematic and still: no throw
  w.seconds(0.15);
  EXPECT_TRUE(w.probe->has("GameOverShow"));
  EXPECT_EQ(w.probe->count("PlayGameOverSound"), 1);
}

TEST(PlayerLife, DeathByHitThrowsTheHeroUpThroughEverything) {
  PlayerWorld w;
  StaticStrings::ProtectPlayerAtBegening = false;
  w.ground(-20, 20, 0);
  PlayerController* p = w.hero(0, 0.05f);
  w.steps(10);
  p->DecreaseLife();
  ASSERT_TRUE(p->isDead);
  w.seconds(0.8);
  float y = p->entity().position().y;
  w.seconds(0.2);
  EXPECT_GT(p->entity().position().y, y + 1);
  EXPECT_TRUE(p->coll->isTrigger);
  w.seconds(1.5);
  EXPECT_LT(p->entity().position().y, -2);  // fell through the ground
  w.seconds(0.4);
  EXPECT_TRUE(w.probe->has("GameOverShow"));
}

// A saved power level applies up to the level after the one it was saved at.
TEST(PlayerLife, SavedStateAcrossLevels) {
  struct Case {
    std::string saved;
    int level;
    int lifes;
    bool big;
  };
  const Case cases[] = {
      {"3;5", 5, 3, true}, {"3;5", 6, 3, true}, {"3;5", 7, 1, false}, {"3;5", 2, 3, true},
      {"2;5", 6, 2, true}, {"", 6, 1, false},   {"x;5", 6, 1, false}, {"3", 6, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved + " entering level " + std::to_string(c.level));
    PlayerWorld w;
    w.prefs->setString("PLAYER_STATE", c.saved);
    GameManager::Instance().CurrentLevel = c.level;
    PlayerController* p = w.hero(0, 0);
    EXPECT_EQ(p->lifes, c.lifes);
    EXPECT_EQ(p->entity().localScale(), c.big ? p->bigScale : p->smallScale);
    EXPECT_EQ(p->canShot, c.lifes == 3);
    EXPECT_EQ(p->playerColor, c.lifes == 3 ? 1 : 0);
    EXPECT_EQ(PlayerWorld::shown(p), c.lifes == 3 ? "hero/p_idle_0" : "hero/idle_0");
    // A damaged save is reported, naming the key.
    bool damaged = !c.saved.empty() && c.saved != "3;5" && c.saved != "2;5";
    EXPECT_EQ(w.logHas("PLAYER_STATE"), damaged);
  }
}

TEST(PlayerLife, StartReadsCoinsAndResetsTheAttempt) {
  PlayerWorld w;
  w.prefs->setInt("COINS", 37);
  GameManager& g = GameManager::Instance();
  g.score = 900;
  g.mapBoundsMin = 40;
  PlayerController* p = w.hero(0, 0);
  EXPECT_EQ(g.coins, 37);
  EXPECT_TRUE(w.probe->has("ResetCoinsText(37)"));
  EXPECT_EQ(g.score, 0);
  EXPECT_EQ(g.mapBoundsMin, 0);
  EXPECT_EQ(p->time, 400);
  EXPECT_EQ(StaticStrings::AirDropRewardedVideoNextSpawnedAtPos, 0);
}

// Touching a checkpoint stores the snapshot and the coins; the next attempt (a fresh scene) starts there with the
// saved score and bounds, small and at walking speed.
TEST(PlayerCheckpoint, SnapshotAndRestart) {
  PlayerWorld w;
  GameManager& g = GameManager::Instance();
  w.ground(-20, 200, 0);
  PlayerController* p = w.hero(30, 0.05f);
  w.steps(5);
  g.mapBoundsMin = 21;
  g.mapBoundsMax = 150;
  g.score = 1250;
  g.coins = 12;
  p->RunFast();
  p->lifes = 2;
  Ref<Entity> cp = w.zone("Checkpoint", 30.5f, 1, {1, 2});
  w.steps(3);
  EXPECT_FALSE(cp) << "the checkpoint is destroyed when touched";
  EXPECT_TRUE(g.checkpointReached);
  EXPECT_EQ(g.checkpointPosition, (Vec2{30.5f, 1}));
  EXPECT_EQ(g.checkpointMinMapBounds, 21);
  EXPECT_EQ(g.checkpointMaxMapBounds, 150);
  EXPECT_EQ(g.checkpointMovementVelocity, 18);
  EXPECT_EQ(g.scoreCheckpoint, 1250);
  EXPECT_EQ(w.prefs->getInt("COINS"), 12);

  g.score = 2000;
  g.coins = 20;  // not saved: lost with the attempt
  w.makeWorld();
  w.ground(-20, 200, 0);
  PlayerController* q = w.hero(0, 0.05f);
  EXPECT_EQ(q->entity().position().x, 30.5f);
  EXPECT_NEAR(q->entity().position().y, 1, 0.05);
  EXPECT_EQ(g.mapBoundsMin, 21);
  EXPECT_EQ(g.mapBoundsMax, 150);
  EXPECT_EQ(g.score, 1250);
  EXPECT_EQ(g.coins, 12);
  EXPECT_EQ(q->lifes, 1);
  EXPECT_EQ(q->moveVelocity, 11);
  EXPECT_TRUE(g.checkpointReached);
  EXPECT_EQ(q->cameraCollider->position().x, 21);
}

// The checkpoint keeps the music the level plays at that moment; without one the earlier clip stays.
TEST(PlayerCheckpoint, RemembersTheMusicPlaying) {
  PlayerWorld w;
  GameManager& g = GameManager::Instance();
  static const AudioClip earlier{"earlier", 0, true, 10};
  static const AudioClip water{"water", 0, true, 10};
  g.audioClipCheckpoint = &earlier;
  Entity* music = w.world->create("Music");
  music->addComponent<AudioSource>();
  auto* mm = music->addComponent<GameMusicManager>();
  PlayerController* p = w.hero(30, 0.05f);
  ASSERT_EQ(g.MusicManager.get(), mm);
  p->TriggerEnter2D(*w.zone("Checkpoint", 30, 1)->getComponent<BoxCollider2D>());
  EXPECT_EQ(g.audioClipCheckpoint, &earlier);  // nothing recorded yet
  mm->PlayAudioClip(&water);
  p->TriggerEnter2D(*w.zone("Checkpoint", 31, 1)->getComponent<BoxCollider2D>());
  EXPECT_EQ(g.audioClipCheckpoint, &water);
  EXPECT_EQ(g.checkpointPosition, (Vec2{31, 1}));  // the second checkpoint overwrites the first
}

}  // namespace
}  // namespace leap
