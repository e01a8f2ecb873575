// Pieces the game-level fixtures (HUD, hero, weapons, enemies) share: a record of the operations a stand-in
// component receives, wiring GameManager's references to stand-ins, putting the game's globals back, and the
// solid ground and trigger zones the scenes are built from.
#pragma once

#include <string>
#include <vector>

#include "config/static_strings.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "state/game_manager.h"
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

// Puts a Ref of a type the tests cannot name (the HUD's, the music manager's) on an entity (null: clears it).
template <class T>
void pointAt(Ref<T>& r, Entity* e) {
  *r.worldSlot() = e ? &e->world() : nullptr;
  *r.handleSlot() = e ? e->handle() : EntityHandle{};
}

// Wires GameManager to the stand-ins for the HUD and the music manager (one entity may be both) and gives it the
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
  PlayerController::developerMode = false;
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
