// The controls: the key map (a gamepad arrives as the same keys), the developer keys, the on-screen d-pad and
// the A/B pad, driven through the UI event system as a mouse or fingers would.
#include <gtest/gtest.h>

#include "platform/render/all.h"
#include "platform/ui/all.h"
#include "player/ab_button_click.h"
#include "player/ab_buttons_controller.h"
#include "player/dpad_touch_controller.h"
#include "player/tov_btn.h"
#include "player_fixture.h"
#include "state/game_context.h"

namespace leap {
namespace {

using test::PlayerWorld;

PlayerController* standingHero(PlayerWorld& w) {
  StaticStrings::ProtectPlayerAtBegening = false;
  w.ground(-20, 200, 0);
  PlayerController* p = w.hero(5, 0.05f);
  w.steps(15);
  return p;
}

TEST(PlayerKeys, ArrowsSpaceAndDown) {
  PlayerWorld w;
  PlayerController* p = standingHero(w);
  w.key(Key::Right, true);
  EXPECT_TRUE(p->walkActivated);
  EXPECT_TRUE(p->walkRight);
  w.steps(5);
  EXPECT_GT(p->GetXVelocity(), 10);
  w.key(Key::Right, false);
  EXPECT_FALSE(p->walkActivated);
  EXPECT_EQ(p->GetXVelocity(), 0);

  w.key(Key::Left, true);
  EXPECT_TRUE(p->isFlipped());
  w.key(Key::Left, false);

  w.steps(2);
  w.key(Key::Down, true);
  EXPECT_EQ(PlayerWorld::shown(p), "hero/squat_0");
  w.key(Key::Down, false);
  EXPECT_EQ(PlayerWorld::shown(p), "hero/idle_0");

  w.key(Key::Space, true);
  EXPECT_TRUE(p->canIncreaseJump);
  EXPECT_TRUE(w.probe->has("PlayJumpNormalSound"));
  w.steps(3);
  w.key(Key::Space, false);
  EXPECT_FALSE(p->canIncreaseJump);
  EXPECT_FALSE(p->isInvoking("IncreaseJump"));
}

TEST(PlayerKeys, ZReleaseEndsTheFastRunAndRearmsTheShot) {
  PlayerWorld w;
  PlayerController* p = standingHero(w);
  p->RunFast();
  p->canShotNow = false;
  w.key(Key::Z, true);
  EXPECT_EQ(p->moveVelocity, 18);  // no key starts the fast run; Z only ends it
  w.key(Key::Z, false);
  EXPECT_EQ(p->moveVelocity, 11);
  EXPECT_TRUE(p->canShotNow);
}

TEST(PlayerKeys, IgnoredWhilePausedAndAfterDeath) {
  PlayerWorld w;
  PlayerController* p = standingHero(w);
  w.world->setTimeScale(0);
  w.key(Key::Right, true);
  w.key(Key::Right, false);
  w.key(Key::Space, true);
  w.key(Key::Space, false);
  EXPECT_FALSE(p->walkActivated);
  EXPECT_FALSE(w.probe->has("PlayJumpNormalSound"));
  w.world->setTimeScale(1);
  p->Die(true);
  w.key(Key::Right, true);
  EXPECT_FALSE(p->walkActivated);
}

TEST(PlayerKeys, GrowingUpIgnoresPressesButNotReleases) {
  PlayerWorld w;
  PlayerController* p = standingHero(w);
  w.key(Key::Right, true);
  p->IncreaseLife();
  w.key(Key::Right, false);  // a release still stops the walk
  EXPECT_FALSE(p->walkActivated);
  w.key(Key::Right, true);
  EXPECT_FALSE(p->walkActivated);
}

// Left Shift with P, F, S switches protection, the doubled speed and the tiny hero on; Left Alt switches them off.
// Without the developer switch the keys do nothing.
TEST(PlayerKeys, DeveloperKeysOnlyInDeveloperMode) {
  for (bool dev : {false, true}) {
    SCOPED_TRACE(dev ? "developer mode" : "normal play");
    PlayerWorld w;
    PlayerController* p = standingHero(w);
    GameContext context;
    context.developerMode = dev;
    w.world->services().app = &context;
    w.input.setKey(Key::LShift, true);
    w.key(Key::P, true);
    w.key(Key::P, false);
    w.key(Key::F, true);
    w.key(Key::F, false);
    w.input.setKey(Key::LShift, false);
    w.steps(1);
    EXPECT_EQ(StaticStrings::playerprotected, dev);
    EXPECT_EQ(StaticStrings::playerFaster, dev);
    EXPECT_EQ(p->isProtected, dev);
    EXPECT_EQ(p->moveVelocity, dev ? 36 : 11);
    if (!dev) continue;
    w.input.setKey(Key::LAlt, true);
    w.key(Key::P, true);
    w.input.setKey(Key::LAlt, false);
    w.steps(1);
    EXPECT_FALSE(StaticStrings::playerprotected);
    EXPECT_FALSE(p->isProtected);
  }
}

// A canvas of the reference size (no gfx: 1280 x 740 window pixels, one pixel a unit) with the d-pad and the two
// action buttons.
struct Controls {
  PlayerWorld& w;
  EventSystem events;
  Entity* pad;
  DPadTouchController* dpad;
  ABButtonsController* ab;
  const Sprite *normal, *left, *right, *down;

