/*
 * Derives window sizes from a whole multiplier k of 19 x 11.
 */
#include "platform/device/window_fit.h"

#include <algorithm>

namespace leap {

Vec2i fitWindowSize(Vec2i usable) {
  if (usable.x <= 0 || usable.y <= 0) return {1280, 720};
  // For 1920 x 1080, width allows 90 and height 88, so k is 88: 1672 x 968.
  const int k = std::max(1, std::min(usable.x * 9 / 10 / 19, usable.y * 9 / 10 / 11));
  return {19 * k, 11 * k};
}

std::vector<Vec2i> windowSizeChoices(Vec2i usable) {
  const Vec2i fit = fitWindowSize(usable);
  std::vector<Vec2i> out;
  if (usable.x > 0 && usable.y > 0)
    for (int k = 50; 19 * k < fit.x; k += 10) out.push_back({19 * k, 11 * k});
  out.push_back(fit);
  return out;
}

}  // namespace leap
