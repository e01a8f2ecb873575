#include "app/script_player.h"

#include "app/ui_target.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/world.h"

namespace leap {

namespace {
// Script times are written with four decimals; frames are 1/60 s apart.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

ScriptPlayer::ScriptPlayer(const InputScript& script, Engine& engine) : script_(script), engine_(engine) {}

bool ScriptPlayer::applyDue(double runTime, std::string& err) {
  while (next_ < script_.events.size() && script_.events[next_].time <= runTime + kTimeTolerance) {
    const ScriptEvent& e = script_.events[next_++];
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
  Input& in = engine_.input();
  if (e.action == ScriptEvent::Down || e.action == ScriptEvent::Tap) in.setKey(e.key, true);
  // A tap lets go in the same frame: the key still reads as pressed during it.
  if (e.action == ScriptEvent::Up || e.action == ScriptEvent::Tap) in.setKey(e.key, false);
  return true;
}

int ScriptPlayer::freePointer() const {
  // Fingers (1..), as on the phone: they hover only while down, and each holds its own press.
  for (int id = 1;; ++id) {
    bool used = false;
    for (auto& [name, h] : held_) used = used || h.pointerId == id;
    if (!used) return id;
  }
}

bool ScriptPlayer::pointerEvent(const ScriptEvent& e, std::string& err) {
  Input& in = engine_.input();
  World& world = engine_.world();
  auto it = held_.find(e.element);
  Entity* el = findUiElement(world, e.element, err);

  if (e.action == ScriptEvent::Up && it != held_.end() && !el && !e.hasPoint) {
    // The element went away while pressed (its panel closed): the finger lifts where it last was.
    in.injectPointer(it->second.pointerId, PointerEvent::Up, it->second.last);
    held_.erase(it);
    err.clear();
    return true;
  }
  if (!el) return false;
  Vec2 pos;
  if (!uiElementScreenPoint(*el, e.hasPoint ? &e.point : nullptr, pos, err)) return false;

  switch (e.action) {
    case ScriptEvent::Down: {
      Held h{freePointer(), pos};
      in.injectPointer(h.pointerId, PointerEvent::Down, pos);
      held_[e.element] = h;
      return true;
    }
    case ScriptEvent::Tap: {
      int id = freePointer();
      in.injectPointer(id, PointerEvent::Down, pos);
      in.injectPointer(id, PointerEvent::Up, pos);
      return true;
    }
    case ScriptEvent::Drag:
      if (it == held_.end()) break;
      in.injectPointer(it->second.pointerId, PointerEvent::Move, pos);
      it->second.last = pos;
      return true;
    case ScriptEvent::Up:
      if (it == held_.end()) break;
      if (pos != it->second.last) in.injectPointer(it->second.pointerId, PointerEvent::Move, pos);
      in.injectPointer(it->second.pointerId, PointerEvent::Up, pos);
      held_.erase(it);
      return true;
    default: break;
  }
  // The script was checked when read, so this is a mistake of ours rather than of the script.
  err = "no pointer is down on @" + e.element;
  return false;
}

}  // namespace leap
