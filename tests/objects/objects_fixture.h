// A headless world for the level-object tests on the shipped templates (data/templates, data/sprites): the
// game's layers, the real hero, and one recording stand-in for the HUD and the sound manager.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/device/input.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "state/game_manager.h"
#include "support/stand_ins.h"
#include "support/test_world.h"

namespace leap::test {

class ObjectsProbe final : public ComponentT<ObjectsProbe>, public HudAndSoundsRecorder {
 public:
  LEAP_TYPE(ObjectsProbe)
  static void describe(TypeBuilder<ObjectsProbe>&) {}
};

struct ObjectsWorld : TestWorld {
  Input input;
  ObjectsProbe* probe = nullptr;

  explicit ObjectsWorld(uint64_t seed = 1)
      : TestWorld(TestWorldOptions{.dataDir = LEAPLING_SOURCE_DATA_DIR, .seed = seed,
                                   .assetsDir = LEAPLING_SOURCE_DATA_DIR}) {
    resetGameGlobals();
    world.reset();
    Services s;
    s.log = &log;
    s.random = &random;
    s.input = &input;
    s.assets = assets.get();
    s.dataDir = dataDir;
    s.now = fixedNow;
    world = std::make_unique<World>(s);
    std::string err;
    EXPECT_TRUE(world->loadProjectSettings(std::string(LEAPLING_SOURCE_DATA_DIR) + "/project.xml", &err)) << err;
    Entity* hud = world->create("Hud");
    probe = hud->addComponent<ObjectsProbe>();
    wireGameManager(hud, hud, 200);
  }
  ~ObjectsWorld() {
    world.reset();
    resetGameGlobals();
  }

  // A copy of a shipped template at `at` (its anchor, the top-left corner of its tile).
  Entity* make(const std::string& tpl, Vec3 at) {
    std::string err;
    Entity* t = world->loadTemplate(tpl, &err);
    EXPECT_NE(t, nullptr) << err;
    return t ? world->instantiate(*t, at, Quat::identity()) : nullptr;
  }
  template <class C>
  C* make(const std::string& tpl, Vec3 at) {
    Entity* e = make(tpl, at);
    return e ? e->getComponent<C>() : nullptr;
  }
  // The shipped hero with its feet at (x, y), started.
  PlayerController* hero(float x, float y) {
    Entity* e = make("Player", {x, y, 0});
    if (!e) return nullptr;
    world->frame(0.02f);
    return e->getComponent<PlayerController>();
  }
  static Collider2D& head(PlayerController* pc) {
    return *pc->entity().find("Head")->getComponent<BoxCollider2D>();
  }
  static Collider2D& feet(PlayerController* pc) {
    return *pc->entity().find("Feet")->getComponent<BoxCollider2D>();
  }
  Entity* ground(float x0, float x1, float top) { return solidBox(*world, {(x0 + x1) / 2, top - 1}, {x1 - x0, 2}); }

  void steps(int n) {
    for (int i = 0; i < n; ++i) world->frame(0.02f);
  }
  void seconds(double s) { steps(static_cast<int>(s / 0.02 + 0.5)); }

  // Live copies of a template (named "<tpl>(Clone)").
  int count(const std::string& tpl) const {
    int n = 0;
    for (Entity* e : world->entities())
      if (e->name == tpl + "(Clone)" && !e->destroyed()) ++n;
    return n;
  }
  Entity* first(const std::string& tpl) const {
    for (Entity* e : world->entities())
      if (e->name == tpl + "(Clone)" && !e->destroyed()) return e;
    return nullptr;
  }
  static std::string shown(Entity* e) {
    auto* r = e ? e->getComponentInChildren<SpriteRenderer>(true) : nullptr;
    return r && r->sprite ? r->sprite->name : std::string("(none)");
  }
};

}  // namespace leap::test
