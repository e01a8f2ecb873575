#include "platform/scene/timers.h"

#include <algorithm>

#include "platform/scene/component.h"
#include "platform/scene/entity.h"

namespace leap {

void Timers::schedule(Component* owner, const OpInfo* op, double now, float delay, float interval, bool repeat,
                      OpArg arg) {
  if (!op) return;
  if (delay < 0) delay = 0;
  // A repeating call with no interval would run forever within one frame.
  if (repeat && interval <= 0) interval = 0.0001f;
  entries_.push_back({owner, op, std::move(arg), now + delay, interval, repeat, false, ++seq_});
}

void Timers::cancel(const Component* owner, std::string_view op) {
  for (auto& e : entries_)
    if (e.owner == owner && e.op->name == op) e.cancelled = true;
}

void Timers::cancelAll(const Component* owner) {
  for (auto& e : entries_)
    if (e.owner == owner) e.cancelled = true;
}

bool Timers::isInvoking(const Component* owner, std::string_view op) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return !e.cancelled && e.owner == owner && e.op->name == op; });
}

bool Timers::isInvoking(const Component* owner) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return !e.cancelled && e.owner == owner; });
}

size_t Timers::pending() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e.cancelled; }));
}

void Timers::run(double now) {
  if (running_) return;
  running_ = true;
  // Repeat until nothing is due: a call may schedule another that is due now.
  for (int guard = 0; guard < 1000; ++guard) {
    // Pick the earliest due entry (ties by scheduling order).
    size_t best = entries_.size();
    for (size_t i = 0; i < entries_.size(); ++i) {
      const Entry& e = entries_[i];
      // Frame times are summed from floats (5 x 0.02f < 0.1), so a call due "now" may lie a hair ahead.
      if (e.cancelled || e.due > now + 1e-6) continue;
      if (best == entries_.size() || e.due < entries_[best].due ||
          (e.due == entries_[best].due && e.seq < entries_[best].seq))
        best = i;
    }
    if (best == entries_.size()) break;
    Entry& e = entries_[best];
    Component* owner = e.owner;
    const OpInfo* op = e.op;
    OpArg arg = e.arg;
    if (e.repeat) {
      e.due += e.interval;
      e.seq = ++seq_;
    } else {
      e.cancelled = true;
    }
    // Inactive objects get no calls; the call is spent.
    if (!owner->destroyed() && owner->entity().activeInHierarchy()) op->call(*owner, arg);
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.cancelled; }),
                 entries_.end());
  running_ = false;
}

// ---------------------------------------------------------------- routines

Routines::~Routines() {
  for (auto& e : entries_)
    if (e.h) e.h.destroy();
}

void Routines::arm(Entry& e, const Clock& now) {
  auto& p = e.h.promise();
  e.frame = now.frame;
  switch (p.kind) {
    case WaitKind::GameSeconds: e.resumeAt = now.gameTime + p.amount; break;
    case WaitKind::RealSeconds: e.resumeAt = now.realTime + p.amount; break;
    default: e.resumeAt = 0; break;
  }
}

bool Routines::due(const Entry& e, const Clock& now) const {
  auto& p = e.h.promise();
  switch (p.kind) {
    case WaitKind::GameSeconds: return now.gameTime + 1e-6 >= e.resumeAt && now.frame > e.frame;
    case WaitKind::RealSeconds: return now.realTime + 1e-6 >= e.resumeAt && now.frame > e.frame;
    case WaitKind::Frame: return now.frame > e.frame;
    case WaitKind::Until: return now.frame > e.frame && (!p.until || p.until());
    case WaitKind::None: return true;
  }
  return true;
}

Routines::Entry* Routines::resume(uint64_t id, Routine::Handle h) {
  ++depth_;
  h.resume();
  --depth_;
  // The list may have grown while the routine ran; find its entry again.
  for (auto& e : entries_)
    if (e.id == id) {
      e.running = false;
      if (h.done()) e.cancelled = true;
      return &e;
    }
  return nullptr;
}

uint64_t Routines::start(Component* owner, Routine r, const Clock& now) {
  Routine::Handle h = r.release();
  if (!h) return 0;
  uint64_t id = next_++;
  entries_.push_back({id, owner, h, 0, now.frame, false, true});
  Entry* e = resume(id, h);
  if (!e) return 0;
  if (e->cancelled) {
    // Finished or stopped before its first wait; it is suspended now, so it can go.
    e->h.destroy();
    e->h = {};
    collect();
    return 0;
  }
  // Started during this frame's routine pass: it waits at least until the next frame.
  arm(*e, now);
  return id;
}

void Routines::stop(uint64_t id) {
  for (auto& e : entries_)
    if (e.id == id) e.cancelled = true;
  collect();
}

void Routines::stopAll(const Component* owner) {
  for (auto& e : entries_)
    if (e.owner == owner) e.cancelled = true;
  collect();
}

size_t Routines::active() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e.cancelled; }));
}

void Routines::collect() {
  if (depth_ > 0) return;  // a routine is running: free the cancelled ones later
  for (auto& e : entries_)
    if (e.cancelled && e.h && !e.running) {
      e.h.destroy();
      e.h = {};
    }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.h; }),
                 entries_.end());
}

void Routines::run(const Clock& now) {
  size_t n = entries_.size();
  for (size_t i = 0; i < n && i < entries_.size(); ++i) {
    if (entries_[i].cancelled || !entries_[i].h || !due(entries_[i], now)) continue;
    entries_[i].running = true;
    if (Entry* e = resume(entries_[i].id, entries_[i].h); e && !e->cancelled) arm(*e, now);
  }
  collect();
}

}  // namespace leap
