// A headless world for the platform and hazard tests: the enemy tests' world (the game's layers, sprites, a main
// camera, the player fixtures' hero) with the game's own platform, hazard and music templates beside them.
#pragma once

#include <string>

#include "../enemies/enemy_world.h"
#include "audio/game_music_manager.h"

namespace leap::test {

struct PlatformWorld : EnemyWorld {
  GameMusicManager* music = nullptr;  // the game's music manager, registered in GameManager

  PlatformWorld();

  // A template's copy at (x, y), with a component of it.
  template <class T>
  T* place(const std::string& templ, float x, float y) {
    Entity* e = spawn(templ, x, y);
    return e ? e->getComponent<T>() : nullptr;
  }
  // How many one-shot sounds of this clip have been started so far (each has its own short-lived player).
  int soundsOf(const std::string& clip) const;
  // Brings the music manager into GameManager (the enemy world points it at the probe).
  void useMusicManager();
};

}  // namespace leap::test
