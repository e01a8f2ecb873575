/*
 * Plays a parsed input script into a running engine, in script order, as the frame loop reports
 * the run's time. For each frame applyDue takes events from the front of the list while due()
 * accepts them, and apply() routes each one: pause and resume go to the engine itself, keys and
 * pointers to the sink. Pointer events are first resolved from a UI element to a window point, and
 * held_ remembers which pointer presses which element between down, drag and up. The first failure
 * ends the call with the script's file and line in the error.
 */
#include "harness/script_player.h"

#include "harness/ui_target.h"
#include "platform/engine.h"
#include "platform/device/input.h"
#include "platform/scene/world.h"

namespace leap {

namespace {
// Script times are written with four decimals; frames are 1/60 s apart.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

// Without a sink, events go straight into the engine's Input through direct_.
ScriptPlayer::ScriptPlayer(const InputScript& script, Engine& engine, InputSink* sink)
    : script_(script), engine_(engine), direct_(engine.input()), sink_(sink ? *sink : direct_) {}

bool ScriptPlayer::due(const ScriptEvent& e, double runTime) const {
  if (e.when == ScriptEvent::At) return e.time <= runTime + kTimeTolerance;
  // The delay counts from the frame that applied the previous event, not from that event's written
  // time. After an event applied at 0.5, "+0.12" is due from 0.62, so on 1/60 s frames it plays at
  // frame 38 (0.6333).
  if (e.when == ScriptEvent::After) return lastApplied_ + e.time <= runTime + kTimeTolerance;
  std::optional<Vec2> at = hero ? hero() : std::nullopt;
  if (!at) return false;
  switch (e.when) {
    case ScriptEvent::XAtLeast: return at->x >= e.time;
    case ScriptEvent::XAtMost: return at->x <= e.time;
    case ScriptEvent::YAtLeast: return at->y >= e.time;
    case ScriptEvent::YAtMost: return at->y <= e.time;
    default: return false;
  }
}

std::string ScriptPlayer::waitingFor() const {
  if (finished()) return {};
  const ScriptEvent& e = script_.events[next_];
  std::string line = formatScriptEvent(e);
  // The text before the first space is the event's condition, such as x>=35.5.
  std::string s = script_.where(e) + ": waiting for '" + line.substr(0, line.find(' ')) + "'";
  if (std::optional<Vec2> at = hero ? hero() : std::nullopt)
    s += " (the hero is at " + formatScriptNumber(at->x) + ", " + formatScriptNumber(at->y) + ")";
  else if (e.waitsForHero())
    s += " (there is no hero)";
  return s;
}

bool ScriptPlayer::applyDue(double runTime, std::string& err) {
  // One frame can apply several events, but the first that is not due holds back all behind it,
  // even those whose time has passed.
  while (next_ < script_.events.size() && due(script_.events[next_], runTime)) {
    const ScriptEvent& e = script_.events[next_++];
    lastApplied_ = runTime;
    std::string problem;
    if (!apply(e, problem)) {
      err = script_.where(e) + ": " + problem;
      return false;
    }
  }
  return true;
}

bool ScriptPlayer::apply(const ScriptEvent& e, std::string& err) {
  switch (e.action) {
    case ScriptEvent::Pause: engine_.setPaused(true); return true;
    case ScriptEvent::Resume: engine_.setPaused(false); return true;
    default: break;
  }
  if (e.isPointer()) return pointerEvent(e, err);
  if (e.action == ScriptEvent::Down || e.action == ScriptEvent::Tap)
    if (!sink_.key(e.key, true, err)) return false;
  // A tap lets go in the same frame: the key still reads as pressed during it.
  if (e.action == ScriptEvent::Up || e.action == ScriptEvent::Tap) return sink_.key(e.key, false, err);
  return true;
}

int ScriptPlayer::freePointer() const {
  // Fingers (1..), as on the phone: they hover only while down, and each holds its own press.
  for (int id = 1;; ++id) {
    bool used = false;
    // Takes the lowest free number: with 1 and 3 held, the next press gets 2.
    for (auto& [name, h] : held_) used = used || h.pointerId == id;
    if (!used) return id;
  }
}

bool ScriptPlayer::pointerEvent(const ScriptEvent& e, std::string& err) {
  World& world = engine_.world();
  auto it = held_.find(e.element);
  Entity* el = findUiElement(world, e.element, err);

  if (e.action == ScriptEvent::Up && it != held_.end() && !el && !e.hasPoint) {
    // The element went away while pressed (its panel closed): the finger lifts where it last was.
    if (!sink_.pointer(it->second.pointerId, PointerEvent::Up, it->second.last, err)) return false;
    held_.erase(it);
    // The failed lookup may have left a message in err, but this release counts as a success.
    err.clear();
    return true;
  }
  if (!el) return false;
  Vec2 pos;
  if (!uiElementScreenPoint(*el, e.hasPoint ? &e.point : nullptr, pos, err)) return false;

  switch (e.action) {
    case ScriptEvent::Down: {
      Held h{freePointer(), pos};
      if (!sink_.pointer(h.pointerId, PointerEvent::Down, pos, err)) return false;
      // Recorded only once the sink has accepted the press, so held_ never lists a refused one.
      held_[e.element] = h;
      return true;
    }
    case ScriptEvent::Tap: {
      // A tap is not entered in held_, since its pointer is released before anything else can ask
      // for a number.
      int id = freePointer();
      if (!sink_.pointer(id, PointerEvent::Down, pos, err)) return false;
      if (!sink_.pointer(id, PointerEvent::Up, pos, err)) return false;
      return true;
    }
    case ScriptEvent::Drag:
      if (it == held_.end()) break;
      if (!sink_.pointer(it->second.pointerId, PointerEvent::Move, pos, err)) return false;
      it->second.last = pos;
      return true;
    case ScriptEvent::Up:
      if (it == held_.end()) break;
      // When the release point differs from the last one, the pointer moves there before it lifts,
      // so a drag to -40 0 followed by a plain up first returns to the element's centre.
      if (pos != it->second.last && !sink_.pointer(it->second.pointerId, PointerEvent::Move, pos, err)) return false;
      if (!sink_.pointer(it->second.pointerId, PointerEvent::Up, pos, err)) return false;
      held_.erase(it);
      return true;
    default: break;
  }
  // The script was checked when read, so this is a mistake of ours rather than of the script.
  err = "no pointer is down on @" + e.element;
  return false;
}

}  // namespace leap
