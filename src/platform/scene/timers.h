// Timed calls of named operations and the scheduler of step-wise routines.
// Both belong to the world; components reach them through Component::invoke and
// Component::startRoutine. Every entry is owned by a component and is dropped
// when that component is destroyed (its entity destroyed) or, for routines,
// when its entity is deactivated.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/scene/reflect.h"
#include "platform/scene/routine.h"

namespace leap {

class Component;
class Log;

class Timers {
 public:
  // Schedules `op` on `owner` after `delay` game seconds; repeating ones then
  // every `interval` seconds. The operation must exist (checked here).
  void schedule(Component* owner, const OpInfo* op, double now, float delay, float interval, bool repeat,
                OpArg arg);
  void cancel(const Component* owner, std::string_view op);
  void cancelAll(const Component* owner);
  bool isInvoking(const Component* owner, std::string_view op) const;
  bool isInvoking(const Component* owner) const;
  // Runs every call due at game time `now`, earliest first. Calls made from a
  // timed call that are already due run in the same pass.
  void run(double now);
  size_t pending() const;

 private:
  struct Entry {
    Component* owner;
    const OpInfo* op;
    OpArg arg;
    double due;
    float interval;
    bool repeat;
    bool cancelled;
    uint64_t seq;
  };
  std::vector<Entry> entries_;
  uint64_t seq_ = 0;
  bool running_ = false;
};

class Routines {
 public:
  struct Clock {
    double gameTime;
    double realTime;
    uint64_t frame;
  };
  // Runs the routine to its first wait; returns its id (0 if it already ended).
  uint64_t start(Component* owner, Routine r, const Clock& now);
  void stop(uint64_t id);
  void stopAll(const Component* owner);
  // Resumes every routine whose wait is over.
  void run(const Clock& now);
  size_t active() const;
  ~Routines();

 private:
  struct Entry {
    uint64_t id;
    Component* owner;
    Routine::Handle h;
    double resumeAt;  // game or real seconds, by kind
    uint64_t frame;   // frame in which it last suspended
    bool cancelled;
    bool running;
  };
  // Resumes one routine and returns its entry afterwards (null if it is gone).
  Entry* resume(uint64_t id, Routine::Handle h);
  void arm(Entry& e, const Clock& now);
  bool due(const Entry& e, const Clock& now) const;
  void collect();
  std::vector<Entry> entries_;
  uint64_t next_ = 1;
  int depth_ = 0;
};

}  // namespace leap
