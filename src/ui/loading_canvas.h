// LoadingCanvas: the loading picture of the current level's world, one picture per world of 20 levels, with the
// loading line. At its first frame it gives `background` the picture of world (CurrentLevel - 1) / 20, writes
// "Loading..." into `text` and leaves the picture in GameManager.menusBackSprite, where the store finds it for
// its backdrop. It does nothing without a background.
#pragma once

#include <vector>

#include "platform/assets/asset_types.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class LoadingCanvas final : public ComponentT<LoadingCanvas> {
 public:
  LEAP_TYPE(LoadingCanvas)

  static constexpr int kLevelsPerWorld = 20;

  Ref<Entity> background;                   // carries an Image
  Ref<Entity> text;                         // carries a Text
  std::vector<const Sprite*> backgrounds;  // one per world of 20 levels

  static void describe(TypeBuilder<LoadingCanvas>& t);

  void start() override;

  // The picture index for a level: 0 for levels 1 to 20, 1 for 21 to 40 ... kept within the pictures there are
  // (a level beyond the last world keeps the last picture, a level below 1 the first).
  static int pictureFor(int level, int pictures);
};

}  // namespace leap
