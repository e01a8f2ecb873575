// A headless range for the hero's weapon, bonus-area and level-end tests: the game's own templates and
// project settings next to the fixtures of tests/fixtures/player_weapons, sprites from the game's sheets, a
// preference store in the test's folder, and stand-ins for the HUD, the music manager and the main camera
// that record every operation the hero sends them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/game_background.h"
#include "platform/assets/asset_library.h"
#include "platform/device/input.h"
#include "platform/device/prefs.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "support/stand_ins.h"
#include "support/test_world.h"

namespace leap::test {

// The operations RangeRecorder answers: the HUD's, the music manager's and the camera background's that the
// hero sends. X0: no parameter, XI: int, XB: bool, XS: text.
// The HUD and the sound manager for the weapons' tests: records what it is asked, in order. The score stays
// the test's own.
class RangeRecorder final : public ComponentT<RangeRecorder>, public HudAndSoundsRecorder {
 public:
  LEAP_TYPE(RangeRecorder)

  RangeRecorder() { keepsScore = false; }
  static void describe(TypeBuilder<RangeRecorder>&) {}
};

struct WeaponsEnv {
  TestWorld tw;
  AssetLibrary assets{LEAPLING_SOURCE_DATA_DIR, nullptr, nullptr, &tw.log};
  Input input;
  std::unique_ptr<Prefs> prefs;
  std::string setupError;

  WeaponsEnv();
  ~WeaponsEnv();

  World& world() { return *tw.world; }
  // Loads a fixture scene at once and wires the stand-ins into GameManager (HUD, music manager) and the
  // camera width (19 units, the game's view). The hero starts with the first frame.
  bool load(const std::string& scene = "Range");
  // Loads the range, starts the hero and lets it settle on the ground for half a second; null (with a test
  // failure) when the scene or the hero is missing.
  PlayerController* loadAndSettle();
  PlayerController* hero();
  RangeRecorder* hud();
  RangeRecorder* music();
  // The main camera's backgrounds, and the name of the near image they show now.
  GameBackground* background();
  std::string nearBackground();
  // A copy of a template of the range (fixtures or game) at a position.
  Entity* spawn(const std::string& templateName, Vec3 at);
  // Live top-level copies of a template.
  std::vector<Entity*> copies(const std::string& templateName);
  std::vector<std::string> errors() const;

  void frames(int n) { tw.frames(n); }
  void seconds(double s) { tw.seconds(s); }
  // Physics steps of 0.02 s, one per frame.
  void steps(int n) { tw.frames(n, 0.02f); }
};

}  // namespace leap::test
