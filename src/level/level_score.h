// The level's reference score: what one run can earn at most. The builder adds each scoring object as the
// level vocabulary prices it; a hidden bonus area is a detour, though: a run that takes it leaves out the
// stretch of main course between the way in and the point it comes back at, and a run that passes it by never
// sees the area. Counting both would put three stars out of reach, so only the richer of the two counts.
#pragma once

#include <optional>
#include <vector>

namespace leap {

struct ScoredObject {
  float x = 0;  // map x in tiles
  int points = 0;
};

// Where the detour leaves the main course and where it gives the hero back; the area itself lies at and right
// of `areaX` (the bonus map position).
struct BonusDetour {
  float areaX = 0;
  float enterX = 0;
  float returnX = 0;
};

// The sum of `objects`, with the bypassed stretch and the area counted as one choice: the objects strictly
// between enterX and returnX left of the area, or those in the area, whichever pays more. Without a detour
// (or one whose return is not right of its way in) it is the plain sum.
int oneRunMaximum(const std::vector<ScoredObject>& objects, const std::optional<BonusDetour>& detour);

}  // namespace leap
