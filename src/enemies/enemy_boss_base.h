// EnemyBossBase: what every boss adds to its common enemy component. When the boss wakes (the common
// component has started, the camera came near) the fight begins: the boss's own sound player (optional) plays,
// the level timer stops and the boss music starts. When its lives run out the death is handled once: the music
// goes quiet, the level-clear jingle plays, the death frames slow to dieAnimationSpeed, and BossKilled ends the
// level, at once from level 50 on and after showFinishSceneWithDelay seconds below it.
//
// BossKilled unlocks the first level of the next world of 20 (besides what the level end itself unlocks) and
// finishes the level; a final boss (isFinalBoss, set in the template) unlocks nothing itself and finishes the
// whole game. A boss template keeps its dead body in place (several death frames and dontDestroyWhenDie):
// destroying the boss would take the pending BossKilled call with it.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace leap {

class AudioSource;
class EnemyControllerBase;

class EnemyBossBase final : public ComponentT<EnemyBossBase> {
 public:
  LEAP_TYPE(EnemyBossBase)

  float dieAnimationSpeed = 0.15f;         // seconds per death frame
  float showFinishSceneWithDelay = 3.0f;   // below level 50: from the death to the level end
  bool isFinalBoss = false;                // beating it completes the game

  // The first level of the world after `level` (worlds of 20): 21 for 1 ... 20, 41 for 21 ... 40.
  static int nextWorldFirstLevel(int level) { return (level + 20) - ((level - 1) % 20); }
  // From this level on the level end follows the death in the same frame.
  static constexpr int kInstantFinishFromLevel = 50;

  static void describe(TypeBuilder<EnemyBossBase>& t);

  void start() override;
  // The death, then the start of the fight; nothing while the time scale is 0.
  void update() override;

  void BossKilled();

  bool fightStarted() const { return TimerStop; }
  bool deathHandled() const { return started; }
  bool levelEndShown() const { return levelClearShowed; }

 private:
  Ref<EnemyControllerBase> baseScript;
  bool started = false;           // the death has been handled
  bool levelClearShowed = false;  // BossKilled has acted
  bool TimerStop = false;         // the fight has begun
  Ref<AudioSource> audioSource;   // the boss's own sound player, when its template has one
};

}  // namespace leap
