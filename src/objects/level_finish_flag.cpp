/*
 * Keeps the HUD's level progress up to date: update first searches for the HUD elements by tag,
 * and from the frame after both markers are found it moves the flag marker and writes the text
 * from progressText.
 */
#include "objects/level_finish_flag.h"

#include <cmath>

#include "platform/scene/world.h"
#include "platform/ui/ui_rect_transform.h"
#include "platform/ui/ui_text.h"

namespace leap {

void LevelFinishFlag::describe(TypeBuilder<LevelFinishFlag>& t) {
  t.state("finalmap", &LevelFinishFlag::finalmap)
      .state("Completed", &LevelFinishFlag::Completed)
      .state("playermap", &LevelFinishFlag::playermap);
}

std::string LevelFinishFlag::progressText(float playerX, float flagX) {
  const double ratio = static_cast<double>(playerX) / flagX * 100;
  // A flag at x 0 gives no sensible share: nothing is shown rather than a wild number.
  if (!std::isfinite(ratio)) return {};
  // Rounding comes before the limit: a ratio of 100.4 still shows 100%, while 100.5 becomes 101
  // and shows nothing.
  const long p = std::lround(ratio);
  if (p > 100) return {};
  return std::to_string(p) + "%";
}

void LevelFinishFlag::update() {
  // Only the two markers decide whether to search again, so the text must exist by the time both
  // are found.
  if (!finalmap || !playermap) {
    Entity* f = world().findWithTag("finalmap");
    if (!f) return;
    finalmap = f->getComponent<RectTransform>();
    if (Entity* p = world().findWithTag("playermap")) playermap = p->getComponent<RectTransform>();
    if (Entity* c = world().findWithTag("completed")) Completed = c->getComponent<Text>();
    return;
  }
  RectTransform* flag = finalmap.get();
  const Vec3 here = entity().localPosition();
  flag->setAnchoredPosition({here.x, here.y});
  if (Text* text = Completed.get()) text->text = progressText(playermap->anchoredPosition().x, here.x);
}

LEAP_COMPONENT(LevelFinishFlag)

}  // namespace leap
