// The weapon panel and the ammunition: counters, the unlimited mode of power level 3, the A-button shot, the
// keys, the shot pose and the air-drop spawner.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "config/static_strings.h"
#include "platform/render/animator.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "ui/rewarded_video_ready.h"
#include "player/tov_btn.h"
#include "player/weapons_fixture.h"
#include "state/game_manager.h"

namespace leap {
namespace {

using test::WeaponsEnv;

GameManager& gm() { return GameManager::Instance(); }

// Every test starts with a hero that has settled on the ground, but without the weapon panel.
// Tests call addPanel() themselves, so they can choose the counters before the hero sets the panel
// up. The helpers that look up counters, badges and buttons by tag need the panel to be there.
class Panel : public ::testing::Test {
 protected:
  void SetUp() override {
    hero = env.loadAndSettle();
    ASSERT_NE(hero, nullptr);
  }
  // Puts the HUD's weapon panel into the range; the hero finds it in the next frame.
  void addPanel() {
    panel = env.spawn("WeaponPanel", {0, 0, 0});
    ASSERT_NE(panel, nullptr);
    env.frames(1);
    ASSERT_TRUE(hero->WeaponsButtonsAlreadyInitialzed);
  }
  Text* counter(const char* tag) { return env.world().findWithTag(tag)->getComponent<Text>(); }
  // The badge is hidden by scale, not by removal: the tests read a local scale of 1 as shown and 0
  // as hidden.
  Entity* badge(const char* buttonTag) { return env.world().findWithTag(buttonTag)->find("Watch"); }
  std::string offer(const char* buttonTag) {
    return env.world().findWithTag(buttonTag)->find("Watch/value")->getComponent<Text>()->text;
  }
  float alpha(const char* buttonTag) { return env.world().findWithTag(buttonTag)->getComponent<Image>()->color.a; }
  tov_btn* buttons() { return panel->getComponent<tov_btn>(); }
  // Power level 3 as the hero has it after the third mushroom.
  void powered() {
    // The two fields alone do not switch the mode on; the frame that follows lets the hero derive
    // UnlimitedWeapons from them.
    hero->lifes = 3;
    hero->canShot = true;
    env.frames(1);
  }
  WeaponsEnv env;
  PlayerController* hero = nullptr;
  Entity* panel = nullptr;
};

TEST_F(Panel, SetUpWritesEveryOfferAndShowsTheBadgeOnlyWhereAWeaponRanDry) {
  gm().FlameDropVal = 7;
  gm().FlameVal = 0;  // offer and empty: badge
  gm().LeaserDropVal = 5;
  gm().LeaserVal = 3;  // offer but still loaded: no badge
  gm().BombDropVal = 0;
  gm().BombVal = 0;  // empty without an offer: no badge
  gm().BulletVal = 2;
  // The counters are set before the panel arrives because the hero writes the offers and badges
  // when it first finds the panel. A badge needs both an offer above 0 and a counter at 0, which
  // only the flame has here.
  addPanel();
  EXPECT_EQ(offer("Fire_Button"), "+7");
  EXPECT_EQ(offer("Leaser_Button"), "+5");
  EXPECT_EQ(offer("bomb_Button"), "+0");
  EXPECT_EQ(badge("Fire_Button")->localScale().x, 1.0f);
  EXPECT_EQ(badge("Leaser_Button")->localScale().x, 0.0f);
  EXPECT_EQ(badge("bomb_Button")->localScale().x, 0.0f);
  EXPECT_EQ(badge("Bullet_Button")->localScale().x, 0.0f);
}

TEST_F(Panel, CountersShowTheShotsLeftAndEmptyButtonsAreDimmed) {
  addPanel();
  gm().FlameVal = 4;
  gm().LeaserVal = 0;
  gm().BombVal = 1;
  gm().BulletVal = 12;
  // The counters were changed after the panel was set up, so it has to be refreshed by hand. Any
  // shots left give an alpha of 0.8, even a single one, and a counter at 0 gives 0.3.
  hero->SetWeaponsVar();
  EXPECT_EQ(counter("FlameVal")->text, "4");
  EXPECT_EQ(counter("LeaserVal")->text, "0");
  EXPECT_EQ(counter("BombVal")->text, "1");
  EXPECT_EQ(counter("BulletVal")->text, "12");
  EXPECT_FLOAT_EQ(alpha("Fire_Button"), 0.8f);
  EXPECT_FLOAT_EQ(alpha("Leaser_Button"), 0.3f);
  EXPECT_FLOAT_EQ(alpha("bomb_Button"), 0.8f);
}

// The flag follows the hero's state frame by frame rather than latching. The test changes one
// condition at a time and runs a frame after each, so a wrong value points at that condition.
TEST_F(Panel, PowerLevelThreeMakesTheWeaponsUnlimitedUntilAnAShotWaitsForItsRelease) {
  EXPECT_FALSE(StaticStrings::UnlimitedWeapons);
  powered();
  EXPECT_TRUE(StaticStrings::UnlimitedWeapons);
  hero->canShotNow = false;
  env.frames(1);
  EXPECT_FALSE(StaticStrings::UnlimitedWeapons);
  hero->canShotNow = true;
  hero->isEnteringBonus = true;
  env.frames(1);
  EXPECT_FALSE(StaticStrings::UnlimitedWeapons) << "not while in a pipe";
  hero->isEnteringBonus = false;
  env.frames(1);
  EXPECT_TRUE(StaticStrings::UnlimitedWeapons);
}

TEST_F(Panel, UnlimitedPanelShowsPlusEverywhereHidesTheBadgesAndStillCountsDown) {
  gm().FlameDropVal = 6;
  gm().FlameVal = 0;
  gm().LeaserVal = 3;
  addPanel();
  ASSERT_EQ(badge("Fire_Button")->localScale().x, 1.0f);
  powered();
  hero->SetWeaponsVar();
  for (const char* tag : {"FlameVal", "LeaserVal", "BombVal", "BulletVal"}) EXPECT_EQ(counter(tag)->text, "+") << tag;
  EXPECT_EQ(badge("Fire_Button")->localScale().x, 0.0f);
  EXPECT_FLOAT_EQ(alpha("Fire_Button"), 0.8f);
  // A second refresh with the panel already on + must leave the sound count at 1, which ties the
  // sound to the change and not to the refresh.
  hero->SetWeaponsVar();
  EXPECT_EQ(env.music()->count("PlayWeaponseRewardedSound"), 1) << "only when the panel turns to +";

  buttons()->L_btn_Clicke();
  EXPECT_EQ(env.copies("Leaser").size(), 1u);
  // Unlimited mode still takes a shot from a loaded weapon, 3 to 2, but does not take the flame
  // below 0. The counter hides this behind the +, so the numbers are read from GameManager.
  EXPECT_EQ(gm().LeaserVal, 2) << "a loaded weapon still spends its shot";
  buttons()->F_btn_Clicked();
  EXPECT_EQ(env.copies("Fire_flame").size(), 1u);
  EXPECT_EQ(gm().FlameVal, 0) << "an empty one fires and stays at 0";
  EXPECT_EQ(counter("LeaserVal")->text, "+");
}

TEST_F(Panel, AnEmptyWeaponShakesItsCounterPlaysTheEmptySoundAndFiresNothing) {
  addPanel();
  gm().FlameVal = 0;
  buttons()->F_btn_Clicked();
  EXPECT_TRUE(env.copies("Fire_flame").empty());
  EXPECT_EQ(env.music()->count("PlayWeaponseEmptySound"), 1);
  // The shake plays on the counter's parent, so the Animator is looked up there and not on the
  // text itself.
  Animator* shake = env.world().findWithTag("FlameVal")->parent()->getComponent<Animator>();
  EXPECT_EQ(shake->currentState(), "WeaponseNotEnoughEffects");
  EXPECT_EQ(counter("FlameVal")->text, "0") << "the panel is refreshed after every press";
}

TEST_F(Panel, KeysFireTheLaserTheFlameAndTheBomb) {
  addPanel();
  gm().LeaserVal = gm().FlameVal = gm().BombVal = 2;
  struct KeyCase {
    Key key;
    const char* copy;
  };
  // Each key is released before the next is pressed and fires its own weapon, so every counter
  // goes from 2 to 1 and each template has exactly one copy.
  for (KeyCase k : {KeyCase{Key::C, "Leaser"}, KeyCase{Key::V, "Fire_flame"}, KeyCase{Key::B, "Boom"}}) {
    env.input.setKey(k.key, true);
    env.frames(1);
    env.input.endFrame();
    env.steps(2);  // the press is taken at the next physics step
    env.input.setKey(k.key, false);
    EXPECT_EQ(env.copies(k.copy).size(), 1u) << k.copy;
  }
  EXPECT_EQ(gm().LeaserVal, 1);
  EXPECT_EQ(gm().FlameVal, 1);
  EXPECT_EQ(gm().BombVal, 1);
}

TEST_F(Panel, APressIsNotLostInAFrameWithoutAPhysicsStep) {
  addPanel();
  gm().LeaserVal = 2;
  env.input.setKey(Key::C, true);
  // The key is pressed during a frame of 0.001 s, while a physics step takes 0.02 s. The input
  // frame is then closed, so the laser appears only if the hero has kept the press for the later
  // step.
  env.tw.frames(1, 0.001f);  // too short for a physics step
  env.input.endFrame();
  env.steps(1);
  EXPECT_EQ(env.copies("Leaser").size(), 1u);
}

// The first three fields set up the hero and the ammunition; fires is the expected outcome. It
// also decides the other checks: a shot costs one bullet and clears canShotNow, a refused one
// changes neither.
struct ShotCase {
  int lifes;
  bool canShot;
  int bullets;
  bool fires;
};

// googletest finds this overload through the namespace of its argument and uses it to describe the
// case in failure messages, so it has to stay in the same namespace as ShotCase.
void PrintTo(const ShotCase& c, std::ostream* os) {
  *os << "lifes " << c.lifes << (c.canShot ? ", can shoot, " : ", cannot shoot, ") << c.bullets << " bullets, "
      << (c.fires ? "fires" : "no shot");
}

// Panel already derives from testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class AShot : public Panel, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(AShot, FiresOnlyAtPowerLevelThreeWithBulletsLeft) {
  const ShotCase& c = GetParam();
  hero->lifes = c.lifes;
  hero->canShot = c.canShot;
  gm().BulletVal = c.bullets;
  hero->Shot();
  EXPECT_EQ(env.copies("Bullet").size(), c.fires ? 1u : 0u);
  EXPECT_EQ(gm().BulletVal, c.fires ? c.bullets - 1 : c.bullets);
  EXPECT_EQ(hero->canShotNow, !c.fires);
}

INSTANTIATE_TEST_SUITE_P(Panel, AShot,
                         ::testing::Values(ShotCase{1, false, 6, false}, ShotCase{2, false, 6, false},
                                           ShotCase{3, true, 6, true}, ShotCase{3, true, 0, false}));

// The second call in a row finds canShotNow cleared and is ignored, so the three calls spend two
// bullets: 6 to 5 to 4.
TEST_F(Panel, AShotNeedsAReleaseBeforeTheNext) {
  powered();
  gm().BulletVal = 6;
  hero->Shot();
  hero->Shot();
  EXPECT_EQ(env.copies("Bullet").size(), 1u);
  hero->canShotNow = true;  // Z released or a finger lifted
  hero->Shot();
  EXPECT_EQ(env.copies("Bullet").size(), 2u);
  EXPECT_EQ(gm().BulletVal, 4);
}

// A sixth of a second is about 0.167 s, so the pose is sampled on both sides of its end: still
// there at 0.1 s and gone at 0.2 s.
TEST_F(Panel, ShotPoseLastsASixthOfASecondThenTheHeroStandsAgain) {
  gm().BulletVal = 3;
  hero->ShotBullet();
  auto* r = hero->render.get();
  EXPECT_EQ(r->sprite->name, "hero/shot_0");
  env.seconds(0.1);
  EXPECT_EQ(r->sprite->name, "hero/shot_0");
  env.seconds(0.1);
  EXPECT_EQ(r->sprite->name, "hero/idle_0");
}

TEST_F(Panel, LaserMakesTheHeroFlickerForOneSecond) {
  env.seconds(1.5);  // the start blink fades the hero too; let it end first
  gm().LeaserVal = 1;
  hero->Shot_Leaser();
  EXPECT_TRUE(hero->ActiveRandomColorsEffect);
  auto* r = hero->render.get();
  // The colour is random, so one frame proves little; it is enough that one of ten differs from
  // white. The alpha has to stay at 1 in all of them, because this effect changes the colour and
  // does not fade the hero.
  bool changed = false;
  for (int i = 0; i < 10; ++i) {
    env.frames(1);
    changed = changed || !(r->color == Color::white());
    EXPECT_EQ(r->color.a, 1.0f);
  }
  EXPECT_TRUE(changed);
  env.seconds(1.0);
  EXPECT_FALSE(hero->ActiveRandomColorsEffect);
  EXPECT_EQ(r->color, Color::white());
}

// The numbers are the counters expected after the call, in the order flame, bomb, bullet, laser.
// ChoiceCase below uses a different order, so rows cannot be carried over between the two.
struct AddCase {
  const char* to;
  int flame, bomb, bullet, laser;
};

void PrintTo(const AddCase& c, std::ostream* os) {
  *os << "add to " << c.to << ", then flame " << c.flame << " bomb " << c.bomb << " bullet " << c.bullet << " laser "
      << c.laser;
}

class AddWeapons : public Panel, public ::testing::WithParamInterface<AddCase> {};

// All four counters start at 1, so the named one must reach 6 while the others stay at 1. An
// unknown name adds nothing: the last row uses Fire, the name the air drop gives this weapon,
// while the counter answers to Flame.
TEST_P(AddWeapons, AddsFiveToTheNamedCounter) {
  const AddCase& c = GetParam();
  gm().FlameVal = gm().BombVal = gm().BulletVal = gm().LeaserVal = 1;
  hero->AddWeaponsevalTo(c.to);
  EXPECT_EQ(gm().FlameVal, c.flame);
  EXPECT_EQ(gm().BombVal, c.bomb);
  EXPECT_EQ(gm().BulletVal, c.bullet);
  EXPECT_EQ(gm().LeaserVal, c.laser);
}

INSTANTIATE_TEST_SUITE_P(Panel, AddWeapons,
                         ::testing::Values(AddCase{"Flame", 6, 1, 1, 1}, AddCase{"Bomb", 1, 6, 1, 1},
                                           AddCase{"Bullet", 1, 1, 6, 1}, AddCase{"Leaser", 1, 1, 1, 6},
                                           AddCase{"Fire", 1, 1, 1, 1}));

// ---- air drops ----

class AirDrops : public Panel {
 protected:
  // The base set-up has to run first, as addPanel() needs the hero. Every weapon then starts with
  // 3 shots, so a test gets an empty weapon only where it sets one.
  void SetUp() override {
    Panel::SetUp();
    addPanel();
    gm().FlameVal = gm().LeaserVal = gm().BombVal = gm().BulletVal = 3;
  }
  // Makes the hook report a video as ready for whichever world asks. Without a ready video no drop
  // comes, even for an empty weapon.
  void videoReady() {
    RewardedVideoReady::nimboReady = [](World&) { return true; };
  }
};

TEST_F(AirDrops, NoDropWhileNoRewardedVideoCanBeShown) {
  gm().FlameVal = 0;
  env.seconds(10);
  EXPECT_TRUE(env.copies("AirDrop").empty());
}

TEST_F(AirDrops, DropFloatsInAheadOfTheHeroForTheFirstEmptyWeaponEvery200Units) {
  videoReady();
  gm().FlameVal = 0;
  const Vec3 p = hero->entity().position();
  // The hero started in the range's first frame; its spawner looks first 5 s later.
  env.seconds(4.9 - env.world().time().time);
  EXPECT_TRUE(env.copies("AirDrop").empty());
  // This takes the clock from 4.9 s to 5.1 s, just past the spawner's first look at 5 s.
  env.seconds(0.2);
  auto drops = env.copies("AirDrop");
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_NEAR(drops[0]->position().x, p.x + 15, 0.01f);
  const float above = drops[0]->position().y - hero->entity().position().y;
  // The height above the hero varies, but it has to be a whole number of units from 1 to 3, so it
  // is compared with its rounded value instead of a fixed one.
  const float whole = std::round(above);
  EXPECT_NEAR(above, whole, 1e-3f);
  EXPECT_TRUE(whole >= 1 && whole <= 3) << above;
  EXPECT_EQ(drops[0]->find("baloon")->localScale(), (Vec3{5, 5, 1}));
  EXPECT_EQ(StaticStrings::WeaponseNeededIs, "Fire");
  EXPECT_NEAR(StaticStrings::AirDropRewardedVideoNextSpawnedAtPos, p.x + 200, 0.01f);

  env.seconds(6.1);
  EXPECT_EQ(env.copies("AirDrop").size(), 1u) << "no second drop before the hero advances 200 units";
  // Placing the hero 200 units further on reaches the stored position for the next drop. The
  // spawner is called directly so that the test need not wait for its next look, and the first
  // drop still counts among the two.
  hero->entity().setPosition({p.x + 200, p.y, p.z});
  hero->SpawnWatchVideoAirdrop();
  EXPECT_EQ(env.copies("AirDrop").size(), 2u);
}

// The counters come in the order in which the spawner considers the weapons: flame, laser, bomb,
// bullet. A null chosen expects no drop and an empty WeaponseNeededIs.
struct ChoiceCase {
  int flame, laser, bomb, bullet;
  std::vector<const char*> badges;  // buttons already offering a video
  const char* chosen;               // nullptr: no drop
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
  *os << "flame " << c.flame << " laser " << c.laser << " bomb " << c.bomb << " bullet " << c.bullet;
  if (!c.badges.empty()) {
    *os << ", offers on";
    for (const char* b : c.badges) *os << " " << b;
  }
  *os << ", " << (c.chosen ? std::string("drops ") + c.chosen : std::string("no drop"));
}

class DropChoice : public AirDrops, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(DropChoice, FirstEmptyWeaponWithoutAnOfferWins) {
  const ChoiceCase& c = GetParam();
  videoReady();
  gm().FlameVal = c.flame;
  gm().LeaserVal = c.laser;
  gm().BombVal = c.bomb;
  gm().BulletVal = c.bullet;
  // Scaling a badge to 1 marks its button as already offering a video, and the spawner passes over
  // such a weapon even when it is empty.
  for (const char* b : c.badges) badge(b)->setLocalScale({1, 1, 1});
  hero->SpawnWatchVideoAirdrop();
  EXPECT_EQ(env.copies("AirDrop").size(), c.chosen ? 1u : 0u);
  EXPECT_EQ(StaticStrings::WeaponseNeededIs, c.chosen ? c.chosen : "");
}

// In the third row all four are empty, but flame and laser already have offers, so the bomb is
// chosen. The -1 shows that a counter below 0 counts as empty too. In the fifth row the only empty
// weapons have offers, so nothing drops.
INSTANTIATE_TEST_SUITE_P(
    AirDrops, DropChoice,
    ::testing::Values(ChoiceCase{0, 0, 0, 0, {}, "Fire"}, ChoiceCase{2, 0, 0, 0, {}, "Leaser"},
                      ChoiceCase{0, 0, 0, 0, {"Fire_Button", "Leaser_Button"}, "bomb"},
                      ChoiceCase{1, 1, 1, -1, {}, "Bullet"},
                      ChoiceCase{0, 0, 1, 1, {"Fire_Button", "Leaser_Button"}, nullptr},
                      ChoiceCase{1, 1, 1, 1, {}, nullptr}));

// The flame is empty and a video is ready, which would otherwise bring a drop, so only the
// unlimited mode can hold it back.
TEST_F(AirDrops, NoDropInUnlimitedMode) {
  videoReady();
  gm().FlameVal = 0;
  powered();
  hero->SpawnWatchVideoAirdrop();
  EXPECT_TRUE(env.copies("AirDrop").empty());
}

// The drop itself still comes; its balloon is scaled to 0 in x and y and stays a child, so find
// still returns it.
TEST_F(AirDrops, UnderWaterTheDropComesWithoutItsBalloon) {
  videoReady();
  gm().BombVal = 0;
  hero->isSwimming = true;
  hero->SpawnWatchVideoAirdrop();
  auto drops = env.copies("AirDrop");
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0]->find("baloon")->localScale(), (Vec3{0, 0, 1}));
}

}  // namespace
}  // namespace leap
