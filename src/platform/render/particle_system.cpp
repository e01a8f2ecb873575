/*
 * Runs a pool of particles through emission, motion and removal. play only arms a cycle; update
 * then emits the burst or the rate's share, and afterwards ages and moves all live particles, the
 * new ones included. Positions are stored either in world space or relative to the emitter, and
 * emit, worldPosition and bounds must read worldSpace the same way.
 */
#include "platform/render/particle_system.h"

#include <cmath>

#include "platform/scene/world.h"

namespace leap {

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
  t.field("sprite", &ParticleSystem::sprite)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("loop", &ParticleSystem::loop)
      .field("duration", &ParticleSystem::duration)
      .field("burst", &ParticleSystem::burst)
      .field("rate", &ParticleSystem::rate)
      .field("lifetime", &ParticleSystem::lifetime)
      .field("speedMin", &ParticleSystem::speedMin)
      .field("speedMax", &ParticleSystem::speedMax)
      .field("angle", &ParticleSystem::angle)
      .field("spread", &ParticleSystem::spread)
      .field("gravity", &ParticleSystem::gravity)
      .field("startColor", &ParticleSystem::startColor)
      .field("endColor", &ParticleSystem::endColor)
      .field("startSize", &ParticleSystem::startSize)
      .field("endSize", &ParticleSystem::endSize)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .field("worldSpace", &ParticleSystem::worldSpace)
      .state("playing", &ParticleSystem::playing_)
      .op("Play", &ParticleSystem::play)
      .op("Stop", &ParticleSystem::stop)
      .op("Clear", &ParticleSystem::clear);
  describeBase(t);
}

Random& ParticleSystem::rng() {
  Random* r = world().services().random;
  return r ? *r : local_;
}

void ParticleSystem::awake() {
  // The pool is sized once, so emitting never allocates during play.
  particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
  if (playOnAwake) play();
}

void ParticleSystem::play() {
  // Calling play during a cycle does not restart it; stop must come first.
  if (playing_) return;
  playing_ = true;
  elapsed_ = 0;
  emitDebt_ = 0;
  // The burst waits for the next frame, so a copy moved right after it was made
  // still bursts where it was put.
  burstDue_ = true;
}

void ParticleSystem::stop(bool clearParticles) {
  playing_ = false;
  // Cancels a burst that was armed but not yet emitted, so play followed by stop in one frame
  // shows nothing.
  burstDue_ = false;
  if (clearParticles) particles_.clear();
}

void ParticleSystem::emit(int n) {
  Vec2 origin = worldSpace ? entity().position().xy() : Vec2{};
  // Raising the upper limit to speedMin keeps the range in order when speedMax is set below it.
  float lo = speedMin, hi = std::max(speedMin, speedMax);
  for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Random& r = rng();
    // The spread is centred on angle: with angle 90, spread 60 and a random value of 0.25, the
    // direction is 75 degrees. Direction is drawn before speed, and swapping the two would change
    // repeatable runs.
    float dir = (angle + (r.value() - 0.5f) * spread) * kDeg2Rad;
    float speed = r.range(lo, hi);
    particles_.push_back({origin, {std::cos(dir) * speed, std::sin(dir) * speed}, 0});
  }
}

void ParticleSystem::update() {
  float dt = world().time().deltaTime;
  if (playing_) {
    if (burstDue_) {
      burstDue_ = false;
      emit(burst);
    } else {
      // The burst frame skips this branch, so the cycle's clock starts on the frame after it.
      elapsed_ += dt;
      // Only the part of the frame inside the duration emits. With duration 1, 0.9 seconds already
      // elapsed and dt 0.25, emitTime is 0.1.
      float emitTime = std::min(dt, std::max(0.0f, duration - (elapsed_ - dt)));
      emitDebt_ += rate * emitTime;
      // Whole particles are emitted and the fraction is carried over. At rate 30 and dt 0.016 the
      // debt grows 0.48, 0.96, 1.44, so the third frame emits one and keeps 0.44.
      int n = static_cast<int>(emitDebt_);
      emitDebt_ -= static_cast<float>(n);
      emit(n);
      if (elapsed_ >= duration) {
        // Without the duration check, a looping system of zero duration would burst every frame.
        if (loop && duration > 0) {
          elapsed_ = 0;
          emit(burst);
        } else {
          playing_ = false;
        }
      }
    }
  }
  // Survivors are packed towards the front in one pass, which keeps emission order. j never passes
  // i, so no unread particle is overwritten.
  size_t j = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= lifetime) continue;
    p.vel.y -= gravity * dt;
    p.pos += p.vel * dt;
    particles_[j++] = p;
  }
  particles_.resize(j);
}

Vec2 ParticleSystem::worldPosition(const Particle& p) const {
  // Only the emitter's position is added, so its rotation and scale do not affect the particles.
  return worldSpace ? p.pos : entity().position().xy() + p.pos;
}

Color ParticleSystem::colorOf(const Particle& p) const { return Color::lerp(startColor, endColor, age01(p)); }

float ParticleSystem::sizeOf(const Particle& p) const { return lerp(startSize, endSize, age01(p)); }

Bounds ParticleSystem::bounds() const {
  Vec2 c = entity().position().xy();
  if (particles_.empty()) return {c, c};
  float half = 0;
  if (sprite) {
    Vec2 s = sprite->sizeUnits();
    // Uses the longer side and the larger of both sizes, so the margin covers a particle at any
    // age. A 1 x 0.5 unit sprite growing from 1 to 2 gets a margin of 1.
    half = 0.5f * std::max(s.x, s.y) * std::max(std::fabs(startSize), std::fabs(endSize));
  }
  Vec2 base = worldSpace ? Vec2{} : c;
  Bounds b{particles_[0].pos + base, particles_[0].pos + base};
  for (auto& p : particles_) {
    Vec2 q = p.pos + base;
    b.min = {std::min(b.min.x, q.x), std::min(b.min.y, q.y)};
    b.max = {std::max(b.max.x, q.x), std::max(b.max.y, q.y)};
  }
  b.min -= Vec2{half, half};
  b.max += Vec2{half, half};
  return b;
}

LEAP_COMPONENT(ParticleSystem)

}  // namespace leap
