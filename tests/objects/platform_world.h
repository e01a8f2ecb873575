// A headless world for the platform and hazard tests: the enemy tests' world (the game's layers, sprites, a main
// camera, the player fixtures' hero, the recording stand-in for the HUD and the sounds) with the game's own
// platform and hazard templates beside them.
#pragma once

#include <string>

#include "../enemies/enemy_world.h"

namespace leap::test {

struct PlatformWorld : EnemyWorld {
  PlatformWorld();

  // A template's copy at (x, y), with a component of it.
  template <class T>
  T* place(const std::string& templ, float x, float y) {
    Entity* e = spawn(templ, x, y);
    return e ? e->getComponent<T>() : nullptr;
  }
  // How many times the sounds were asked for this ("PlayFallingBlockSound", "PlayClip(cannonBallClip)").
  int soundsOf(const std::string& call) const { return probe->count(call); }
};

}  // namespace leap::test
