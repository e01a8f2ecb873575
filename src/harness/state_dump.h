// The state dump of a run: one JSON object, written after the run's last frame.
//
//   scene, frame, gameTime, timeScale, unscaledTime
//   game       every field of GameManager (GameManager::DumpTo)
//   statics    every run-time field of StaticStrings (StaticStrings::DumpRuntime)
//   player     the "player" section; until the game registers one: every field of the live PlayerController
//              component (if the type exists and one is live) plus x, y and, with a Rigidbody2D, vx, vy
//   camera     the "camera" section; until the game registers one: x, y of the main camera (if any)
//   hud        the "hud" section, when registered and it has something to show
//   music      the "music" section; until the game registers one: clip (name) and volume of the AudioSource
//              playing music, if one is
//   ...        any other registered section, by name
//   entities   every live entity in creation order: name, tag, x, y (world position), active (in hierarchy)
//   prefs      every key of the preference store with its value (numbers as numbers, texts as strings)
//   log        the diagnostic lines kept by the log, oldest first
// A section without anything to show is left out, never written as an empty stand-in. The same world state
// always gives the same text.
#pragma once

#include <cstdint>
#include <string>

namespace leap {

class World;

std::string writeStateDump(World& world, int64_t frame);

}  // namespace leap
