/*
 * Reads animation states from text and plays their frames on the entity's SpriteRenderer. Parsing
 * resolves each frame name to a sprite up front, so playback only works with indices. Both play
 * calls go through begin, which resets the clock and shows frame 0; update then advances the
 * clock, works out the frame from it and passes that to show, which touches the renderer only when
 * the frame changes.
 */
#include "platform/animator.h"

#include <cctype>
#include <cmath>

#include "platform/sprite_renderer.h"
#include "platform/world.h"

namespace leap {

namespace {

// "sheet/walk_0..3" -> walk_0 .. walk_3; false when `word` is not a run.
bool expandRun(std::string_view word, std::vector<std::string>& out, std::string& err) {
  // Returning true means only that the word has the form of a run; the caller must still look at
  // err. For "sheet/walk_0..3" the digits start at index 11, so the prefix is "sheet/walk_", from
  // is 0 and to is 3. A run holds at most 1000 frames, and numbers are written back without
  // leading zeros.
  auto dots = word.find("..");
  if (dots == std::string_view::npos) return false;
  std::string_view head = word.substr(0, dots), tail = word.substr(dots + 2);
  size_t digits = head.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(head[digits - 1]))) --digits;
  int from = 0, to = 0;
  if (digits == head.size() || !text::parseInt(head.substr(digits), from) || !text::parseInt(tail, to) ||
      to < from || to - from > 999) {
    err = "bad frame run \"" + std::string(word) + "\" (write it as sheet/name_0..3)";
    out.clear();
    return true;
  }
  std::string prefix(head.substr(0, digits));
  for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i));
  return true;
}

}  // namespace

// Resets v first, so nothing of an earlier value survives. On failure v may be partly filled and
// err says which state was at fault.
bool FieldCodec<AnimState>::parse(AnimState& v, std::string_view t, LoadContext& ctx, std::string& err) {
  v = AnimState{};
  t = text::trim(t);
  auto colon = t.find(':');
  if (colon == std::string_view::npos || text::trim(t.substr(0, colon)).empty()) {
    err = "an animation state is \"Name: sheet/frame ... @rate loop\", got \"" + std::string(t) + "\"";
    return false;
  }
  v.name = std::string(text::trim(t.substr(0, colon)));
  std::string where = "state \"" + v.name + "\": ";
  bool rateSeen = false;
  for (auto w : text::words(t.substr(colon + 1))) {
    if (w[0] == '@') {
      // Written as !(fps > 0) so that NaN is refused as well as zero and negative rates.
      if (rateSeen || !text::parseFloat(w.substr(1), v.fps) || !(v.fps > 0)) {
        err = where + "the rate is one positive number after @, got \"" + std::string(w) + "\"";
        return false;
      }
      rateSeen = true;
    } else if (w == "loop") {
      v.loop = true;
    } else if (w == "once") {
      v.loop = false;
    } else {
      std::vector<std::string> run;
      std::string runErr;
      if (expandRun(w, run, runErr)) {
        if (!runErr.empty()) {
          err = where + runErr;
          return false;
        }
      } else {
        run.emplace_back(w);
      }
      for (auto& name : run) {
        std::string serr;
        const Sprite* s = ctx.sprite(name, serr);
        if (!s) {
          err = where + serr;
          return false;
        }
        v.frames.push_back(s);
      }
    }
  }
  return true;
}

void FieldCodec<AnimState>::dump(const AnimState& v, JsonOut& o) {
  o.beginObject();
  o.key("name");
  o.value(v.name);
  o.key("frames");
  o.beginArray();
  for (auto* f : v.frames) o.value(f ? f->name : std::string());
  o.endArray();
  o.key("fps");
  o.value(v.fps);
  o.key("loop");
  o.value(v.loop);
  o.endObject();
}

void Animator::describe(TypeBuilder<Animator>& t) {
  t.field("states", &Animator::states)
      .field("defaultState", &Animator::defaultState)
      .field("speed", &Animator::speed)
      .field("unscaledTime", &Animator::unscaledTime)
      .state("current", &Animator::current_)
      .state("frame", &Animator::frame_)
      .op("Play", &Animator::playByName)
      .op("PlayFromStart", &Animator::playFromStartByName)
      .op("Stop", &Animator::stop);
}

int Animator::find(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& Animator::currentState() const { return current_; }

// Replacing a state keeps its index, so state_ still points at the right entry while it plays.
void Animator::setState(AnimState s) {
  int i = find(s.name);
  if (i >= 0)
    states[static_cast<size_t>(i)] = std::move(s);
  else
    states.push_back(std::move(s));
}

void Animator::start() {
  // A state_ of 0 or more means something was played before start ran, and the default must not
  // override it.
  if (state_ >= 0 || defaultState == "-" || states.empty()) return;
  if (defaultState.empty())
    begin(0);
  else
    play(defaultState);
}

void Animator::play(std::string_view name) {
  int i = find(name);
  if (i < 0) {
    world().error(detail::entityLabel(entity()) + ": Animator has no state \"" + std::string(name) + "\"");
    return;
  }
  if (i == state_ && playing_ && !finished_) return;
  begin(i);
}

void Animator::playFromStart(std::string_view name) {
  int i = find(name);
  if (i < 0) {
    world().error(detail::entityLabel(entity()) + ": Animator has no state \"" + std::string(name) + "\"");
    return;
  }
  begin(i);
}

void Animator::stop() { playing_ = false; }

void Animator::begin(int i) {
  state_ = i;
  current_ = states[static_cast<size_t>(i)].name;
  time_ = 0;
  playing_ = true;
  finished_ = false;
  // With -1 here show(0) cannot take its early return, so a restart from frame 0 sets the sprite
  // again.
  frame_ = -1;
  show(0);
}

void Animator::show(int f) {
  const AnimState& s = states[static_cast<size_t>(state_)];
  if (s.frames.empty() || f == frame_) return;
  frame_ = f;
  // Looked up when the frame changes, not kept: the renderer may come and go.
  if (auto* r = entity().getComponent<SpriteRenderer>()) r->setSprite(s.frames[static_cast<size_t>(f)]);
}

void Animator::update() {
  // The upper bound matters because states is a public field and may have shrunk since begin.
  if (!playing_ || finished_ || state_ < 0 || state_ >= static_cast<int>(states.size())) return;
  const AnimState& s = states[static_cast<size_t>(state_)];
  const auto& t = world().time();
  // A negative speed counts as 0: the animation stands still and never runs backwards.
  time_ += (unscaledTime ? t.unscaledDeltaTime : t.deltaTime) * std::max(0.0f, speed);
  int n = static_cast<int>(s.frames.size());
  // A state without frames leaves here each time, so it keeps playing and never becomes finished.
  if (n == 0 || !(s.fps > 0)) return;
  // Whole frames from the start of the state, so rounding never drifts.
  double k = std::floor(static_cast<double>(time_) * s.fps + 1e-6);
  // At 12 fps and 0.5 s, k is 6. With 4 frames a looping state shows 6 mod 4 = frame 2, while a
  // non-looping one holds frame 3. The latter finishes once k reaches 4, after the last frame has
  // had its full time.
  int f;
  if (s.loop) {
    f = static_cast<int>(std::fmod(k, static_cast<double>(n)));
    // Keep the clock small so a long-running loop keeps its precision.
    if (time_ > 1000.0f * s.length()) time_ = std::fmod(time_, s.length());
  } else if (k >= n) {
    f = n - 1;
    finished_ = true;
  } else {
    f = static_cast<int>(k);
  }
  show(f);
}

LEAP_COMPONENT(Animator)

}  // namespace leap
