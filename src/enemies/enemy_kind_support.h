// Small shared helpers of the creature components (bee, bird, cactus, fish, frog, ghost, octopus, sea bomb,
// spider): the view's half height, the live player of this world, and whether game time stands still.
#pragma once

#include "platform/render/camera.h"
#include "platform/scene/entity.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "state/game_manager.h"

namespace leap::enemy_kind {

// The main camera's orthographic size (half the view height); the scene's usual 5.5 without a camera.
inline float ortho(const World& w) {
  const Camera* cam = Camera::findMain(w);
  return cam ? cam->orthographicSize : 5.5f;
}

// The player object of this world, or null (another scene's player, or none yet).
inline Entity* player(const World& w) {
  const auto& p = GameManager::Instance().player;
  return p.world() == &w ? p.get() : nullptr;
}

inline PlayerController* playerController(const World& w) {
  const auto& p = GameManager::Instance().playerController;
  return p.world() == &w ? p.get() : nullptr;
}

// Per-frame creature logic rests while the game is paused (time scale 0).
inline bool timeStopped(const World& w) { return w.timeScale() == 0; }

}  // namespace leap::enemy_kind
