#include "ui/animate_start_game.h"

#include <string>

#include "config/static_strings.h"
#include "platform/ui/ui_text.h"
#include "platform/scene/world.h"
#include "state/game_manager.h"
#include "ui/game_menus_controller.h"
#include "ui/hud_helpers.h"

namespace leap {

namespace {

// A named operation on the live player of this world; skipped when there is none.
void playerCall(World& w, const char* op) {
  const auto& r = GameManager::Instance().playerController;
  if (r.world() != &w) return;
  if (Entity* e = w.get(r.handle())) e->sendMessage(op);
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
  const auto& r = GameManager::Instance().gameMenusController;
  if (r.world() == &world())
    if (GameMenusController* hudController = r.get()) hudController->ShowControlsGUI();
  invoke("hide", kShowSeconds);
}

void AnimateStartGame::hide() {
  entity().setActive(false);
  World& w = world();
  w.setTimeScale(1);
  GameManager& g = GameManager::Instance();
  g.gameStarted = true;
  playerCall(w, "startTimer");
  if (g.checkpointReached)
    hud::music(w, "PlayAudioClip", g.audioClipCheckpoint ? g.audioClipCheckpoint->name : std::string());
  else if (g.CurrentLevel % 10 == 0)
    hud::music(w, "PlayCastleMusic");
  else
    hud::music(w, "PlayMainMusic");
  playerCall(w, "SetWeaponsVar");
}

LEAP_COMPONENT(AnimateStartGame)

}  // namespace leap
