// Puts the per-frame systems of the game around the world: the UI event
// system, the world renderer and the UI renderer.
#pragma once

namespace leap {
class Engine;
struct Options;
void installGameSystems(Engine& engine, const Options& options);
}  // namespace leap
