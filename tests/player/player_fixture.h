// A headless world for the player tests: the fixture hero of tests/fixtures/player, the game's layers, a
// preference store in a fresh folder, an Input the tests press keys on, and stand-ins for the HUD and the music
// manager (one entity that records every operation sent to it) and for an enemy.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/static_strings.h"
#include "platform/assets/asset_library.h"
#include "platform/device/input.h"
#include "platform/base/log.h"
#include "platform/physics/physics.h"
#include "platform/device/prefs.h"
#include "platform/base/random.h"
#include "platform/render/all.h"
#include "platform/scene/world.h"
#include "player/enemy_stomp_target.h"
#include "player/player_controller.h"
#include "state/game_manager.h"
#include "support/stand_ins.h"
#include "support/test_world.h"

namespace leap::test {

inline const std::string kPlayerFixtures = std::string(LEAPLING_TEST_FIXTURES) + "/player";

// The HUD and the sound manager for the player's tests: records what the player asks of them and keeps
// GameManager's score and coins as the HUD does.
class CallProbe final : public ComponentT<CallProbe>, public HudAndSoundsRecorder {
 public:
  LEAP_TYPE(CallProbe)

  static void describe(TypeBuilder<CallProbe>&) {}
};

// An enemy for the contact rules: its flags and answers are set by the test; it records what it is told.
class FakeEnemy final : public ComponentT<FakeEnemy>, public EnemyStompTarget, public CallLog {
 public:
  LEAP_TYPE(FakeEnemy)
  EnemyStompFlags flags;
  bool dead = false, protectedNow = false, paused = false, sliding = false;

  static void describe(TypeBuilder<FakeEnemy>&) {}

  EnemyStompFlags stompFlags() const override { return flags; }
  Entity& stompEntity() override { return entity(); }
  bool isDead() override { return dead; }
  bool GetProtected() override { return protectedNow; }
  bool isPaused() override { return paused; }
  bool GetSliding() override { return sliding; }
  void Slide(bool left) override { calls.push_back(left ? "Slide(left)" : "Slide(right)"); }
  void StopMovement() override { calls.push_back("StopMovement"); }
  void ResumeMovementInvoke() override { calls.push_back("ResumeMovementInvoke"); }
  void DecreaseLife() override { calls.push_back("DecreaseLife"); }
  void DisableEnemy() override { calls.push_back("DisableEnemy"); }
  void DieFlipVertical(bool quiet) override { calls.push_back(quiet ? "DieFlipVertical(true)" : "DieFlipVertical(false)"); }
};

// The log, random generator, sprites (`assets`) and `world` come from TestWorld, on the fixtures' folder.
struct PlayerWorld : TestWorld {
  Input input;
  std::string prefsDir = freshDir("player-prefs");
  std::unique_ptr<Prefs> prefs;
  CallProbe* probe = nullptr;  // HUD and music manager in one

  PlayerWorld() : TestWorld(TestWorldOptions{.dataDir = kPlayerFixtures, .assetsDir = kPlayerFixtures}) {
    resetGameGlobals();
    std::string err;
    prefs = Prefs::open(prefsDir, &log, &err);
    EXPECT_TRUE(prefs) << err;
    makeWorld();
  }
  ~PlayerWorld() {
    world.reset();
    resetGameGlobals();
    prefs.reset();
    std::error_code ec;
    std::filesystem::remove_all(prefsDir, ec);
  }

  // A fresh world over the same preference store: what a scene reload leaves of the game.
  void makeWorld() {
    world.reset();
    Services s;
    s.log = &log;
    s.random = &random;
    s.input = &input;
    s.prefs = prefs.get();
    s.assets = assets.get();
    s.dataDir = dataDir;
    s.now = fixedNow;
    world = std::make_unique<World>(s);
    std::string err;
    EXPECT_TRUE(world->loadProjectSettings(std::string(LEAPLING_SOURCE_DATA_DIR) + "/project.xml", &err)) << err;
    Entity* hud = world->create("Hud");
    probe = hud->addComponent<CallProbe>();
    wireGameManager(hud, hud, 200);
  }

  // A solid block tagged "Physics" with its top edge at y = top, from x0 to x1.
  Entity* ground(float x0, float x1, float top, float depth = 2) {
    return solidBox(*world, {(x0 + x1) / 2, top - depth / 2}, {x1 - x0, depth});
  }

  // A trigger zone with a tag (a trap, a checkpoint, a coin ...) centred at (x, y).
  Entity* zone(const std::string& tag, float x, float y, Vec2 size = {1, 1}) {
    return triggerZone(*world, tag, x, y, size);
  }

  // An enemy centred at (x, y) with its "Enemy" trigger box, as the enemy templates have it. Without `withBox`
  // the box sits on a child and the root (the enemy component's entity) has none.
  FakeEnemy* enemy(float x, float y, bool withBox = true, Vec2 size = {0.85f, 0.9f}) {
    Entity* e = world->create("Enemy");
    e->tag = "Enemy";
    e->layer = world->layerIndex("Enemy");
    e->setPosition({x, y, 0});
    Entity* boxOwner = e;
    if (!withBox) {
      boxOwner = world->create("Sensor", e);
      boxOwner->tag = "Enemy";
      boxOwner->layer = e->layer;
    }
    auto* c = boxOwner->addComponent<BoxCollider2D>();
    c->isTrigger = true;
    c->size = size;
    return e->addComponent<FakeEnemy>();
  }
  static Collider2D& enemyBox(FakeEnemy* e) {
    Entity& root = e->entity();
    Entity* owner = root.getComponent<BoxCollider2D>() ? &root : root.child(0);
    return *owner->getComponent<BoxCollider2D>();
  }

  // The fixture hero at (x, y) (its feet), started (one frame).
  PlayerController* hero(float x, float y) {
    std::string err;
    Entity* tpl = world->loadTemplate("Hero", &err);
    EXPECT_NE(tpl, nullptr) << err;
    if (!tpl) return nullptr;
    Entity* e = world->instantiate(*tpl, Vec3{x, y, 0}, Quat{});
    world->frame(0.02f);
    return e->getComponent<PlayerController>();
  }

  // One physics step per frame.
  void steps(int n) {
    for (int i = 0; i < n; ++i) world->frame(0.02f);
  }
  void seconds(double s) { steps(static_cast<int>(s / 0.02 + 0.5)); }

  // Holds or lets go of a key for the next frame (the edge lasts one frame, as the event pump does).
  void key(Key k, bool down) {
    input.setKey(k, down);
    world->frame(0.02f);
    input.endFrame();
  }

  const Sprite* sprite(const std::string& name) {
    std::string err;
    const Sprite* s = assets->sprite(name, err);
    EXPECT_NE(s, nullptr) << err;
    return s;
  }
  static std::string shown(PlayerController* p) {
    SpriteRenderer* r = p->render.get();
    return r && r->sprite ? r->sprite->name : std::string("(none)");
  }
};

}  // namespace leap::test
