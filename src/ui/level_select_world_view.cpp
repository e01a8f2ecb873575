/*
 * Fills one page of the level selection with buttons and slides the container that holds it. Init
 * places the page, picks its picture, copies the button template once per level and hides the
 * arrows at the two ends. An arrow tap goes through slide, which takes the shared flag
 * GameManager.canSlideWorlds and starts a tween. The tween calls ApplySlide and then
 * enableCanSlideWorlds by their operation names, so the strings in slide must match those
 * registered in describe.
 */
#include "ui/level_select_world_view.h"

#include <algorithm>

#include "config/static_strings.h"
#include "platform/scene/tween.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect_transform.h"
#include "platform/scene/world.h"
#include "state/game_manager.h"
#include "ui/hud_helpers.h"
#include "ui/level_button.h"
#include "ui/start_game.h"

namespace leap {

void LevelSelectWorldView::describe(TypeBuilder<LevelSelectWorldView>& t) {
  t.field("buttonPrefab", &LevelSelectWorldView::buttonPrefab)
      .field("backgroundSprites", &LevelSelectWorldView::backgroundSprites)
      .field("BackgroundObject", &LevelSelectWorldView::BackgroundObject)
      .field("prevButton", &LevelSelectWorldView::prevButton)
      .field("nextButton", &LevelSelectWorldView::nextButton)
      .op("Init", &LevelSelectWorldView::Init)
      .op("InitButtons", &LevelSelectWorldView::InitButtons)
      .op("NextWorld", &LevelSelectWorldView::NextWorld)
      .op("PrevWorld", &LevelSelectWorldView::PrevWorld)
      .op("ApplySlide", &LevelSelectWorldView::ApplySlide)
      .op("enableCanSlideWorlds", &LevelSelectWorldView::enableCanSlideWorlds);
}

// Rounds up, so a part-filled page counts: with 20 levels a page, 45 levels give (45 + 19) / 20 =
// 3. A count of zero or less gives 0 pages.
int LevelSelectWorldView::pageCount() {
  const int levels = std::max(0, StaticStrings::LevelsCount);
  return (levels + StartGame::kLevelsPerPage - 1) / StartGame::kLevelsPerPage;
}

void LevelSelectWorldView::Init(int index) {
  // The empty check must come first, because size() - 1 is unsigned and would wrap round to a huge
  // number. A negative index takes the first picture.
  if (!backgroundSprites.empty())
    if (Entity* bg = BackgroundObject.get())
      if (auto* img = bg->getComponent<Image>())
        img->sprite = backgroundSprites[std::min(static_cast<size_t>(std::max(index, 0)), backgroundSprites.size() - 1)];
  entity().setLocalPosition({static_cast<float>(index) * StartGame::kPageWidth, 0, entity().localPosition().z});
  InitButtons(index);
  // With a single page both conditions hold and both arrows go. Init only hides arrows and never
  // shows one again, so it relies on a fresh copy of the template.
  if (index == 0) hud::setShown(prevButton.get(), false);
  if (index == pageCount() - 1) hud::setShown(nextButton.get(), false);
}

void LevelSelectWorldView::InitButtons(int index) {
  Entity* tpl = buttonPrefab.get();
  if (!tpl) return;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      // Levels count from 1: page 1, row 2, column 3 is 20 + 10 + 3 + 1 = 34.
      const int level = StartGame::kLevelsPerPage * index + kColumns * r + c + 1;
      // Levels rise along the loops, so the first one past the end finishes the page.
      if (level > StaticStrings::LevelsCount) return;
      Entity* b = world().instantiate(*tpl, &entity());
      // The grid is centred on the page's origin: x runs from -170 to 170 over five columns, y
      // from 127.5 down to -127.5 over four rows.
      const Vec3 pos{kButtonSpacing * static_cast<float>(c) - 170.0f, 127.5f - kButtonSpacing * static_cast<float>(r),
                     0};
      if (auto* button = b->getComponent<LevelButton>()) button->InitButton(level, pos);
    }
}

void LevelSelectWorldView::NextWorld() { slide(-1); }
void LevelSelectWorldView::PrevWorld() { slide(+1); }

void LevelSelectWorldView::slide(float direction) {
  GameManager& g = GameManager::Instance();
  if (!g.canSlideWorlds) return;
  Entity* container = entity().parent();
  auto* rt = container ? container->getComponent<RectTransform>() : nullptr;
  if (!rt) return;
  // Taken only once the container is known to be there, since only the tween's end or onDestroy
  // gives it back. The flag blocks every page, while sliding_ records that this page holds it.
  g.canSlideWorlds = false;
  sliding_ = true;
  const float x = rt->offsetMin().x;
  const float s = container->localScale().x;
  TweenParams p;
  p.time = kSlideSeconds;
  p.ease = Ease::EaseInOutExpo;
  p.onUpdate = "ApplySlide";
  p.onComplete = "enableCanSlideWorlds";
  // The page width is multiplied by the container's own scale: 800 units at scale 0.5 make a move
  // of 400.
  world().tweens().valueTo(&entity(), x, x + direction * StartGame::kPageWidth * s, p);
}

void LevelSelectWorldView::ApplySlide(float position) {
  Entity* container = entity().parent();
  auto* rt = container ? container->getComponent<RectTransform>() : nullptr;
  if (!rt) return;
  const Vec2 lo = rt->offsetMin(), hi = rt->offsetMax();
  rt->setOffsetMin({position, lo.y});
  rt->setOffsetMax({position, hi.y});
}

void LevelSelectWorldView::enableCanSlideWorlds() {
  sliding_ = false;
  GameManager::Instance().canSlideWorlds = true;
}

void LevelSelectWorldView::onDestroy() {
  // A page that did not start the slide must leave the flag alone, or removing it would let a
  // second slide begin during the first.
  if (sliding_) enableCanSlideWorlds();
}

LEAP_COMPONENT(LevelSelectWorldView)

}  // namespace leap
