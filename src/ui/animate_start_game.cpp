/*
 * Runs the opening overlay as a chain of timed steps: start() writes the text and schedules
 * Begin(), which uncovers the level and schedules hide(), which starts play. The steps reach the
 * player, HUD and sounds through GameManager, and each use is guarded by a world and null check.
 */
#include "ui/animate_start_game.h"

#include <string>

#include "audio/game_sounds.h"
#include "config/static_strings.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_text.h"
#include "player/player_controller.h"
#include "state/game_manager.h"
#include "ui/hud_helpers.h"
#include "ui/hud_view.h"

namespace leap {

namespace {

// The live player of this world, or null.
PlayerController* playerOf(World& w) {
  const auto& r = GameManager::Instance().playerController;
  return r.world() == &w ? r.get() : nullptr;
}

}  // namespace

void AnimateStartGame::describe(TypeBuilder<AnimateStartGame>& t) {
  t.field("loadingCanvas", &AnimateStartGame::loadingCanvas)
      .field("text", &AnimateStartGame::text)
      .op("Begin", &AnimateStartGame::Begin)
      .op("hide", &AnimateStartGame::hide);
}

void AnimateStartGame::start() {
  if (Text* t = text.get())
    t->text = StaticStrings::getReadyText + " " + std::to_string(GameManager::Instance().CurrentLevel);
  invoke("Begin", 0);
}

void AnimateStartGame::Begin() {
  hud::setShown(loadingCanvas.get(), false);
  if (HudView* hudController = GameManager::Instance().hud(world())) hudController->ShowControlsGUI();
  invoke("hide", kShowSeconds);
}

void AnimateStartGame::hide() {
  entity().setActive(false);
  World& w = world();
  w.setTimeScale(1);
  GameManager& g = GameManager::Instance();
  g.gameStarted = true;
  if (PlayerController* p = playerOf(w)) p->startTimer();
  if (GameSounds* sounds = g.sounds(w)) {
    // Tested before the level number, so a restart from a checkpoint on level 10 plays the saved
    // clip and not the castle music.
    if (g.checkpointReached) {
      // The music the checkpoint remembered (nothing when it remembered none).
      if (g.audioClipCheckpoint) sounds->PlayAudioClip(g.audioClipCheckpoint);
    } else if (g.CurrentLevel % 10 == 0) {
      // Levels 10, 20 and 30 come here; level 7 leaves a remainder of 7 and gets the main music.
      sounds->PlayCastleMusic();
    } else {
      sounds->PlayMainMusic();
    }
  }
  if (PlayerController* p = playerOf(w)) p->SetWeaponsVar();
}

LEAP_COMPONENT(AnimateStartGame)

}  // namespace leap
