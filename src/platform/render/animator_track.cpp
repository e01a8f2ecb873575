/*
 * Turns the key text of a state into an AnimTrack and reads values back out of it. One table,
 * kProps, ties each property to its word, its allowed count of numbers and a sample for error
 * messages, so parsing and word lookup cannot disagree. parse splits the text into keys and fills
 * short ones up to four slots, so sample can blend all slots without knowing the property.
 */
#include "platform/render/animator_track.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/field_codec.h"

namespace leap {

namespace {

struct PropInfo {
  AnimProp prop;
  const char* word;
  int minValues, maxValues;
  const char* example;
};

constexpr PropInfo kProps[] = {
    {AnimProp::Scale, "scale", 1, 2, "1>1.3>1 (or x,y keys)"},
    {AnimProp::Color, "color", 3, 4, "1,1,1,1>1,0,0,1"},
    {AnimProp::Alpha, "alpha", 1, 1, "1>0.3>1"},
    {AnimProp::Move, "move", 2, 2, "0,0>0,0.2"},
};

const PropInfo& info(AnimProp p) {
  for (const auto& i : kProps)
    if (i.prop == p) return i;
  // Keeps the returned reference valid for a value outside the table by falling back to the first
  // row.
  return kProps[0];
}

// One key "a,b,c": its numbers into k, the count into n.
bool parseKey(std::string_view text, const PropInfo& pi, AnimTrack::Key& k, int& n) {
  auto parts = text::split(text, ',');
  n = static_cast<int>(parts.size());
  if (n < pi.minValues || n > pi.maxValues) return false;
  for (int i = 0; i < n; ++i) {
    float v = 0;
    // Text such as inf or nan may parse as a float, but would spoil each value blended from it, so
    // it is refused here.
    if (!text::parseFloat(parts[static_cast<size_t>(i)], v) || !std::isfinite(v)) return false;
    k[static_cast<size_t>(i)] = v;
  }
  return true;
}

}  // namespace

const char* AnimTrack::word(AnimProp p) { return info(p).word; }

bool AnimTrack::isTrackWord(std::string_view w, AnimProp* p) {
  for (const auto& i : kProps)
    if (w == i.word) {
      *p = i.prop;
      return true;
    }
  return false;
}

bool AnimTrack::parse(AnimProp p, std::string_view keys, AnimTrack& out, std::string& err) {
  const PropInfo& pi = info(p);
  // Keys of an earlier parse are dropped first. On failure, out keeps the keys read before the bad
  // piece, so use it only after true.
  out = AnimTrack{};
  out.prop = p;
  for (auto piece : text::split(keys, '>')) {
    Key k{0, 0, 0, 0};
    int n = 0;
    if (piece.empty() || !parseKey(piece, pi, k, n)) {
      err = std::string(pi.word) + " keys are written like " + pi.example + ", got \"" + std::string(keys) + "\"";
      return false;
    }
    // Fill what was left out: one scale number is both axes, a colour without alpha is opaque.
    if (p == AnimProp::Scale && n == 1) k[1] = k[0];
    if (p == AnimProp::Color && n == 3) k[3] = 1;
    out.keys.push_back(k);
  }
  return true;
}

AnimTrack::Key AnimTrack::sample(float u) const {
  if (keys.empty()) return {0, 0, 0, 0};
  // Written as !(u > 0) so that NaN also gives the first key instead of reaching the index
  // conversion below.
  if (keys.size() == 1 || !(u > 0)) return keys.front();
  if (u >= 1) return keys.back();
  // With keys 1>1.3>1 and u = 0.75, pos is 1.5, so i = 1 and t = 0.5, giving 1.15. The min keeps
  // keys[i + 1] in range should pos round up to the last index.
  float pos = u * static_cast<float>(keys.size() - 1);
  size_t i = std::min(static_cast<size_t>(pos), keys.size() - 2);
  float t = pos - static_cast<float>(i);
  Key r{};
  for (size_t c = 0; c < r.size(); ++c) r[c] = keys[i][c] + (keys[i + 1][c] - keys[i][c]) * t;
  return r;
}

}  // namespace leap
