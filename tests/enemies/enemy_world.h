// A headless world for the enemy tests: the game's own enemy templates (copied from data/templates into a
// fresh data folder, with the player fixtures' hero and the enemy fixtures), the game's layers and sprites, a
// main camera, and one entity standing in for both the HUD and the music manager that records what it is sent.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "enemies/enemy_controller_base.h"
#include "platform/assets/asset_library.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/device/input.h"
#include "platform/device/prefs.h"
#include "platform/physics/physics.h"
#include "platform/render/all.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "support/stand_ins.h"
#include "support/test_world.h"

namespace leap::test {

// The HUD and the sound manager for the enemies' tests: records what the enemies ask of them and keeps
// GameManager's score as the HUD does.
class EnemyCallProbe final : public ComponentT<EnemyCallProbe>, public HudAndSoundsRecorder {
 public:
  LEAP_TYPE(EnemyCallProbe)

  static void describe(TypeBuilder<EnemyCallProbe>&) {}
};

// The log, random generator (seed 7), data folder, sprites (`assets`) and `world` come from TestWorld.
struct EnemyWorld : TestWorld {
  Input input;
  std::string prefsDir;
  std::unique_ptr<Prefs> prefs;
  EnemyCallProbe* probe = nullptr;  // HUD and music manager in one
  Entity* camera = nullptr;

  EnemyWorld();
  ~EnemyWorld();

  // A copy of a template of the data folder, placed at (x, y).
  Entity* spawn(const std::string& templ, float x, float y);
  EnemyControllerBase* enemy(const std::string& templ, float x, float y) {
    Entity* e = spawn(templ, x, y);
    return e ? e->getComponent<EnemyControllerBase>() : nullptr;
  }
  // A hazard copied at (x, y) and held there: its own motion (every component but the common one and the
  // physics) is switched off after its first frame, which some use to move to their start.
  EnemyControllerBase* stillHazard(const std::string& templ, float x, float y);
  // A solid block tagged "Physics" with its top edge at y = top, from x0 to x1.
  Entity* ground(float x0, float x1, float top, float depth = 2);
  // A solid wall tagged "Physics" from x0 to x1, from y0 up to y1.
  Entity* wall(float x0, float x1, float y0, float y1);
  // A trigger zone with a tag centred at (x, y).
  Entity* zone(const std::string& tag, float x, float y, Vec2 size = {1, 1});
  // The player fixtures' hero with its feet at (x, y), started.
  PlayerController* hero(float x, float y);

  // Moves the main camera (its x is what the on-screen test reads).
  void cameraAt(float x) { camera->setPosition({x, 0, -10}); }

  // One physics step per frame.
  void steps(int n) {
    for (int i = 0; i < n; ++i) world->frame(0.02f);
  }
  void seconds(double s) { steps(static_cast<int>(s / 0.02 + 0.5)); }
  // Steps until `done` holds (true) or `limit` steps have passed (false).
  template <class F>
  bool stepUntil(F done, int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      steps(1);
    }
    return done();
  }
  // Drops the hero from above onto the enemy (dx from its centre), steps until the contact has been decided
  // (the hero bounces or is hurt) and then takes the hero out of the way, far to the right.
  PlayerController* stomp(EnemyControllerBase* e, float dx = 0.1f);
  void moveAway(PlayerController* hero);

  const Sprite* sprite(const std::string& name);
  static std::string shown(const EnemyControllerBase* e);
  float vx(const EnemyControllerBase* e) const { return e->body()->velocity().x; }
  // Whether the entity of this component still exists (not destroyed).
  bool alive(const Ref<Entity>& r) const { return r.get() != nullptr; }
};

}  // namespace leap::test
