// One live holder per run across scene loads: the first registers and survives every scene load, a later one
// (brought by the next visit to its scene) hands its links over to the live one (World::handOver) and removes its
// whole entity tree. Shared by the dialog layer and the alert canvas.
#pragma once

#include "platform/scene/entity.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"

namespace leap {

template <class T>
void keepOne(T& self, Ref<T>& instance) {
  World& w = self.world();
  // A holder left from another world (a test's, or one torn down) is no rival.
  T* live = instance.world() == &w ? instance.get() : nullptr;
  if (!live) {
    instance = &self;
  } else if (live != &self) {
    // The scene that brought this copy refers to it, and the live one's links lead into the scene before.
    w.handOver(*self.entity().root(), *live->entity().root());
    w.destroy(self.entity().root());
    return;
  }
  w.dontDestroyOnLoad(&self.entity());
}

template <class T>
void forgetOne(T& self, Ref<T>& instance) {
  // By handle: while it is being destroyed the holder no longer reads as live through the reference.
  if (instance.world() == &self.world() && instance.handle() == self.entity().handle()) instance = Ref<T>{};
}

}  // namespace leap
