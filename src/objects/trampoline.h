// Trampoline: compresses under the player and throws the player high. A landing of the player's feet (when it is
// at rest and the player lives) starts the routine `start`: every `time` seconds it shows the next compression
// frame and sinks its collider 0.3, carrying a player who stays on it down with it; after the last frame it
// springs back, and a player still on it is launched straight up at 60 units a second. One who stepped off
// early is not launched; a landing while it is compressing starts nothing new.
#pragma once

#include <vector>

#include "platform/assets/asset_types.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

namespace leap {

class BoxCollider2D;
class SpriteRenderer;

class Trampoline final : public ComponentT<Trampoline> {
 public:
  LEAP_TYPE(Trampoline)

  static constexpr float kSink = 0.3f, kLaunchSpeed = 60;

  std::vector<const Sprite*> sprites;  // frame 0 is the resting look

  static void describe(TypeBuilder<Trampoline>& t);

  void start() override;
  void onTriggerEnter2D(Collider2D& other) override;
  void onTriggerExit2D(Collider2D& other) override;
  void moveColliders();
  bool isStarted() const { return started; }

 private:
  Routine bounce();

  Ref<BoxCollider2D> coll;
  Ref<SpriteRenderer> render;
  float time = 0.1f;  // seconds per compression frame
  bool started = false;
  Vec2 initOffset;
  bool collides = false;
};

}  // namespace leap
