// The on-screen test the enemy projectiles make before they sound: within 0.55 camera widths of the main
// camera (strictly), as the common enemy component counts it.
#pragma once

namespace leap {

class Entity;

// |camera x - x| < 0.55 camera widths; false without a main camera.
bool hazardOnScreen(const Entity& e);

}  // namespace leap
