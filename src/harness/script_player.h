// Plays an input script into a running engine: key events go to the Input as keyboard keys, pointer events on UI
// elements become pointer events at the element's points (each element pressed gets its own finger, so a held
// d-pad and a tapped button work together), pause and resume send the application to the background and back.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "harness/input_script.h"
#include "harness/input_sink.h"

namespace leap {

class Engine;

class ScriptPlayer {
 public:
  // None is owned; all must outlive the player. Without a sink, events go straight into the engine's Input.
  ScriptPlayer(const InputScript& script, Engine& engine, InputSink* sink = nullptr);

  // Before the frame that starts at `runTime` seconds of the run's clock: applies every event due by then
  // (time <= runTime, up to a tolerance far below a frame), in script order. False with `err` ("FILE:LINE:
  // problem") when an event's element cannot be found or pointed at; the events before it were applied.
  bool applyDue(double runTime, std::string& err);
  bool finished() const { return next_ >= script_.events.size(); }

  // Where the hero is now (world units), or nothing while there is none; the script's waits for the hero read it.
  std::function<std::optional<Vec2>()> hero;
  // The event the script is waiting for, as "FILE:LINE: waiting for x>=35.5 (the hero is at 30.2, -7.5)", or
  // empty when the script has played out; for the message of a run that ended before its script did.
  std::string waitingFor() const;

 private:
  bool due(const ScriptEvent& e, double runTime) const;
  bool apply(const ScriptEvent& e, std::string& err);
  bool pointerEvent(const ScriptEvent& e, std::string& err);
  int freePointer() const;

  struct Held {
    int pointerId = 0;
    Vec2 last;  // window pixels
  };
  const InputScript& script_;
  Engine& engine_;
  DirectInputSink direct_;
  InputSink& sink_;
  size_t next_ = 0;
  double lastApplied_ = 0;  // the run time the event before next_ happened at
  std::map<std::string, Held> held_;  // element name -> the finger pressing it
};

}  // namespace leap
