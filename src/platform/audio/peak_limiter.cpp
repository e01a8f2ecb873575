#include "platform/audio/peak_limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace leap {

PeakLimiter::PeakLimiter(int sampleRate, float ceiling, float releaseSeconds)
    : ceiling_(std::clamp(ceiling, 0.1f, 1.0f)),
      release_(1.0f - std::exp(-1.0f / (std::max(1e-3f, releaseSeconds) * float(std::max(1, sampleRate))))) {}

void PeakLimiter::process(int16_t* samples, size_t frames, int channels) {
  if (channels < 1) return;
  const float limit = ceiling_ * 32767.0f;
  for (size_t f = 0; f < frames; ++f) {
    int16_t* frame = samples + f * size_t(channels);
    int peak = 0;
    for (int c = 0; c < channels; ++c) peak = std::max(peak, std::abs(int(frame[c])));
    // Back up slowly, but down at once, so this very frame stays under the ceiling.
    gain_ += (1.0f - gain_) * release_;
    if (float(peak) * gain_ > limit) gain_ = limit / float(peak);
    // Near 1 the steps fall below a float's resolution; 0.999 is -0.01 dB.
    if (gain_ >= 0.999f) {
      gain_ = 1;
      continue;
    }
    ++limitedFrames_;
    for (int c = 0; c < channels; ++c)
      frame[c] = int16_t(std::clamp(std::lround(float(frame[c]) * gain_), long(-limit), long(limit)));
  }
}

}  // namespace leap
