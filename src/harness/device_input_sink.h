// Input-script sinks that act as a real device of the window: each event goes into SDL's event queue (or, for the
// gamepad, into a virtual game controller) and reaches the game through the window's event pump, exactly as a
// person's keyboard, gamepad or touch screen would.
//
// - keyboard: keys as key events of their scancodes; pointers as the mouse's left button.
// - gamepad: keys as the buttons of a virtual game controller attached for the run (the inverse of the key map's
//   pad buttons: arrows on the d-pad, Space on A, X on B, Z on X, C on Y, V and B on the shoulders, Escape on
//   Start); a button pressed and let go in one frame is let go the next, because a pad reports states, not
//   presses. Pointers as the mouse.
// - touch: pointers as fingers; keys as touches of the on-screen controls that the keys stand for: the d-pad
//   ("DPad": Left, Right, Down; one finger that presses with each arrow, slides between walk directions and
//   lifts when an arrow is let go, as the key map stops the walk then), the action pad ("B" for
//   Space, "A" for X and Z), "PauseButton" for Escape, and the weapon buttons "LaserButton", "FireButton",
//   "BombButton" for C, V, B.
//
// Created once the window and the first scene exist; live as long as the run. Not for headless runs.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "harness/input_sink.h"

namespace leap {

class Engine;

class DeviceInputSink : public InputSink {
 public:
  // Called before the events of each frame are applied (a pad lets go here of buttons tapped last frame).
  virtual void beginFrame() {}
};

// Null with `err` for an unknown device or one that cannot be set up (no virtual gamepad in this SDL).
std::unique_ptr<DeviceInputSink> makeDeviceInputSink(std::string_view device, Engine& engine, std::string& err);

}  // namespace leap
