// LevelSelectWorldView: one world page of the level selection, 20 levels in a 5 x 4 grid of LevelButtons over
// the world's picture, with arrows that slide the pages' container sideways. StartGame copies the page
// template once per 20 levels into the pages' container and calls Init with the page's index.
//
// A slide runs a 0.4 s value tween on the page that moves the container's left and right offsets together; while
// it runs GameManager.canSlideWorlds is false and further arrow taps are ignored.
#pragma once

#include <vector>

#include "platform/assets/asset_types.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/base/math.h"
#include "platform/scene/ref.h"

namespace leap {

class LevelSelectWorldView final : public ComponentT<LevelSelectWorldView> {
 public:
  LEAP_TYPE(LevelSelectWorldView)

  static constexpr float kSlideSeconds = 0.4f;
  static constexpr int kColumns = 5;
  static constexpr int kRows = 4;
  static constexpr float kButtonSpacing = 85;

  Ref<Entity> buttonPrefab;                    // the page button template (a LevelButton)
  std::vector<const Sprite*> backgroundSprites;  // one picture per page; the last serves any page beyond
  Ref<Entity> BackgroundObject;                // carries the page's Image
  Ref<Entity> prevButton, nextButton;          // the page's arrows

  static void describe(TypeBuilder<LevelSelectWorldView>& t);

  // The number of pages: one per 20 levels, the last one possibly part-filled.
  static int pageCount();

  // Picture, place (index x 800 across the container), buttons, and the arrows that lead nowhere hidden.
  void Init(int index);
  // The page's buttons, row by row, up to the last level.
  void InitButtons(int index);
  // Arrow taps: slide the container one page on (content moves left) or back.
  void NextWorld();
  void PrevWorld();
  // A tween step: the container's left and right offsets both take this horizontal value.
  void ApplySlide(float position);
  // The end of a slide.
  void enableCanSlideWorlds();

  // A page removed mid-slide (a level chosen, the scene left) never sees its tween end: it releases the
  // pager itself, or the arrows would stay dead on every later visit (the flag outlives the scene).
  void onDestroy() override;

 private:
  void slide(float direction);
  bool sliding_ = false;
};

}  // namespace leap
