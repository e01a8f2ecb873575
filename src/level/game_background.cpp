/*
 * Holds the pair of images that the background tiles read. The level number picks the pair at
 * start, and a bonus area replaces it for a while. The normal pair is the memory between the two:
 * it is saved before a bonus pair is shown and copied back by resetBackground.
 */
#include "level/game_background.h"

#include "platform/scene/world.h"
#include "state/game_manager.h"

namespace leap {

void GameBackground::describe(TypeBuilder<GameBackground>& t) {
  using G = GameBackground;
  t.field("world1", &G::world1)
      .field("world2", &G::world2)
      .field("world3", &G::world3)
      .field("world4", &G::world4)
      .field("castle", &G::castle)
      .field("bonus1", &G::bonus1)
      .field("bonus2", &G::bonus2)
      .field("bonus3", &G::bonus3)
      .field("back1", &G::back1)
      .field("back2", &G::back2)
      .field("normalBack1", &G::normalBack1)
      .field("normalBack2", &G::normalBack2)
      .op("SetTheback1Andback2", &G::SetTheback1Andback2)
      .op("setBonusBackground", &G::setBonusBackground)
      .op("resetBackground", &G::resetBackground);
}

void GameBackground::start() { SetTheback1Andback2(); }

// Checks the size before touching back1 and back2, so a short list never leaves half a pair. One
// flag serves all lists: after the first report, other short lists stay silent too.
bool GameBackground::show(const std::vector<const Sprite*>& list, const char* name) {
  if (list.size() < 2) {
    if (!reported_)
      world().error("GameBackground on \"" + entity().name + "\": image list " + name + " holds " +
                    std::to_string(list.size()) + " images, needs two (near, far); the background stays");
    reported_ = true;
    return false;
  }
  back1 = list[0];
  back2 = list[1];
  return true;
}

void GameBackground::SetTheback1Andback2() {
  const int n = GameManager::Instance().CurrentLevel;
  // The castle test must come first: level 20 is a castle level although it also fits n <= 20,
  // while 21 takes world2.
  if (n % 10 == 0)
    show(castle, "castle");
  else if (n <= 20)
    show(world1, "world1");
  else if (n <= 40)
    show(world2, "world2");
  else if (n <= 60)
    show(world3, "world3");
  else if (n <= 80)
    show(world4, "world4");
  normalBack1 = back1;
  normalBack2 = back2;
}

// Saves whatever shows now, so resetBackground has to come between two calls, or a bonus pair
// would become the normal one. An unknown type keeps the images.
void GameBackground::setBonusBackground(int type) {
  normalBack1 = back1;
  normalBack2 = back2;
  switch (type) {
    case Enums::Underground: show(bonus1, "bonus1"); break;
    case Enums::Water: show(bonus3, "bonus3"); break;
    case Enums::Clouds: show(bonus2, "bonus2"); break;
    default: break;
  }
}

void GameBackground::resetBackground() {
  back1 = normalBack1;
  back2 = normalBack2;
}

// Leaves the normal pair as it is, so a later resetBackground does not return to `sprites`.
void GameBackground::SetSprites(const Pair& sprites) {
  back1 = sprites[0];
  back2 = sprites[1];
}

LEAP_COMPONENT(GameBackground)

}  // namespace leap
