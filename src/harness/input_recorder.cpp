#include "harness/input_recorder.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "harness/input_script.h"
#include "harness/ui_target.h"
#include "platform/scene/entity.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_event_system.h"

namespace leap {

std::unique_ptr<InputRecorder> InputRecorder::open(const std::string& path, World& world, Input& input,
                                                   const std::string& header, std::string& err) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) {
    err = path + ": cannot write the script (" + std::strerror(errno) + ")";
    return nullptr;
  }
  std::unique_ptr<InputRecorder> r(new InputRecorder(f, world, input));
  if (!header.empty() && std::fprintf(f, "# %s\n", header.c_str()) < 0 && !r->writeErrno_) r->writeErrno_ = errno;
  if (std::fflush(f) != 0 && !r->writeErrno_) r->writeErrno_ = errno;
  return r;
}

InputRecorder::InputRecorder(std::FILE* f, World& world, Input& input)
    : file_(f), world_(world), input_(input), probe_(std::make_unique<EventSystem>(world)) {}

InputRecorder::~InputRecorder() {
  if (file_) std::fclose(file_);
}

void InputRecorder::write(const ScriptEvent& e) {
  std::string line = formatScriptEvent(e);
  line += '\n';
  if (file_ && (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) &&
      !writeErrno_)
    writeErrno_ = errno ? errno : EIO;
  ++lines_;
}

bool InputRecorder::finish(std::string& err) {
  if (file_) {
    if (std::fclose(file_) != 0 && !writeErrno_) writeErrno_ = errno ? errno : EIO;
    file_ = nullptr;
  }
  if (!writeErrno_) return true;
  err = std::strerror(writeErrno_);
  return false;
}

void InputRecorder::beforeFrame() {
  double t = world_.time().unscaledTime - start_;
  // Cut, not rounded, to the four decimals a line keeps: a replay then applies the event before the same frame
  // (rounding up could move it past the start of the next one).
  t = t < 0 ? 0 : std::floor(t * 1e4 + 1e-7) / 1e4;
  bool paused = world_.applicationPaused();
  ScriptEvent e;
  e.time = t;
  // Coming back is written before the input of the frame, going away after it, as it happened.
  if (paused_ && !paused) {
    e.action = ScriptEvent::Resume;
    write(e);
  }
  keys(t);
  pointers(t);
  if (!paused_ && paused) {
    e.action = ScriptEvent::Pause;
    write(e);
  }
  paused_ = paused;
}

void InputRecorder::keys(double t) {
  ScriptEvent e;
  e.time = t;
  for (Key k : kKeyMap) {
    bool pressed = input_.getKeyDown(k), released = input_.getKeyUp(k), held = input_.getKey(k);
    bool& down = held_[static_cast<int>(k)];  // down as far as the script is concerned
    e.key = k;
    auto emit = [&](ScriptEvent::Action a) {
      e.action = a;
      write(e);
    };
    if (down && released) {
      emit(ScriptEvent::Up);
      down = false;
      if (pressed) {
        emit(held ? ScriptEvent::Down : ScriptEvent::Tap);
        down = held;
      }
    } else if (!down && pressed) {
      // Pressed and let go within the frame is a tap; pressed, let go and pressed again is a tap and a press.
      if (released) emit(ScriptEvent::Tap);
      if (held) {
        emit(ScriptEvent::Down);
        down = true;
      }
    }
    // A key let go that was already held when the recording began has no down to match: not written.
  }
}

void InputRecorder::pointers(double t) {
  ScriptEvent e;
  e.time = t;
  for (const PointerEvent& ev : input_.pointerEvents()) {
    auto it = presses_.find(ev.pointerId);
    if (ev.kind == PointerEvent::Down) {
      if (it != presses_.end()) continue;
      Entity* hit = probe_->raycast(ev.screenPos);
      if (!hit) continue;  // on the world, not on a UI element
      Press p{uiElementName(*hit), hit->handle()};
      // Another finger already holds this element: its own script line could not tell the two apart.
      bool taken = false;
      for (auto& [id, other] : presses_) taken = taken || other.element == p.element;
      if (taken) continue;
      e.action = ScriptEvent::Down;
      e.element = p.element;
      e.hasPoint = uiElementLocalPoint(*hit, ev.screenPos, e.point);
      write(e);
      presses_[ev.pointerId] = std::move(p);
      continue;
    }
    if (it == presses_.end()) continue;
    Entity* el = world_.get(it->second.handle);
    e.element = it->second.element;
    e.hasPoint = el && uiElementLocalPoint(*el, ev.screenPos, e.point);
    if (ev.kind == PointerEvent::Move) {
      if (!e.hasPoint) continue;
      e.action = ScriptEvent::Drag;
      write(e);
    } else {
      e.action = ScriptEvent::Up;
      write(e);
      presses_.erase(it);
    }
  }
}

}  // namespace leap
