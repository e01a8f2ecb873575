// Wires the game's two process-wide holders (StaticStrings, GameManager) to the engine's services and puts the
// per-frame systems of the game around the world: the UI event system, the world renderer and the UI renderer.
#pragma once

namespace leap {
class Engine;
void installGameSystems(Engine& engine);
}  // namespace leap
