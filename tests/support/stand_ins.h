// Pieces the game-level fixtures (HUD, hero, weapons, enemies) share: a record of the operations a stand-in
// component receives, wiring GameManager's references to stand-ins, putting the game's globals back, and the
// solid ground and trigger zones the scenes are built from.
#pragma once

#include <string>
#include <vector>

#include "audio/game_sounds.h"
#include "config/static_strings.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "state/game_manager.h"
#include "ui/hud_view.h"
#include "ui/rewarded_video_ready.h"

namespace leap::test {

// The operations a stand-in received, as "Name" or "Name(arg)", in order. Stand-in components derive from it
// next to their ComponentT.
struct CallLog {
  std::vector<std::string> calls;

  void add(const std::string& s) { calls.push_back(s); }
  int count(const std::string& call) const {
    int n = 0;
    for (auto& c : calls) n += c == call;
    return n;
  }
  bool has(const std::string& call) const { return count(call) > 0; }
  // Calls whose name (the text before any "(") is `name`.
  std::vector<std::string> named(const std::string& name) const {
    std::vector<std::string> out;
    for (auto& c : calls)
      if (c == name || c.rfind(name + "(", 0) == 0) out.push_back(c);
    return out;
  }
};

// A stand-in for the level's HUD and sound manager in one: every call is recorded as "Name" or "Name(arg)"
// ("UpdateScoreText(50)", "ResetCoinsText(0)", "MuteMusic(true)", "PlayAudioClip(UndergroundMusic)"). With
// keepsScore the score and coin updates also keep GameManager's score and coins, as the real HUD does. Test
// components derive from it next to their ComponentT, and wireGameManager points GameManager at them.
class HudAndSoundsRecorder : public HudView, public GameSounds, public CallLog {
 public:
  bool keepsScore = true;

