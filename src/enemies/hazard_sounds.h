// The music manager of this world, for the hazards' sounds (null when the scene has none or it belongs to
// another world), and the on-screen test the projectiles use before they make a sound.
#pragma once

namespace leap {

class World;
class Entity;
class GameMusicManager;

GameMusicManager* hazardMusic(World& w);
// |camera x - x| < 0.55 camera widths; false without a main camera.
bool hazardOnScreen(const Entity& e);

}  // namespace leap
