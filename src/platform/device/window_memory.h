// The window's size, place and fullscreen state, kept in the preference store between runs under
// "WINDOW_X", "WINDOW_Y", "WINDOW_WIDTH", "WINDOW_HEIGHT" and "WINDOW_FULLSCREEN". A missing or implausible
// size reads as unknown (the window then fits the desktop); a missing place reads as centred.
#pragma once

#include "platform/device/gfx.h"

namespace leap {

class Prefs;

struct WindowMemory {
  bool sizeKnown = false;
  bool placeKnown = false;
  RectI rect;
  bool fullscreen = false;

  static WindowMemory load(const Prefs& prefs);
  // Writes only what changed (each write is a committed transaction).
  static void save(Prefs& prefs, const RectI& placement, bool fullscreen);
};

}  // namespace leap
