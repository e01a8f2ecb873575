// ParticleSystem: a small emitter of sprite particles for bursts (explosions, block
// debris, sparkles) and short continuous effects.
//
// play() emits `burst` particles at the next frame and then `rate` particles a second
// for `duration` seconds; with `loop` the cycle (burst included) repeats until stop().
// Each particle flies from the emitter at a random speed in [speedMin, speedMax] and a
// random direction within `spread` degrees around `angle` (0 = right, 90 = up), falls
// with `gravity` (world units per second squared, downwards), fades from startColor to
// endColor and scales from startSize to endSize (1 = the sprite's own size) over its
// `lifetime`. With worldSpace the particles stay where they were emitted; otherwise
// they move with the emitter. Runs on game time: it stands still at time scale 0.
//
// Random numbers come from world.services().random, or, without one, from a
// generator with a fixed seed, so runs repeat. The render system draws the particles
// in the system's sorting layer and order, in emission order.
#pragma once

#include <vector>

#include "platform/assets/asset_types.h"
#include "platform/base/random.h"
#include "platform/render/renderer_base.h"

namespace leap {

class ParticleSystem final : public ComponentT<ParticleSystem, Renderer> {
 public:
  LEAP_TYPE(ParticleSystem)
  // --- fields ---
  const Sprite* sprite = nullptr;
  bool playOnAwake = true;
  bool loop = false;
  float duration = 1;  // seconds of emission per cycle
  int burst = 10;      // particles at the start of each cycle
  float rate = 0;      // particles per second while emitting
  float lifetime = 1;  // seconds
  float speedMin = 1, speedMax = 3;  // world units per second
  float angle = 90, spread = 360;    // degrees
  float gravity = 0;
  Color startColor = Color::white();
  Color endColor = Color::white();
  float startSize = 1, endSize = 1;
  int maxParticles = 100;  // emission beyond this many live particles is dropped
  bool worldSpace = true;

  struct Particle {
    Vec2 pos;  // world position, or offset from the emitter without worldSpace
    Vec2 vel;
    float age = 0;
  };

  static void describe(TypeBuilder<ParticleSystem>& t);

  // Starts a new cycle; does nothing while already emitting.
  void play();
  // Stops emitting; live particles finish their lives unless `clearParticles`.
  void stop(bool clearParticles = false);
  void clear() { particles_.clear(); }
  // Emits n particles now (at the emitter's current position).
  void emit(int n);
  bool isPlaying() const { return playing_; }
  // Emitting or still showing particles.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  // What the render system needs of one particle.
  Vec2 worldPosition(const Particle& p) const;
  Color colorOf(const Particle& p) const;
  float sizeOf(const Particle& p) const;
  Bounds bounds() const override;

  void awake() override;
  void update() override;

 private:
  Random& rng();
  float age01(const Particle& p) const { return lifetime > 0 ? clamp01(p.age / lifetime) : 1.0f; }
  std::vector<Particle> particles_;
  Random local_{0x5eed};
  float elapsed_ = 0;
  float emitDebt_ = 0;  // fractional particles owed by `rate`
  bool playing_ = false;
  bool burstDue_ = false;
};

}  // namespace leap