  explicit Controls(PlayerWorld& pw) : w(pw), events(*pw.world) {
    World& world = *w.world;
    Entity* canvas = world.create("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<RectTransform>();
    pad = element(canvas, "DPad", {-440, -200}, {240, 240});
    normal = w.sprite("hero/idle_0");
    left = w.sprite("hero/walk_0");
    right = w.sprite("hero/walk_1");
    down = w.sprite("hero/squat_0");
    dpad = pad->addComponent<DPadTouchController>();
    dpad->normalSprite = normal;
    dpad->leftArrow = left;
    dpad->rightArrow = right;
    dpad->downArrow = down;
    Entity* main = world.create("AB", canvas);
    ab = main->addComponent<ABButtonsController>();
    for (bool a : {true, false}) {
      Entity* b = element(canvas, a ? "A" : "B", {a ? 300.0f : 480.0f, -250}, {150, 150});
      auto* click = b->addComponent<AB_ButtonClick>();
      click->AButton = a;
      click->AB_ButtonMain = main;
      click->awake();  // AB_ButtonMain is set after the copy, as a scene load would have set it before
    }
  }
  Entity* element(Entity* parent, const char* name, Vec2 at, Vec2 size) {
    Entity* e = w.world->create(name, parent);
    auto* rt = e->addComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->setAnchoredPosition(at);
    e->addComponent<Image>();
    return e;
  }
  // Window pixels of a point given in the pad's local units (origin at its centre, y up).
  static Vec2 padPoint(Vec2 local) { return {640 - 440 + local.x, 370 + 200 - local.y}; }
  static Vec2 button(bool a) { return {640 + (a ? 300.0f : 480.0f), 370 + 250}; }
  void pointer(int id, PointerEvent::Kind kind, Vec2 at) { events.handle(PointerEvent{id, kind, at}); }
  const Sprite* padSprite() const { return pad->getComponent<Image>()->sprite; }
};

TEST(PlayerDPad, SquatBandAndSideByTheSignOfX) {
  PlayerWorld w;
  PlayerController* p = standingHero(w);
  Controls c(w);
  EXPECT_FLOAT_EQ(c.pad->getComponent<Image>()->color.a, 0.5f);
  EXPECT_EQ(c.dpad->DebugPoint(PointerEventData{0, Controls::padPoint({30, -60})}), (Vec2{30, -60}));

  // Exactly at -80 is the squat band: the pose, the down arrow, and drags do not walk.
  c.pointer(1, PointerEvent::Down, Controls::padPoint({-50, -80}));
  EXPECT_TRUE(c.dpad->playerSquat);
  EXPECT_EQ(c.padSprite(), c.down);
  EXPECT_EQ(PlayerWorld::shown(p), "hero/squat_0");
  c.pointer(1, PointerEvent::Move, Controls::padPoint({60, 0}));
  EXPECT_FALSE(p->walkActivated);
  c.pointer(1, PointerEvent::Up, Controls::padPoint({60, 0}));
  EXPECT_EQ(c.padSprite(), c.normal);
  EXPECT_FALSE(c.dpad->playerSquat);

  // x = 0 walks right; sliding across the pivot turns.
  c.pointer(1, PointerEvent::Down, Controls::padPoint({0, -79}));
  EXPECT_TRUE(p->walkActivated);
  EXPECT_TRUE(p->walkRight);
  EXPECT_EQ(c.padSprite(), c.right);
  w.steps(3);
  c.pointer(1, PointerEvent::Move, Controls::padPoint({-40, 10}));
  EXPECT_FALSE(p->walkRight);
  EXPECT_EQ(c.padSprite(), c.left);
  c.pointer(1, PointerEvent::Up, Controls::padPoint({-40, 10}));
  EXPECT_FALSE(p->walkActivated);
  EXPECT_EQ(c.padSprite(), c.normal);
}

TEST(PlayerDPad, SquatPressWhileMovingOnlyShowsTheArrow) {
  PlayerWorld w;
  PlayerController* p = standingHero(w);
  Controls c(w);
  p->StartWalk(false);
  w.steps(3);
  c.pointer(1, PointerEvent::Down, Controls::padPoint({0, -100}));
  EXPECT_EQ(c.padSprite(), c.down);
  EXPECT_NE(PlayerWorld::shown(p), "hero/squat_0");
}

// B jumps once per press, and only when it can: an airborne press is used up, not kept for the landing.
TEST(PlayerABPad, BJumpsOncePerPressAndHoldingKeepsTheBoost) {
  PlayerWorld w;
  PlayerController* p = standingHero(w);
  Controls c(w);
  c.pointer(1, PointerEvent::Down, Controls::button(false));
  EXPECT_TRUE(c.ab->Clicked && c.ab->B_Clicked && c.ab->B_FirstClick);
  w.steps(1);
  EXPECT_FALSE(c.ab->B_FirstClick);
  EXPECT_TRUE(p->canIncreaseJump);
  w.steps(10);
  EXPECT_EQ(p->GetYVelocity(), 20);  // still boosted while held
  c.pointer(1, PointerEvent::Up, Controls::button(false));
  EXPECT_FALSE(p->canIncreaseJump);
  EXPECT_TRUE(p->canShotNow);

  c.pointer(1, PointerEvent::Down, Controls::button(false));  // in the air
  w.steps(1);
  EXPECT_FALSE(c.ab->B_FirstClick);
  for (int i = 0; i < 100 && p->feetContact == 0; ++i) w.steps(1);
  ASSERT_GT(p->feetContact, 0);
  w.steps(2);
  EXPECT_EQ(w.probe->count("PlayJumpNormalSound"), 1);
}

// A runs fast (also below power level 3, where the shot does nothing); letting go returns to walking speed 0.4 s
// later unless A is pressed again by then.
TEST(PlayerABPad, AHoldsTheFastRunUntilReleasedFor0Point4Seconds) {
  PlayerWorld w;
  PlayerController* p = standingHero(w);
  Controls c(w);
  c.pointer(1, PointerEvent::Down, Controls::button(true));
  EXPECT_TRUE(c.ab->A_Clicked);
  EXPECT_EQ(p->moveVelocity, 18);
  c.pointer(1, PointerEvent::Up, Controls::button(true));
  w.seconds(0.2);
  c.pointer(1, PointerEvent::Down, Controls::button(true));
  w.seconds(0.3);
  EXPECT_EQ(p->moveVelocity, 18);  // pressed again in time
  c.pointer(1, PointerEvent::Up, Controls::button(true));
  w.seconds(0.3);
  EXPECT_EQ(p->moveVelocity, 18);
  w.seconds(0.14);
  EXPECT_EQ(p->moveVelocity, 11);
}

TEST(PlayerABPad, SlidingFromBOntoAEndsTheHeldJumpAndRuns) {
  PlayerWorld w;
  PlayerController* p = standingHero(w);
  Controls c(w);
  c.pointer(1, PointerEvent::Down, Controls::button(false));
  w.steps(3);
  ASSERT_TRUE(p->canIncreaseJump);
  c.pointer(1, PointerEvent::Move, Controls::button(true));
  EXPECT_TRUE(c.ab->A_Clicked);
  EXPECT_FALSE(p->canIncreaseJump);
  EXPECT_EQ(p->moveVelocity, 18);
}

// One Clicked flag for both buttons: lifting either finger clears it, and a mouse that only hovers over A does
// nothing.
TEST(PlayerABPad, TwoFingersShareOneClickedFlag) {
  PlayerWorld w;
  PlayerController* p = standingHero(w);
  Controls c(w);
  c.pointer(0, PointerEvent::Move, Controls::button(true));  // mouse hover
  EXPECT_FALSE(c.ab->A_Clicked);
  c.pointer(1, PointerEvent::Down, Controls::button(true));
  c.pointer(2, PointerEvent::Down, Controls::button(false));
  EXPECT_TRUE(c.ab->Clicked);
  c.pointer(2, PointerEvent::Up, Controls::button(false));
  EXPECT_FALSE(c.ab->Clicked);
  EXPECT_EQ(p->moveVelocity, 18);  // finger 1 still on A, but the flag is gone
}

// An empty weapon shakes its counter and plays the empty sound; the keys C, V and B press the laser, fire and
// bomb buttons, the first pressed winning, and not while the game is paused.
TEST(PlayerWeaponPanel, EmptyWeaponShakesItsCounter) {
  PlayerWorld w;
  PlayerController* p = standingHero(w);
  World& world = *w.world;
  Entity* panel = world.create("Panel");
  const char* tags[] = {"LeaserVal", "FlameVal", "BombVal", "BulletVal"};
  std::vector<Animator*> anims;
  for (const char* tag : tags) {
    Entity* holder = world.create(std::string(tag) + "Holder", panel);
    auto* a = holder->addComponent<Animator>();
    a->setState(AnimState{"WeaponseNotEnoughEffects", {w.sprite("hero/idle_0")}, 12, false});
    a->setState(AnimState{"Idle", {}, 12, false});
    anims.push_back(a);
    Entity* text = world.create(tag, holder);
    text->tag = tag;
  }
  auto* tov = panel->addComponent<tov_btn>();
  w.steps(1);
  ASSERT_TRUE(tov->PlayerController_CsAlreadySet);
  EXPECT_EQ(tov->PlayerController_Cs.get(), p);
  ASSERT_EQ(tov->LeaserValAnimator.get(), anims[0]);
  GameManager& g = GameManager::Instance();
  g.LeaserVal = 0;
  g.FlameVal = 0;
  anims[0]->play("Idle");
  anims[1]->play("Idle");
  w.key(Key::C, true);
  EXPECT_EQ(anims[0]->currentState(), "WeaponseNotEnoughEffects");
  EXPECT_EQ(anims[1]->currentState(), "Idle");
  EXPECT_EQ(w.probe->count("PlayWeaponseEmptySound"), 1);
  w.key(Key::C, false);

  // Both pressed in one frame: the laser (C) wins.
  w.input.setKey(Key::V, true);
  w.key(Key::C, true);
  EXPECT_EQ(w.probe->count("PlayWeaponseEmptySound"), 2);
  EXPECT_EQ(anims[1]->currentState(), "Idle");
  w.input.setKey(Key::V, false);
  w.key(Key::C, false);

  StaticStrings::UnlimitedWeapons = true;
  tov->L_btn_Clicke();
  EXPECT_EQ(w.probe->count("PlayWeaponseEmptySound"), 2);
  StaticStrings::UnlimitedWeapons = false;

  world.setTimeScale(0);
  w.key(Key::B, true);
  EXPECT_EQ(w.probe->count("PlayWeaponseEmptySound"), 2);
}

}  // namespace
}  // namespace leap
