// Input scripts: the played input of a run as text, one event a line, so a run can be replayed headless.
//
//   TIME ACTION TARGET      # a comment runs to the end of the line
//   0.5  down  Right        key events: down / up / tap with a key name of the Input ("Left", "Space", "X"...)
//   2    tap   @PlayButton  pointer events on the UI element of that entity name (or path "Canvas/Panel/Button"),
//   2.1  down  @DPad 40 0   at its centre, or at the given local point (origin at its pivot, y up);
//   2.3  drag  @DPad -40 0  moves the pointer held on that element to a local point of it;
//   2.5  up    @DPad        names with spaces are quoted: @"Play Button"
//   3    pause              the application goes to the background ...
//   4    resume             ... and comes back
//   +0.12   up Space        0.12 s after the previous event
//   x>=35.5 down Space      on the first frame, at or after the previous event, where the hero's x >= 35.5
//   x<=12   up Left         ... where its x <= 12; y>=V and y<=V the same for its height (world units, y up)
//
// TIME is seconds of the run's clock (frames of 1/60 s since the first scene loaded); times never decrease.
// Events happen in script order: one whose time has come waits for the event before it, so a route can mix
// clock times with waits for the hero (which keep it right however the course's moving parts are timed).
// A wait for the hero is never met while there is no hero.
// A script is checked completely when it is read: a key or element must be down before it goes up or is dragged,
// and is not pressed twice; pause and resume alternate.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/device/input.h"
#include "platform/base/math.h"

namespace leap {

struct ScriptEvent {
  enum Action { Down, Up, Tap, Drag, Pause, Resume };
  // When the event happens: at a clock time, a delay after the event before it, or once the hero is past a line.
  enum When { At, After, XAtLeast, XAtMost, YAtLeast, YAtMost };
  double time = 0;  // At: the run's clock; After (see `when`): the delay in seconds; the others: the coordinate
  Action action = Down;
  Key key = Key::None;  // key events
  std::string element;  // pointer events: the element's name or path (without the '@')
  bool hasPoint = false;  // pointer events: `point` was given (always for Drag)
  Vec2 point;             // local point of the element
  int line = 0;           // line of the script, for errors
  When when = At;

  bool isPointer() const { return !element.empty(); }
  bool waitsForHero() const { return when >= XAtLeast; }
};

struct InputScript {
  // Largest script read; anything bigger is refused rather than read into memory.
  static constexpr size_t kMaxBytes = 16u << 20;
  // The latest time an event may have: a year, as for --seconds.
  static constexpr double kMaxTime = 366.0 * 24 * 3600;
  // The largest distance of a script point from 0, in pixels of the element.
  static constexpr double kMaxPointCoordinate = 1e6;

  std::string file;  // as given, for errors
  std::vector<ScriptEvent> events;

  // Reads and checks a script. On any problem returns false with one line in `err`: "FILE:LINE: problem"
  // (or "FILE: problem" when the file cannot be read).
  static bool load(const std::string& path, InputScript& out, std::string& err);
  // The same for a script kept as text; `file` names it in errors.
  static bool parse(std::string_view text, const std::string& file, InputScript& out, std::string& err);

  // "FILE:LINE" of an event, for errors found while the script plays.
  std::string where(const ScriptEvent& e) const { return file + ":" + std::to_string(e.line); }
};

// One event as a script line (without the newline), as the recorder writes it; parse() reads it back the same.
std::string formatScriptEvent(const ScriptEvent& e);
// A number as scripts write it: up to four decimals, no trailing zeros.
std::string formatScriptNumber(double v);

}  // namespace leap
