// WatchRewardedVideoNow: the four weapons' watch badges. A tap on a badge that offers "+N" takes the offer (the
// badge now reads "..") and opens the watch-video dialog for that weapon; a tap on a badge already reading ".."
// only hides it.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class GameMenusController;

class WatchRewardedVideoNow final : public ComponentT<WatchRewardedVideoNow> {
 public:
  LEAP_TYPE(WatchRewardedVideoNow)

  Ref<GameMenusController> GameMenusController_CS;
  Ref<Entity> Bullet_Button, bomb_Button, Fire_Button, Leaser_Button;

  static void describe(TypeBuilder<WatchRewardedVideoNow>& t);
  void start() override;

  void WatchForBullet_Button();
  void WatchForbomb_Button();
  void WatchForFire_Button();
  void WatchForLeaser_Button();

 private:
  void watch(const char* weapon, Ref<Entity>& button);
};

}  // namespace leap
