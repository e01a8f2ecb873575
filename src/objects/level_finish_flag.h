// LevelFinishFlag: the level-end flag's progress read-out on the HUD. Every frame it puts the mini-map's flag
// marker ("finalmap") at the flag's own position and writes how far the player's marker ("playermap") has come
// towards it, as a whole percentage, into the text tagged "completed"; past the flag (over 100) the text is
// empty. The HUD elements are looked up by tag until they exist.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace leap {

class RectTransform;
class Text;

class LevelFinishFlag final : public ComponentT<LevelFinishFlag> {
 public:
  LEAP_TYPE(LevelFinishFlag)

  static void describe(TypeBuilder<LevelFinishFlag>& t);

  void update() override;

  // The read-out for a player marker at `playerX` and the flag's at `flagX`: "p%" for p <= 100, else empty.
  static std::string progressText(float playerX, float flagX);

 private:
  Ref<RectTransform> finalmap;
  Ref<Text> Completed;
  Ref<RectTransform> playermap;
};

}  // namespace leap
