// RunEvents: how the game tells a bounded run (the headless runner, `--until flag|death`) that something it waits
// for has happened. Game code calls, at the moment the thing begins:
//
//   RunEvents::raise(world(), RunEvent::Flag);   // the level-end sequence has begun (the hero reached the flag,
//                                                //   or a boss fight ended the level)
//   RunEvents::raise(world(), RunEvent::Death);  // the hero's death routine has begun
//
// raise() always writes the diagnostic line "run event: flag" (or "death") to the log, and, when the world holds
// a RunEvents component (the app puts one on a persistent entity for every run), counts the event and calls its
// listener. Without a RunEvents component it only logs, so game code never needs to check for one. It is cheap
// (one per-type list lookup) and allocates only the log line; call it once per occurrence, not every frame.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "platform/scene/component.h"

namespace leap {

class World;

enum class RunEvent { Flag, Death };
constexpr int kRunEventCount = 2;
// "flag", "death": the names of --until and of the log line.
std::string_view runEventName(RunEvent e);

class RunEvents final : public ComponentT<RunEvents> {
 public:
  LEAP_TYPE(RunEvents)
  static void describe(TypeBuilder<RunEvents>& t);

  static void raise(World& world, RunEvent e);

  // Set by the app. Called from inside raise(), that is in the middle of the game's frame (a physics step, a
  // contact, a routine): it may only take note; it must not change the scene or step the world.
  std::function<void(RunEvent)> listener;
  // How often each event was raised in this world since the component was made.
  int count(RunEvent e) const { return counts_[static_cast<int>(e)]; }

 private:
  std::array<int, kRunEventCount> counts_{};
};

}  // namespace leap
