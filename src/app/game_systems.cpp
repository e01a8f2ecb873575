#include "app/game_systems.h"

#include <SDL2/SDL_platform.h>

#include <memory>
#include <string>

#include "app/command_line.h"
#include "config/static_strings.h"
#include "platform/audio/audio_device.h"
#include "platform/device/gfx.h"
#include "platform/device/input.h"
#include "platform/engine.h"
#include "platform/render/all.h"
#include "platform/ui/all.h"
#include "player/touch_controls_show.h"
#include "state/game_manager.h"
#include "ui/game_settings.h"
#include "ui/key_bindings.h"

namespace leap {

namespace {
// The UI: pointer events before the world's frame, drawing over the world after it.
class UiSystem final : public FrameSystem {
 public:
  UiSystem(World& w, Gfx* gfx) : events_(w), renderer_(w, gfx), draw_(gfx != nullptr) {}
  void beforeFrame() override { events_.process(); }
  void render(float) override {
    if (draw_) renderer_.draw();
  }

 private:
  EventSystem events_;
  UiRenderer renderer_;
  bool draw_;
};
}  // namespace

void installGameSystems(Engine& engine) {
  // The two process-wide holders reach the platform through the engine's services: the one place that wires them
  // (the runner puts them back when its run ends).
  StaticStrings::InitFromPlatform(engine.services());
  GameManager& gm = GameManager::Instance();
  gm.prefs = engine.services().prefs;
  gm.log = engine.services().log;

  // The player's options: volumes and keys as the options screen left them.
  Prefs* prefs = engine.services().prefs;
  GameSettings::load(prefs).applyAudio(engine.audio());
  KeyBindings::load(prefs).applyTo(engine.input());
  // Phones show their on-screen controls whatever the setting.
  const std::string platform = SDL_GetPlatform();
  TouchControlsShow::touchFirstDevice = platform == "Android" || platform == "iOS";

  // Headless runs skip the drawing but keep the visibility pass the game's logic asks about.
  Gfx* gfx = engine.headless() ? nullptr : &engine.gfx();
  engine.addSystem(std::make_unique<RenderSystem>(engine.world(), gfx));
  engine.addSystem(std::make_unique<UiSystem>(engine.world(), gfx));
}

}  // namespace leap
