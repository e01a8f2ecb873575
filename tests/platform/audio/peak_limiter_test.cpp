// The output limiter: no sample past its ceiling however loud the mix, quiet sound untouched, and the gain
// comes back after a loud moment.
#include "platform/audio/peak_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace leap::test {
namespace {

std::vector<int16_t> tone(double amplitude, int frames) {
  std::vector<int16_t> s(size_t(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    const double v = std::clamp(amplitude * std::sin(i * 0.05), -1.0, 32767.0 / 32768.0) * 32768.0;
    s[size_t(i) * 2] = s[size_t(i) * 2 + 1] = int16_t(std::lround(v));
  }
  return s;
}

int peak(const std::vector<int16_t>& s, size_t from = 0) {
  int p = 0;
  for (size_t i = from; i < s.size(); ++i) p = std::max(p, std::abs(int(s[i])));
  return p;
}

TEST(PeakLimiter, NoSampleGoesPastTheCeiling) {
  for (double loud : {0.95, 1.0, 3.0}) {  // 3.0 is a mix that already clipped into full-scale plateaus
    PeakLimiter lim(44100, 0.89f);
    auto s = tone(loud, 4410);
    lim.process(s.data(), s.size() / 2, 2);
    EXPECT_LE(peak(s), int(0.89f * 32767.0f) + 1) << loud;
    EXPECT_GT(lim.limitedFrames(), 0u);
  }
}

TEST(PeakLimiter, QuietSoundPassesUntouched) {
  PeakLimiter lim;
  auto s = tone(0.5, 4410);
  const auto before = s;
  lim.process(s.data(), s.size() / 2, 2);
  EXPECT_EQ(s, before);
  EXPECT_EQ(lim.limitedFrames(), 0u);
}

TEST(PeakLimiter, TheGainComesBackAfterALoudMoment) {
  PeakLimiter lim(44100, 0.89f, 0.08f);
  auto loud = tone(2.0, 441);
  lim.process(loud.data(), loud.size() / 2, 2);
  EXPECT_LT(lim.gain(), 0.95f);
  auto quiet = tone(0.3, 44100);  // a second of quiet sound
  lim.process(quiet.data(), quiet.size() / 2, 2);
  EXPECT_FLOAT_EQ(lim.gain(), 1.0f);
  const auto end = tone(0.3, 44100);
  EXPECT_NEAR(peak(quiet, quiet.size() - 2000), peak(end, end.size() - 2000), 1) << "the tail is at full level again";
}

}  // namespace
}  // namespace leap::test
