// InputRecorder: writes the input played in the window as an input script (input_script.h), so the run can be
// replayed headless. Every down and up of a key of the key map, and every pointer down, drag and up that began
// on a UI element, becomes one line with the run's clock; going to the background and back becomes pause and
// resume. Pointer lines carry the element's local point, so a replay presses exactly where the player did.
//
// A frame system: the engine calls beforeFrame after the frame's window events are in the Input and before the
// world's frame. Each line is written and flushed at once, so a crash loses nothing already recorded.
#pragma once

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "platform/base/handle.h"
#include "platform/base/math.h"
#include "platform/device/input.h"
#include "platform/engine.h"

namespace leap {

class EventSystem;
class World;
struct ScriptEvent;

class InputRecorder final : public FrameSystem {
 public:
  // The keys recorded: the game's key map.
  static constexpr Key kKeyMap[] = {Key::Left, Key::Right, Key::Down, Key::Space, Key::X,
                                    Key::Z,    Key::C,     Key::V,    Key::B,     Key::Escape};

  // Opens (truncates) the script file; null with `err` naming the file when it cannot be written. `header` is
  // written as a comment line at the top. The world and input must outlive the recorder.
  static std::unique_ptr<InputRecorder> open(const std::string& path, World& world, Input& input,
                                             const std::string& header, std::string& err);
  ~InputRecorder() override;

  // The clock the lines carry: seconds since `startUnscaledTime` of the world's unscaled time.
  void setStart(double startUnscaledTime) { start_ = startUnscaledTime; }
  void beforeFrame() override;
  int linesWritten() const { return lines_; }
  // Writes out and closes the script. False with `err` (the reason, from the system) when any line or the
  // close failed, say on a full disk: a script cut short must not pass for a recording.
  bool finish(std::string& err);

 private:
  InputRecorder(std::FILE* f, World& world, Input& input);
  void write(const ScriptEvent& e);
  void keys(double t);
  void pointers(double t);

  std::FILE* file_;
  World& world_;
  Input& input_;
  std::unique_ptr<EventSystem> probe_;  // for raycasts only; the game's own event system sends the events
  double start_ = 0;
  bool paused_ = false;
  bool held_[kKeyCount] = {};
  struct Press {
    std::string element;
    EntityHandle handle;
  };
  std::map<int, Press> presses_;  // pointer id -> the element it went down on
  int lines_ = 0;
  int writeErrno_ = 0;  // the first failure, 0 while every write landed
};

}  // namespace leap