  void UpdateScoreText(int v, bool reset) override {
    if (keepsScore) (reset ? GameManager::Instance().score = v : GameManager::Instance().score += v);
    add(std::string(reset ? "ResetScoreText(" : "UpdateScoreText(") + std::to_string(v) + ")");
  }
  void UpdateCoinsText(int v, bool reset) override {
    if (keepsScore) (reset ? GameManager::Instance().coins = v : GameManager::Instance().coins += v);
    add(std::string(reset ? "ResetCoinsText(" : "UpdateCoinsText(") + std::to_string(v) + ")");
  }
  void UpdateTimeText(int v) override { add("UpdateTimeText(" + std::to_string(v) + ")"); }
  void LoadingGUIBreak(bool v) override { add(flag("LoadingGUIBreak", v)); }
  void LevelFinishShow(bool v) override { add(flag("LevelFinishShow", v)); }
  void UpdateLevelFinishScoreText(int v) override { add("UpdateLevelFinishScoreText(" + std::to_string(v) + ")"); }
  void UpdateLevelFinishStars(int v) override { add("UpdateLevelFinishStars(" + std::to_string(v) + ")"); }
  void UpdateLevelFinishHighScoreText(std::string v) override { add("UpdateLevelFinishHighScoreText(" + v + ")"); }
  void MuteMusic(bool v) override { add(flag("MuteMusic", v)); }
  void PlayAudioClip(const AudioClip* c) override { add("PlayAudioClip(" + (c ? c->name : std::string()) + ")"); }
  void PlayClip(const AudioClip* c) override { add("PlayClip(" + (c ? c->name : std::string()) + ")"); }
  const AudioClip* GetAudioClip() const override { return nullptr; }

#define LEAP_RECORDED(N) \
  void N() override { add(#N); }
  LEAP_RECORDED(ShowHurryUpText) LEAP_RECORDED(ShowControlsGUI) LEAP_RECORDED(HideMainGUI)
  LEAP_RECORDED(TimeoutShow) LEAP_RECORDED(GameOverShow) LEAP_RECORDED(ShowLevelFinishHighScoreText)
  LEAP_RECORDED(EnableLevelFinishButtons)
  LEAP_RECORDED(PlayMainMusic) LEAP_RECORDED(PlayCastleMusic) LEAP_RECORDED(PlayUndergroundMusic)
  LEAP_RECORDED(PlayWaterMusic) LEAP_RECORDED(PlayCloudsMusic) LEAP_RECORDED(PlayMainClip)
  LEAP_RECORDED(PlayBossMusic) LEAP_RECORDED(PlayStarMusic) LEAP_RECORDED(PlayCoinSound)
  LEAP_RECORDED(WatchVideoDialogShowSound) LEAP_RECORDED(PlayEnemyStompSound) LEAP_RECORDED(PlayJumpNormalSound)
  LEAP_RECORDED(PlayJumpWaterSound) LEAP_RECORDED(PlayHitBlockSound) LEAP_RECORDED(PlayBlockDestroySound)
  LEAP_RECORDED(PlayMushroomAppearSound) LEAP_RECORDED(PlayPlayerGrowupSound)
  LEAP_RECORDED(PlayPlayerDecreaseSound) LEAP_RECORDED(PlayShotSound) LEAP_RECORDED(PlayWeaponseRewardedSound)
  LEAP_RECORDED(PlayWeaponseEmptySound) LEAP_RECORDED(PlayEnemyDeadSound) LEAP_RECORDED(PlayEnterPipeSound)
  LEAP_RECORDED(PlayIceBlockSound) LEAP_RECORDED(PlayRunningTimeSound) LEAP_RECORDED(PlayTrampoline1Sound)
  LEAP_RECORDED(PlayTrampoline2Sound) LEAP_RECORDED(PlaySlidingEnemyBounceSound) LEAP_RECORDED(PlayBaloonSound)
  LEAP_RECORDED(PlayEnemyStoneSound) LEAP_RECORDED(PlayExplosionSound) LEAP_RECORDED(PlayFallingBlockSound)
  LEAP_RECORDED(PlayFlyingFishSound) LEAP_RECORDED(PlayGhostSound) LEAP_RECORDED(Play__firespellSound)
  LEAP_RECORDED(PlayGameOverSound) LEAP_RECORDED(PlayFlagDownSound) LEAP_RECORDED(PlayLevelClearSound)
  LEAP_RECORDED(PlayHighscoreSound) LEAP_RECORDED(MakeCageDownSound)
#undef LEAP_RECORDED

 private:
  static std::string flag(const char* name, bool v) { return std::string(name) + (v ? "(true)" : "(false)"); }
};

// Points GameManager's HUD or sound reference at the recorder on `e` (null: clears it).
template <class T>
void pointAt(Ref<T>& r, Entity* e) {
  r = e ? Ref<T>::on(*e) : Ref<T>();
}


// Wires GameManager to the recorders for the HUD and the sound manager (one entity may be both) and gives it the
// game's 19-unit camera width and the level's right edge, as a level's start does.
inline void wireGameManager(Entity* hud, Entity* music, float mapBoundsMax) {
  GameManager& g = GameManager::Instance();
  pointAt(g.gameMenusController, hud);
  pointAt(g.MusicManager, music);
  g.cameraWidth = 19;
  g.mapBoundsMax = mapBoundsMax;
}

// Puts the game's statics back to their initial values; called before and after each game-level test, since
// GameManager's references point into the test's world and nothing may leak into the next test.
inline void resetGameGlobals() {
  GameManager::ResetInstanceForTests();
  StaticStrings::ResetToDefaults();
  RewardedVideoReady::admobLoaded = nullptr;
  RewardedVideoReady::nimboReady = nullptr;
}

// A solid box tagged "Physics" on the "Ground" layer, of `size` centred at `centre`.
inline Entity* solidBox(World& w, Vec2 centre, Vec2 size) {
  Entity* e = w.create("Ground");
  e->tag = "Physics";
  e->layer = w.layerIndex("Ground");
  e->setPosition({centre.x, centre.y, 0});
  e->addComponent<BoxCollider2D>()->size = size;
  return e;
}

// A trigger zone on the "Trigger" layer with a tag (a trap, a checkpoint, a coin ...) centred at (x, y).
inline Entity* triggerZone(World& w, const std::string& tag, float x, float y, Vec2 size = {1, 1}) {
  Entity* e = w.create(tag);
  e->tag = tag;
  e->layer = w.layerIndex("Trigger");
  e->setPosition({x, y, 0});
  auto* c = e->addComponent<BoxCollider2D>();
  c->isTrigger = true;
  c->size = size;
  return e;
}

}  // namespace leap::test
