// A headless range for the hero's weapon, bonus-area and level-end tests: the game's own templates and
// project settings next to the fixtures of tests/fixtures/player_weapons, sprites from the game's sheets, a
// preference store in the test's folder, and stand-ins for the HUD, the music manager and the main camera
// that record every operation the hero sends them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
#define LEAP_RECORDER_OPS(X0, XI, XB, XS)                                                           \
  X0(HideMainGUI) XB(LoadingGUIBreak) XB(LevelFinishShow) XI(UpdateLevelFinishStars)                \
  X0(ShowLevelFinishHighScoreText) XS(UpdateLevelFinishHighScoreText) XI(UpdateLevelFinishScoreText) \
  X0(EnableLevelFinishButtons) XI(UpdateScoreText) XI(ResetScoreText) XI(UpdateCoinsText)           \
  XI(ResetCoinsText) XI(UpdateTimeText) X0(PlayEnterPipeSound) X0(PlayCloudsMusic)                  \
  X0(PlayUndergroundMusic) X0(PlayWaterMusic) X0(PlayMainClip) X0(PlayBaloonSound) XB(MuteMusic)    \
  X0(PlayFlagDownSound) X0(PlayHighscoreSound) X0(PlayShotSound) X0(PlayWeaponseEmptySound)         \
  X0(PlayWeaponseRewardedSound) X0(PlayExplosionSound) X0(PlayJumpWaterSound) X0(PlayJumpNormalSound) \
  XI(setBonusBackground) X0(resetBackground)

// Records the named operations it receives as "Name" or "Name(arg)", in order.
class RangeRecorder final : public ComponentT<RangeRecorder>, public CallLog {
 public:
  LEAP_TYPE(RangeRecorder)

  static void describe(TypeBuilder<RangeRecorder>& t);

  void rec(const char* name, const std::string& arg = {}) {
    add(arg.empty() ? std::string(name) : std::string(name) + "(" + arg + ")");
  }

#define LEAP_REC_DEF0(N) \
  void N() { rec(#N); }
#define LEAP_REC_DEFI(N) \
  void N(int v) { rec(#N, std::to_string(v)); }
#define LEAP_REC_DEFB(N) \
  void N(bool v) { rec(#N, v ? "true" : "false"); }
#define LEAP_REC_DEFS(N) \
  void N(std::string v) { rec(#N, v); }
  LEAP_RECORDER_OPS(LEAP_REC_DEF0, LEAP_REC_DEFI, LEAP_REC_DEFB, LEAP_REC_DEFS)
#undef LEAP_REC_DEF0
#undef LEAP_REC_DEFI
#undef LEAP_REC_DEFB
#undef LEAP_REC_DEFS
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
  RangeRecorder* camera();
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
