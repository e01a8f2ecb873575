// Where a played input script's key and pointer events go. The plain sink writes them into the Input as the
// event pump would; the device sinks (device_input_sink.h) send them through the window's real event queue as a
// keyboard, a gamepad or a touch screen would, so a windowed run checks the whole road from device to hero.
#pragma once

#include <string>

#include "platform/device/input.h"

namespace leap {

class InputSink {
 public:
  virtual ~InputSink() = default;
  // A key of the key map goes down or up. False with `err` when this device cannot make that key.
  virtual bool key(Key k, bool down, std::string& err) = 0;
  // A pointer (0 = mouse, 1.. = fingers) goes down, moves or goes up at a window point (output pixels, y down).
  virtual bool pointer(int pointerId, PointerEvent::Kind kind, Vec2 windowPos, std::string& err) = 0;
};

// Straight into the Input (headless runs, and windowed runs that are not asked to use a device).
class DirectInputSink final : public InputSink {
 public:
  explicit DirectInputSink(Input& input) : input_(input) {}
  bool key(Key k, bool down, std::string&) override {
    input_.setKey(k, down);
    return true;
  }
  bool pointer(int pointerId, PointerEvent::Kind kind, Vec2 windowPos, std::string&) override {
    input_.injectPointer(pointerId, kind, windowPos);
    return true;
  }

 private:
  Input& input_;
};

}  // namespace leap
