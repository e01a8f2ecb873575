// The engine demo: drops copies of a template from the sky at random places,
// once every `interval` seconds, and clears each away after `lifetime`.
#pragma once

#include "platform/scene/world.h"

namespace leap {

class DemoSpawner final : public ComponentT<DemoSpawner> {
 public:
  LEAP_TYPE(DemoSpawner)
  Ref<Entity> prefab;
  float interval = 0.6f;
  float lifetime = 8.0f;
  float minX = -8, maxX = 8, height = 6;
  int spawned = 0;

  static void describe(TypeBuilder<DemoSpawner>& t) {
    t.field("prefab", &DemoSpawner::prefab)
        .field("interval", &DemoSpawner::interval)
        .field("lifetime", &DemoSpawner::lifetime)
        .field("minX", &DemoSpawner::minX)
        .field("maxX", &DemoSpawner::maxX)
        .field("height", &DemoSpawner::height)
        .state("spawned", &DemoSpawner::spawned)
        .op("Spawn", &DemoSpawner::Spawn);
  }
  void start() override;
  void Spawn();
};

// Bobs its entity up and down for ever with a ping-pong tween.
class DemoBob final : public ComponentT<DemoBob> {
 public:
  LEAP_TYPE(DemoBob)
  float height = 0.5f;
  float time = 0.8f;
  static void describe(TypeBuilder<DemoBob>& t) { t.field("height", &DemoBob::height).field("time", &DemoBob::time); }
  void start() override;
};

}  // namespace leap

namespace leap {

class Text;

// Counts the clicks of the demo's button and shows the count.
class DemoCounter final : public ComponentT<DemoCounter> {
 public:
  LEAP_TYPE(DemoCounter)
  Ref<Text> label;
  int clicks = 0;
  static void describe(TypeBuilder<DemoCounter>& t) {
    t.field("label", &DemoCounter::label).state("clicks", &DemoCounter::clicks).op("Clicked", &DemoCounter::Clicked);
  }
  void Clicked();
};

}  // namespace leap
