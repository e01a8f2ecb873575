/*
 * Turns the text form of animation states into frames and tracks, and plays one state at a time on
 * an entity. Both ways of playing a state end in begin(), which undoes the last run's changes,
 * records the new base values and shows time 0. Each update() then advances the clock, derives the
 * frame and the track phase from it, and runs the bindings if the state has just ended. Track
 * values are computed from the recorded bases, so restoring must come before capturing, and
 * capturing before applying.
 */
#include "platform/render/animator.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/scene/colorable.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"

namespace leap {

namespace {

// "sheet/walk_0..3" -> walk_0 .. walk_3; false when `word` is not a run.
bool expandRun(std::string_view word, std::vector<std::string>& out, std::string& err) {
  // The result says whether the word is a run, not whether it is a good one: a malformed run
  // returns true with `err` set, so the caller must check both.
  auto dots = word.find("..");
  if (dots == std::string_view::npos) return false;
  std::string_view head = word.substr(0, dots), tail = word.substr(dots + 2);
  // Steps back over the digits that end the head. For "sheet/walk_0..3" it goes from 12 to 11,
  // giving the prefix "sheet/walk_", from 0 and to 3.
  size_t digits = head.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(head[digits - 1]))) --digits;
  int from = 0, to = 0;
  // A run needs a number on both sides, may not count down, and holds at most 1000 frames.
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

// `v` is reset first and filled as the words are read, so after a false return it may hold part of
// a state.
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
  bool rateSeen = false, lengthSeen = false;
  auto ws = text::words(t.substr(colon + 1));
  for (size_t i = 0; i < ws.size(); ++i) {
    std::string_view w = ws[i];
    AnimProp prop{};
    if (w[0] == '@') {
      if (rateSeen || !text::parseFloat(w.substr(1), v.fps) || !(v.fps > 0)) {
        err = where + "the rate is one positive number after @, got \"" + std::string(w) + "\"";
        return false;
      }
      rateSeen = true;
    } else if (w == "loop") {
      v.loop = true;
    } else if (w == "once") {
      v.loop = false;
    } else if (w == "for") {
      // The length is the following word, so the index is moved on once more below to keep that
      // number from being read as a frame.
      if (lengthSeen || i + 1 >= ws.size() || !text::parseFloat(ws[i + 1], v.seconds) || !(v.seconds > 0) ||
          !std::isfinite(v.seconds)) {
        err = where + "\"for\" takes the state's length, one positive number of seconds";
        return false;
      }
      lengthSeen = true;
      ++i;
    } else if (AnimTrack::isTrackWord(w, &prop)) {
      // One track per property, because applyTracks() keeps a single value for each and a second
      // track would replace the first.
      for (const auto& tr : v.tracks)
        if (tr.prop == prop) {
          err = where + "two " + std::string(w) + " tracks";
          return false;
        }
      AnimTrack track;
      std::string terr;
      if (i + 1 >= ws.size() || !AnimTrack::parse(prop, ws[i + 1], track, terr)) {
        // An empty `terr` here covers the case where the word was the last one and no keys were
        // there to parse.
        err = where + (terr.empty() ? std::string(w) + " needs its keys, e.g. " + std::string(w) + " 1>2" : terr);
        return false;
      }
      v.tracks.push_back(std::move(track));
      ++i;
    } else {
      // Whatever is not a keyword, rate or track is a frame name or a run of them. Sprites are
      // looked up now, so an unknown name fails the load instead of the playback.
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
  // Keys are spread over the length, so without one there is no phase to sample at. Four frames at
  // @8 give 0.5 seconds and pass.
  if (!v.tracks.empty() && !(v.length() > 0)) {
    err = where + "a state with tracks needs frames or a length (for SECONDS)";
    return false;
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
  o.key("length");
  o.value(v.length());
  o.key("tracks");
  o.beginArray();
  for (auto& tr : v.tracks) o.value(AnimTrack::word(tr.prop));
  o.endArray();
  o.endObject();
}

void Animator::describe(TypeBuilder<Animator>& t) {
  t.field("states", &Animator::states)
      .field("defaultState", &Animator::defaultState)
      .field("speed", &Animator::speed)
      .field("unscaledTime", &Animator::unscaledTime)
      .field("onFinished", &Animator::onFinished)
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

void Animator::setState(AnimState s) {
  int i = find(s.name);
  if (i >= 0)
    states[static_cast<size_t>(i)] = std::move(s);
  else
    states.push_back(std::move(s));
}

void Animator::start() {
  // A state played before start() is kept rather than replaced by the default.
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

void Animator::stop() {
  playing_ = false;
  // Must run before the flags and tints are cleared, as it reads them to know what to put back.
  restoreTracks();
  ownsScale_ = ownsColor_ = false;
  tints_.clear();
}

void Animator::begin(int i) {
  // Put back what the previous run took over before measuring the base of this one.
  restoreTracks();
  state_ = i;
  const AnimState& s = states[static_cast<size_t>(i)];
  current_ = s.name;
  time_ = 0;
  playing_ = true;
  finished_ = false;
  // Forces show(0) to set the sprite: it returns early when the index is unchanged, and the
  // previous state may have stood on frame 0 too.
  frame_ = -1;
  captureTracks(s);
  show(0);
  applyTracks(s, 0);
}

void Animator::show(int f) {
  const AnimState& s = states[static_cast<size_t>(state_)];
  if (s.frames.empty() || f == frame_) return;
  frame_ = f;
  // Looked up when the frame changes, not kept: the renderer may come and go.
  if (auto* r = entity().getComponent<SpriteRenderer>()) r->setSprite(s.frames[static_cast<size_t>(f)]);
}

void Animator::collectTints(std::vector<Colorable*>& out) const {
  out.clear();
  collectColorables(entity(), out);
}

void Animator::captureTracks(const AnimState& s) {
  ownsScale_ = ownsColor_ = false;
  // Position has no recorded base, only the offset added so far, so other movers of the entity are
  // not undone.
  moved_ = {};
  tints_.clear();
  for (const auto& tr : s.tracks) {
    if (tr.prop == AnimProp::Scale) ownsScale_ = true;
    if (tr.prop == AnimProp::Color || tr.prop == AnimProp::Alpha) ownsColor_ = true;
  }
  if (ownsScale_) baseScale_ = entity().localScale();
  if (ownsColor_) {
    collectTints(scratch_);
    for (auto* c : scratch_) tints_.push_back({c, c->tint()});
  }
}

void Animator::applyTracks(const AnimState& s, float u) {
  if (s.tracks.empty()) return;
  // Neutral values, so a property without a track leaves its part of the result unchanged.
  float sx = 1, sy = 1, alpha = 1;
  Color tint = Color::white();
  bool moves = false;
  Vec2 offset{};
  for (const auto& tr : s.tracks) {
    const AnimTrack::Key k = tr.sample(u);
    switch (tr.prop) {
      case AnimProp::Scale:
        sx = k[0];
        sy = k[1];
        break;
      case AnimProp::Color: tint = {k[0], k[1], k[2], k[3]}; break;
      case AnimProp::Alpha: alpha = k[0]; break;
      case AnimProp::Move:
        moves = true;
        offset = {k[0], k[1]};
        break;
    }
  }
  Entity& e = entity();
  if (ownsScale_) e.setLocalScale({baseScale_.x * sx, baseScale_.y * sy, baseScale_.z});
  if (moves) {
    // On top of whatever else moves the entity: only the change of the offset is applied.
    Vec3 p = e.localPosition();
    // If the offset goes from 0.2 to 0.5, the entity moves by 0.3 this time.
    e.setLocalPosition({p.x + offset.x - moved_.x, p.y + offset.y - moved_.y, p.z});
    moved_ = offset;
  }
  if (ownsColor_) {
    // Found afresh: a renderer removed during the state must not be touched.
    collectTints(scratch_);
    // A target found now but not recorded at capture has no base, so it is left alone.
    for (auto* c : scratch_)
      for (const Tint& t : tints_)
        if (t.target == c) {
          // Multiplies the recorded base, not the current tint, so nothing builds up over frames.
          // Base alpha 0.8 with colour alpha 0.5 and alpha track 0.5 gives 0.2.
          c->setTint({t.base.r * tint.r, t.base.g * tint.g, t.base.b * tint.b, t.base.a * tint.a * alpha});
          break;
        }
  }
}

// Leaves the ownership flags and recorded bases in place, so onEnable() can apply the tracks
// again. Clearing `moved_` makes that call add the whole offset anew.
void Animator::restoreTracks() {
  if (state_ < 0) return;
  Entity& e = entity();
  if (ownsScale_) e.setLocalScale(baseScale_);
  if (moved_.x != 0 || moved_.y != 0) {
    Vec3 p = e.localPosition();
    e.setLocalPosition({p.x - moved_.x, p.y - moved_.y, p.z});
    moved_ = {};
  }
  if (ownsColor_) {
    collectTints(scratch_);
    for (auto* c : scratch_)
      for (const Tint& t : tints_)
        if (t.target == c) {
          c->setTint(t.base);
          break;
        }
  }
}

float Animator::phase(const AnimState& s) const {
  const float len = s.length();
  // A finished state stays at 1 to hold its last keys; one without length stays at 0, which also
  // avoids dividing by zero.
  if (finished_ || !(len > 0)) return finished_ ? 1.0f : 0.0f;
  // At time 1.3 with length 0.5, the remainder 0.3 gives phase 0.6.
  if (s.loop) return static_cast<float>(std::fmod(static_cast<double>(time_), static_cast<double>(len)) / len);
  return std::min(time_ / len, 1.0f);
}

void Animator::onEnable() {
  // Disabling put the tracked values back; a state that goes on takes them over again.
  if (playing_ && state_ >= 0 && state_ < static_cast<int>(states.size())) {
    const AnimState& s = states[static_cast<size_t>(state_)];
    applyTracks(s, phase(s));
  }
}

void Animator::onDisable() { restoreTracks(); }

void Animator::update() {
  // The `finished_` test also keeps onFinished from running again until begin() clears the flag.
  if (!playing_ || finished_ || state_ < 0 || state_ >= static_cast<int>(states.size())) return;
  const AnimState& s = states[static_cast<size_t>(state_)];
  const auto& t = world().time();
  // A negative speed counts as 0: the state stands still and does not run backwards.
  time_ += (unscaledTime ? t.unscaledDeltaTime : t.deltaTime) * std::max(0.0f, speed);
  const int n = static_cast<int>(s.frames.size());
  const bool hasFrames = n > 0 && s.fps > 0;
  int f = -1;
  // The 1e-6 lifts products that land just under a whole number: 2.9999998 counts as frame 3, not
  // 2.
  if (hasFrames) {
    // Whole frames from the start of the state, so rounding never drifts.
    double k = std::floor(static_cast<double>(time_) * s.fps + 1e-6);
    if (s.loop) {
      f = static_cast<int>(std::fmod(k, static_cast<double>(n)));
    } else {
      f = static_cast<int>(std::min(k, static_cast<double>(n - 1)));
      // Without `for`, the state ends once the last frame has had its full time: with 4 frames, at
      // k = 4 while frame 3 is still shown. With `for`, the check below decides.
      if (s.seconds <= 0 && k >= n) finished_ = true;
    }
  }
  if (!s.loop && s.seconds > 0 && time_ + 1e-6f >= s.seconds) finished_ = true;
  // Keep the clock small so a long-running loop keeps its precision (the frames set the period).
  if (s.loop && hasFrames && s.seconds <= 0 && time_ > 1000.0f * s.length()) time_ = std::fmod(time_, s.length());
  if (f >= 0) show(f);
  // Comes after `finished_` is set, so the phase is exactly 1 and the last key is shown even when
  // the time step overshoots the end.
  applyTracks(s, phase(s));
  // Last: a binding may destroy this entity or play another state.
  if (finished_)
    for (const UiBinding& b : onFinished) b.invoke();
}

LEAP_COMPONENT(Animator)

}  // namespace leap
