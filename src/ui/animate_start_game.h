// AnimateStartGame: the get-ready overlay that opens every level ("Get Ready!", a line break, "Level 7"). At its
// first frame it writes the text and at once hides the loading picture and brings up the HUD; half a second
// later it removes itself and starts play: time runs, GameManager.gameStarted is set, the player's level timer
// starts, the level's music plays (the music saved at a checkpoint after a restart there, the castle music on
// every tenth level, else the main music) and the weapon counters are redrawn.
//
// The player, the HUD and the music manager are reached through GameManager by operation name; a missing one is
// skipped.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class Text;

class AnimateStartGame final : public ComponentT<AnimateStartGame> {
 public:
  LEAP_TYPE(AnimateStartGame)

  static constexpr float kShowSeconds = 0.5f;

  Ref<Entity> loadingCanvas;  // the level's loading picture, hidden as the overlay opens
  Ref<Text> text;             // the overlay's line

  static void describe(TypeBuilder<AnimateStartGame>& t);

  void start() override;
  // Hides the loading picture and shows the HUD (a timed step, run at once from start).
  void Begin();
  // Removes the overlay and starts play.
  void hide();
};

}  // namespace leap
