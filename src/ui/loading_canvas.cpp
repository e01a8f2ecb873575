/*
 * Chooses a picture from the current level and hands the same sprite to the background Image and
 * to the shared GameManager.
 */
#include "ui/loading_canvas.h"

#include "config/static_strings.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "state/game_manager.h"

namespace leap {

void LoadingCanvas::describe(TypeBuilder<LoadingCanvas>& t) {
  t.field("background", &LoadingCanvas::background)
      .field("text", &LoadingCanvas::text)
      .field("backgrounds", &LoadingCanvas::backgrounds);
}

int LoadingCanvas::pictureFor(int level, int pictures) {
  if (pictures <= 0) return -1;
  // Level 20 gives 19 / 20 = 0 and level 21 gives 20 / 20 = 1. Without the test for levels below
  // 1, level -20 would give index -1.
  int i = level >= 1 ? (level - 1) / kLevelsPerWorld : 0;
  return i < pictures ? i : pictures - 1;
}

void LoadingCanvas::start() {
  Entity* bg = background.get();
  if (!bg) return;
  GameManager& g = GameManager::Instance();
  const int i = pictureFor(g.CurrentLevel, static_cast<int>(backgrounds.size()));
  // Leaving here also skips the loading text, and menusBackSprite keeps whatever it held before.
  if (i < 0) {
    world().error("LoadingCanvas on \"" + entity().name + "\": no loading pictures");
    return;
  }
  const Sprite* picture = backgrounds[static_cast<size_t>(i)];
  if (auto* img = bg->getComponent<Image>()) img->sprite = picture;
  if (Entity* t = text.get())
    if (auto* label = t->getComponent<Text>()) label->text = StaticStrings::loadingText;
  g.menusBackSprite = picture;
}

LEAP_COMPONENT(LoadingCanvas)

}  // namespace leap
