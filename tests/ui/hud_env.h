// A headless game scene for the HUD's tests: the game's own templates (GameUI with the player's on-screen
// controls in it, and the hero), sprites from the game's sheets, a preference store in the test's folder, a window of a size
// the test chooses, and stand-ins for the music manager and the main camera that record what the HUD asks of
// them (tests/fixtures/ui/scenes). The globals are put back to their initial values before and after.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_requests.h"
#include "platform/assets/asset_library.h"
#include "platform/device/gfx_null.h"
#include "platform/device/input.h"
#include "platform/device/prefs.h"
#include "platform/ui/all.h"
#include "platform/scene/world.h"
#include "support/stand_ins.h"
#include "support/test_world.h"
#include "ui/game_menus_controller.h"

namespace leap::test {

// The sound manager (on "Music") and the advert controller and background calls of the main camera (on the camera),
// recorded as "Name" or "Name(arg)", in order.
class HudStandIn final : public ComponentT<HudStandIn>, public HudAndSoundsRecorder, public AdRequests {
 public:
  LEAP_TYPE(HudStandIn)

  static void describe(TypeBuilder<HudStandIn>& t);

  void loadAd(int location) override { add("loadAd(" + std::to_string(location) + ")"); }
  void SetTheback1Andback2() { add("SetTheback1Andback2"); }
};

struct HudEnv {
  TestWorld tw;
  NullGfx gfx;
  AssetLibrary assets{LEAPLING_SOURCE_DATA_DIR, nullptr, nullptr, &tw.log};
  Input input;
  std::unique_ptr<Prefs> prefs;
  std::unique_ptr<EventSystem> events;
  std::string setupError;

  HudEnv();
  ~HudEnv();

  World& world() { return *tw.world; }
  // Loads a fixture scene at once (the HUD's first frame has not run yet): "GameScene" is the HUD with the
  // stand-ins, "PlayScene" adds the game's hero.
  bool load(const std::string& scene = "GameScene");
  // Loads and runs the level intro to its end: play has started.
  bool loadAndPlay();

  // One frame of 1/60 s with the frame's input: pointer events go through the event system first.
  void frame();
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Frames until `s` seconds of game time have passed (time must be running).
  void seconds(double s);
  // A key pressed for one frame.
  void tapKey(Key k);
  // A mouse click at the centre of the UI element at `path` (from the HUD's root "GameMenusController").
  void click(const std::string& path);

  GameMenusController* hud();
  // The HUD's root entity "GameMenusController".
  Entity* root() { return world().find("GameMenusController"); }
  // The entity at a path below the HUD's root, e.g. "GUIS/PauseGUI".
  Entity* ui(const std::string& path);
  bool shown(const std::string& path);
  std::string text(const std::string& path);
  HudStandIn* music();
  HudStandIn* camera();
  // Game time, to tell whether it stands still.
  double gameTime() { return world().time().time; }
};

}  // namespace leap::test
