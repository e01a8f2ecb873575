/*
 * Changes positions, tints and plain values of entities over time. The starting functions fill in
 * a Tween and hand it to add; run then advances it each frame, waits out its delay, captures the
 * start values in begin, writes the eased state in apply and sends the completion message.
 * Messages can start or stop tweens in the middle of a pass, so new ones go to a second list while
 * running_ is set, and stopping only marks a tween done. Targets are held as handles and looked up
 * again each frame.
 */
#include "platform/scene/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/colorable.h"
#include "platform/scene/world.h"

namespace leap {

// Maps progress 0..1 to eased progress; input outside that range is clamped first.
float applyEase(Ease e, float t) {
  t = clamp01(t);
  switch (e) {
    case Ease::Linear: return t;
    case Ease::EaseInOutExpo:
      // The formula below misses the ends slightly: at t = 0 it gives 0.5 * 2^-10, about 0.0005,
      // so both ends are returned exactly.
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::EaseOutCubic: {
      float u = 1 - t;
      // Fast at first, then slowing: t = 0.5 already gives 1 - 0.125 = 0.875.
      return 1 - u * u * u;
    }
    case Ease::EaseInCubic: return t * t * t;
    case Ease::EaseInOutSine: return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::EaseOutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::EaseInQuad: return t * t;
  }
  return t;
}

// Every starting function ends here. A null entity starts nothing and gives id 0; a negative time
// becomes 0, which completes on the first step after the delay.
uint64_t Tweens::add(Entity* e, Kind k, TweenParams&& p, Tween t) {
  if (!e) return 0;
  t.id = next_++;
  t.target = e->handle();
  t.kind = k;
  t.p = std::move(p);
  if (t.p.time < 0) t.p.time = 0;
  // Read before t is moved into the list.
  uint64_t id = t.id;
  // While the tweens run, new ones wait aside so the running list never moves.
  (running_ ? incoming_ : tweens_).push_back(std::move(t));
  return id;
}

uint64_t Tweens::moveTo(Entity* e, Vec3 to, TweenParams p) {
  Tween t;
  t.to = to;
  return add(e, Kind::Position, std::move(p), std::move(t));
}
uint64_t Tweens::moveX(Entity* e, float x, TweenParams p) {
  Tween t;
  // Only x counts here. begin fills in y and z from the position at that moment, after the delay.
  t.to = {x, 0, 0};
  return add(e, Kind::X, std::move(p), std::move(t));
}
uint64_t Tweens::moveY(Entity* e, float y, TweenParams p) {
  Tween t;
  t.to = {0, y, 0};
  return add(e, Kind::Y, std::move(p), std::move(t));
}
uint64_t Tweens::moveBy(Entity* e, Vec3 delta, TweenParams p) {
  if (!e) return 0;
  // The goal is fixed at the call, but the start is read in begin. From x = 1 with a delta of 2
  // the goal is 3, even if the entity has moved to 2 during the delay.
  Vec3 base = p.isLocal ? e->localPosition() : e->position();
  return moveTo(e, base + delta, std::move(p));
}
uint64_t Tweens::movePath(Entity* e, std::vector<Vec3> points, TweenParams p) {
  Tween t;
  t.path = std::move(points);
  return add(e, Kind::Path, std::move(p), std::move(t));
}
uint64_t Tweens::fadeTo(Entity* e, float alpha, TweenParams p) {
  Tween t;
  t.vTo = alpha;
  return add(e, Kind::Alpha, std::move(p), std::move(t));
}
uint64_t Tweens::colorTo(Entity* e, Color c, TweenParams p) {
  Tween t;
  t.cTo = c;
  return add(e, Kind::Color, std::move(p), std::move(t));
}
uint64_t Tweens::valueTo(Entity* e, float from, float to, TweenParams p) {
  Tween t;
  t.vFrom = from;
  t.vTo = to;
  return add(e, Kind::Value, std::move(p), std::move(t));
}

template <class F>
static void eachTween(std::vector<Tweens::Item>& a, std::vector<Tweens::Item>& b, F f) {
  // Covers both lists, so a tween started earlier in the same pass can be stopped too.
  for (auto& t : a) f(t);
  for (auto& t : b) f(t);
}

// Marks only, because run may be walking the list; the entries are erased at the end of a pass.
// Stopped tweens send no completion message.
void Tweens::stopAll(const Entity* e) {
  if (!e) return;
  eachTween(tweens_, incoming_, [&](Tween& t) {
    if (t.target == e->handle()) t.done = true;
  });
}
void Tweens::stopByName(const Entity* e, std::string_view name) {
  if (!e) return;
  eachTween(tweens_, incoming_, [&](Tween& t) {
    if (t.target == e->handle() && t.p.name == name) t.done = true;
  });
}
void Tweens::stop(uint64_t id) {
  eachTween(tweens_, incoming_, [&](Tween& t) {
    if (t.id == id) t.done = true;
  });
}
// Includes tweens still in their delay and those waiting in the second list.
int Tweens::count(const Entity* e) const {
  if (!e) return 0;
  int n = 0;
  for (auto* list : {&tweens_, &incoming_})
    for (auto& t : *list) n += !t.done && t.target == e->handle();
  return n;
}
int Tweens::count(const Entity* e, std::string_view name) const {
  if (!e) return 0;
  int n = 0;
  for (auto* list : {&tweens_, &incoming_})
    for (auto& t : *list) n += !t.done && t.target == e->handle() && t.p.name == name;
  return n;
}

// Without a target of its own the message goes to the tweened entity. If the receiver is gone the
// call is dropped silently; if it exists but no component takes the message, that is reported as
// an error.
void Tweens::fire(Tween& t, const std::string& op, EntityHandle target, const OpArg& arg) {
  if (op.empty()) return;
  Entity* e = world_.get(target ? target : t.target);
  if (!e) return;
  if (!e->sendMessage(op, arg)) world_.error("tween call \"" + op + "\": no component of \"" + e->name + "\" has it");
}

// Runs once, after the delay, so the tween starts from the entity's state at that time and not
// from when it was requested.
void Tweens::begin(Tween& t, Entity& e) {
  t.begun = true;
  Vec3 cur = t.p.isLocal ? e.localPosition() : e.position();
  t.from = cur;
  switch (t.kind) {
    case Kind::X: t.to = {t.to.x, cur.y, cur.z}; break;
    case Kind::Y: t.to = {cur.x, t.to.y, cur.z}; break;
    case Kind::Path: {
      // The path starts where the entity is when it begins, then visits every point.
      std::vector<Vec3> pts;
      pts.push_back(cur);
      for (auto& q : t.path) pts.push_back(q);
      t.path = std::move(pts);
      t.pathLen.assign(t.path.size(), 0);
      // Running length up to each point: segments of 3 and 4 give 0, 3, 7.
      for (size_t i = 1; i < t.path.size(); ++i)
        t.pathLen[i] = t.pathLen[i - 1] + Vec3::distance(t.path[i - 1], t.path[i]);
      break;
    }
    case Kind::Alpha:
    case Kind::Color:
      t.colorables.clear();
      collectColorables(e, t.colorables);
      t.colorFrom.clear();
      // Kept in step with colorables: the same index holds the tint that object started from.
      for (auto* c : t.colorables) t.colorFrom.push_back(c->tint());
      break;
    default: break;
  }
  // Sent last, when the start values are complete. The receiver may stop the tween or destroy the
  // entity, which run checks afterwards.
  fire(t, t.p.onStart, t.p.onStartTarget, t.p.onStartParams);
}

void Tweens::apply(Tween& t, Entity& e, float k) {
  auto setPos = [&](Vec3 p) {
    if (t.p.isLocal)
      e.setLocalPosition(p);
    else
      e.setPosition(p);
  };
  switch (t.kind) {
    case Kind::Position:
    case Kind::X:
    case Kind::Y: setPos(lerp(t.from, t.to, k)); break;
    case Kind::Path: {
      // An empty path holds only the start point, so there is nowhere to move.
      if (t.path.size() < 2) break;
      float total = t.pathLen.back();
      float d = total * k;
      // Finds the segment that contains distance d. With lengths 0, 3, 7 and k = 0.5, d is 3.5, so
      // i becomes 2 and u = 0.5 / 4 = 0.125.
      size_t i = 1;
      while (i + 1 < t.path.size() && t.pathLen[i] < d) ++i;
      float segLen = t.pathLen[i] - t.pathLen[i - 1];
      // Two equal points make a segment of length 0; using its end avoids dividing by zero.
      float u = segLen > 0 ? (d - t.pathLen[i - 1]) / segLen : 1.0f;
      setPos(lerp(t.path[i - 1], t.path[i], clamp01(u)));
      break;
    }
    case Kind::Alpha:
    case Kind::Color: {
      // Found afresh each frame: a renderer removed during the fade must not be touched.
      scratch_.clear();
      collectColorables(e, scratch_);
      for (auto* c : scratch_) {
        // An object added since begin has no stored tint and blends from its current one. The
        // stored pointers are only compared, never followed.
        Color from = c->tint();
        for (size_t i = 0; i < t.colorables.size(); ++i)
          if (t.colorables[i] == c) {
            from = t.colorFrom[i];
            break;
          }
        if (t.kind == Kind::Alpha) {
          Color out = from;
          // Red, green and blue come from the start tint, so changes made to them during the fade
          // are overwritten.
          out.a = lerp(from.a, t.vTo, k);
          c->setTint(out);
        } else {
          c->setTint(Color::lerp(from, t.cTo, k));
        }
      }
      break;
    }
    case Kind::Value: {
      float v = lerp(t.vFrom, t.vTo, k);
      if (t.p.onUpdateFn) t.p.onUpdateFn(v);
      if (!t.p.onUpdate.empty()) fire(t, t.p.onUpdate, t.p.onUpdateTarget, v);
      break;
    }
  }
}

void Tweens::run(float dt, float udt) {
  // Tweens started during this pass begin next frame.
  running_ = true;
  // The list can't grow during the pass, so this count and references into it stay valid.
  size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    if (tweens_[i].done) continue;
    Entity* e = world_.get(tweens_[i].target);
    if (!e) {
      tweens_[i].done = true;
      continue;
    }
    // Inactive entities pause their tweens: no time is added until they are active again.
    if (!e->activeInHierarchy()) continue;
    float step = tweens_[i].p.ignoreTimeScale ? udt : dt;
    // With time standing still nothing moves, but a tween of zero duration may still complete.
    if (step <= 0 && tweens_[i].p.time > 0) continue;
    tweens_[i].elapsed += step;
    if (tweens_[i].elapsed < tweens_[i].p.delay) continue;
    if (!tweens_[i].begun) {
      begin(tweens_[i], *e);
      if (tweens_[i].done || !world_.get(tweens_[i].target)) continue;
    }
    Tween& t = tweens_[i];
    float run = t.elapsed - t.p.delay;
    float dur = t.p.time;
    // With a delay of 0.5, a time of 2 and 1.5 elapsed, run is 1 and raw is 0.5. Zero duration
    // counts as finished.
    float raw = dur > 0 ? run / dur : 1.0f;
    bool finished = false;
    // Frame times summed in floats fall a hair short of the duration (5 x 0.02f < 0.1f); without the margin a
    // tween would last a frame longer than asked, and chains of tweens would drift by a frame per link.
    if (raw >= 1.0f - 1e-5f) {
      if (t.p.loop == LoopType::None) {
        raw = 1.0f;
        finished = true;
      } else {
        // Loops restart from the first point; ping-pong turns around.
        float over = dur > 0 ? std::fmod(run, dur) : 0;
        t.elapsed = t.p.delay + over;
        raw = dur > 0 ? over / dur : 0;
        if (t.p.loop == LoopType::PingPong) t.direction = -t.direction;
      }
    }
    // On the way back progress is mirrored before easing: raw 0.25 becomes 0.75.
    float k = t.direction > 0 ? raw : 1.0f - raw;
    apply(t, *e, applyEase(t.p.ease, k));
    // A tween stopped by its own update call ends without its completion call.
    if (finished && !t.done) {
      // Marked before the message goes out, so a receiver that counts the entity's tweens no
      // longer sees this one.
      tweens_[i].done = true;
      // Copy what the call needs: it may start new tweens and move the vector.
      std::string op = tweens_[i].p.onComplete;
      EntityHandle target = tweens_[i].p.onCompleteTarget ? tweens_[i].p.onCompleteTarget : tweens_[i].target;
      OpArg arg = tweens_[i].p.onCompleteParams;
      if (!op.empty()) {
        if (Entity* te = world_.get(target))
          if (!te->sendMessage(op, arg))
            world_.error("tween completion \"" + op + "\": no component of \"" + te->name + "\" has it");
      }
    }
  }
  running_ = false;
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.done; }), tweens_.end());
  // Appended after the erase. One already stopped while waiting is skipped by the next pass and
  // erased at its end.
  for (auto& t : incoming_) tweens_.push_back(std::move(t));
  incoming_.clear();
}

}  // namespace leap
