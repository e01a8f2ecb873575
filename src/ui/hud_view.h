// HudView: what the rest of the game asks of the level's HUD. GameMenusController is the one implementation in
// play; tests put a recording stand-in in its place.
//
// Reach it through GameManager::Instance().hud(world()): null when the current world has none (a menu scene, a
// test without a HUD), so callers skip the update. The calls are made from the game's frame and may show, hide
// and write HUD elements; the scene changes they start (a restart, the next level) happen at the frame's end.
#pragma once

#include <string>

namespace leap {

class HudView {
 public:
  // ---- bars ----
  // reset: GameManager.score becomes `score`; otherwise `score` is added. Then the score bar follows.
  virtual void UpdateScoreText(int score, bool reset) = 0;
  // The same for GameManager.coins and the coin bar.
  virtual void UpdateCoinsText(int coins, bool reset) = 0;
  virtual void UpdateTimeText(int time) = 0;
  virtual void ShowHurryUpText() = 0;

  // ---- panels ----
  virtual void ShowControlsGUI() = 0;
  virtual void HideMainGUI() = 0;
  virtual void TimeoutShow() = 0;
  virtual void GameOverShow() = 0;
  virtual void LoadingGUIBreak(bool show) = 0;

  // ---- level complete (driven by the player's score count-up) ----
  virtual void LevelFinishShow(bool gameComplete) = 0;
  virtual void UpdateLevelFinishScoreText(int score) = 0;
  virtual void UpdateLevelFinishStars(int star) = 0;
  virtual void ShowLevelFinishHighScoreText() = 0;
  virtual void UpdateLevelFinishHighScoreText(std::string text) = 0;
  virtual void EnableLevelFinishButtons() = 0;

 protected:
  ~HudView() = default;
};

}  // namespace leap
