// PeakLimiter: the last stage of the sound output, after SDL_mixer has mixed the music and every voice. It keeps
// every sample at or below `ceiling` of full scale: a sample that would go over lowers the gain at once (no
// sample ever passes the ceiling), and the gain recovers smoothly over about `releaseSeconds`, so a loud moment
// is turned down rather than clipped into a crackle.
//
// The mix before it has headroom (the device plays every source below its asked volume, kMixHeadroom), so in
// ordinary play the limiter has nothing to do; it catches the rare pile-up of many loud effects at once.
#pragma once

#include <cstddef>
#include <cstdint>

namespace leap {

// Every music and sound volume is multiplied by this before it reaches the mixer.
constexpr float kMixHeadroom = 0.5f;

class PeakLimiter {
 public:
  explicit PeakLimiter(int sampleRate = 44100, float ceiling = 0.89f, float releaseSeconds = 0.08f);
  // Interleaved 16-bit samples, `frames` frames of `channels` samples, limited in place.
  void process(int16_t* samples, size_t frames, int channels);
  float gain() const { return gain_; }
  // Frames whose gain was below 1 (for the log of a capture).
  uint64_t limitedFrames() const { return limitedFrames_; }

 private:
  float ceiling_;
  float release_;  // share of the way back to 1 per frame
  float gain_ = 1;
  uint64_t limitedFrames_ = 0;
};

}  // namespace leap
