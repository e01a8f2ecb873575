// GameBackground: on the main camera. Chooses the pair of background images the level shows (near layer
// back1, far layer back2): by the level number, a castle pair on every 10th level, and a bonus pair while the
// player is inside the hidden bonus area. The tiles (BackgroundSpriteMove) show whatever back1 and back2 are.
//
// Each image list holds two images set in the scene: entry 0 for the near layer, entry 1 for the far layer.
#pragma once

#include <array>
#include <vector>

#include "config/enums.h"
#include "platform/assets/asset_types.h"
#include "platform/scene/component.h"

namespace leap {

class GameBackground final : public ComponentT<GameBackground> {
 public:
  LEAP_TYPE(GameBackground)
  using Pair = std::array<const Sprite*, 2>;

  std::vector<const Sprite*> world1, world2, world3, world4, castle, bonus1, bonus2, bonus3;
  const Sprite* back1 = nullptr;  // near layer, now
  const Sprite* back2 = nullptr;  // far layer, now
  const Sprite* normalBack1 = nullptr;  // the level's own pair, kept while a bonus pair shows
  const Sprite* normalBack2 = nullptr;

  static void describe(TypeBuilder<GameBackground>& t);

  void start() override;

  // Picks the level's pair from GameManager.CurrentLevel (levels above 80 keep the current pair) and keeps it
  // as the normal pair. Called at start and by the HUD controller at its start.
  void SetTheback1Andback2();
  // Keeps the current pair as the normal pair and shows the bonus pair of `type` (a BonusLevelType):
  // Underground bonus1, Water bonus3, Clouds bonus2. Called when the player enters the bonus area.
  void setBonusBackground(int type);
  // Shows the normal pair again; called when the player leaves the bonus area.
  void resetBackground();
  // The pair shown now, and showing a saved one (checkpoint snapshot and restore).
  Pair GetSprites() const { return {back1, back2}; }
  void SetSprites(const Pair& sprites);

 private:
  // Shows list[0], list[1]; a list with fewer than two images is a scene mistake, reported once.
  bool show(const std::vector<const Sprite*>& list, const char* name);
  bool reported_ = false;
};

}  // namespace leap
