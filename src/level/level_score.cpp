/*
 * Adds up all points, then takes off the poorer side of the detour.
 */
#include "level/level_score.h"

namespace leap {

int oneRunMaximum(const std::vector<ScoredObject>& objects, const std::optional<BonusDetour>& detour) {
  int all = 0;
  for (const ScoredObject& o : objects) all += o.points;
  if (!detour || !(detour->returnX > detour->enterX)) return all;
  int bypassed = 0, area = 0;
  for (const ScoredObject& o : objects) {
    if (o.x >= detour->areaX)
      area += o.points;
    else if (o.x > detour->enterX && o.x < detour->returnX)
      bypassed += o.points;
  }
  // With 1000 in all, 200 bypassed and 300 in the area, the result is 800.
  return all - (bypassed < area ? bypassed : area);
}

}  // namespace leap
