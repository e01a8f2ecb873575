/*
 * Loads and saves the window's state through Prefs, checking sizes on the way in and skipping
 * unchanged values on the way out.
 */
#include "platform/device/window_memory.h"

#include "platform/device/prefs.h"

namespace leap {

namespace {
constexpr const char* kX = "WINDOW_X";
constexpr const char* kY = "WINDOW_Y";
constexpr const char* kW = "WINDOW_WIDTH";
constexpr const char* kH = "WINDOW_HEIGHT";
constexpr const char* kFull = "WINDOW_FULLSCREEN";
// Smaller than this nobody can play; larger is no screen yet made.
constexpr int kMinSide = 200, kMaxSide = 16384;

// The hasKey test makes sure that a missing key is written whatever its default reads as.
void put(Prefs& p, const char* key, int v) {
  if (!p.hasKey(key) || p.getInt(key, v + 1) != v) p.setInt(key, v);
}
}  // namespace

WindowMemory WindowMemory::load(const Prefs& p) {
  WindowMemory m;
  const int w = p.getInt(kW), h = p.getInt(kH);
  m.sizeKnown = w >= kMinSide && w <= kMaxSide && h >= kMinSide && h <= kMaxSide;
  if (m.sizeKnown) {
    m.rect.w = w;
    m.rect.h = h;
  }
  // A place counts only along with a plausible size and with both coordinates stored.
  m.placeKnown = m.sizeKnown && p.hasKey(kX) && p.hasKey(kY);
  if (m.placeKnown) {
    m.rect.x = p.getInt(kX);
    m.rect.y = p.getInt(kY);
  }
  m.fullscreen = p.getInt(kFull) == 1;
  return m;
}

void WindowMemory::save(Prefs& p, const RectI& r, bool fullscreen) {
  // A rectangle that is too small is skipped whole, so the earlier size and place survive; the
  // fullscreen flag is still written.
  if (r.w >= kMinSide && r.h >= kMinSide) {
    put(p, kX, r.x);
    put(p, kY, r.y);
    put(p, kW, r.w);
    put(p, kH, r.h);
  }
  put(p, kFull, fullscreen ? 1 : 0);
}

}  // namespace leap
