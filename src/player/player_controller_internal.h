// Shorthands shared by the PlayerController source files. Not part of the component's contract.
#pragma once

#include <cmath>

#include "audio/game_sounds.h"
#include "config/static_strings.h"
#include "platform/device/prefs.h"
#include "platform/scene/world.h"
#include "state/game_manager.h"
#include "ui/hud_view.h"

namespace leap::player_detail {

inline GameManager& gm() { return GameManager::Instance(); }

// The preference store of the world, or the one the app gave the game manager.
inline Prefs* prefsOf(World& w) { return w.services().prefs; }

inline float signOf(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

}  // namespace leap::player_detail
