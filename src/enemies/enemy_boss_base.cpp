#include "enemies/enemy_boss_base.h"

#include "config/static_strings.h"
#include "enemies/enemy_controller_base.h"
#include "platform/audio/audio_source.h"
#include "platform/base/log.h"
#include "platform/device/prefs.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "state/game_manager.h"
#include "state/run_events.h"

namespace leap {

void EnemyBossBase::describe(TypeBuilder<EnemyBossBase>& t) {
  using B = EnemyBossBase;
  t.field("dieAnimationSpeed", &B::dieAnimationSpeed)
      .field("showFinishSceneWithDelay", &B::showFinishSceneWithDelay)
      .field("isFinalBoss", &B::isFinalBoss);
  t.state("started", &B::started).state("levelClearShowed", &B::levelClearShowed).state("TimerStop", &B::TimerStop);
  t.op("BossKilled", &B::BossKilled);
}

void EnemyBossBase::start() {
  baseScript = getComponent<EnemyControllerBase>();
  audioSource = getComponent<AudioSource>();
  if (!baseScript.get())
    world().error("EnemyBossBase on \"" + entity().name + "\": no EnemyControllerBase beside it");
}

void EnemyBossBase::update() {
  if (world().timeScale() == 0) return;
  EnemyControllerBase* base = baseScript.get();
  if (!base) return;
  if (!started && base->lifes <= 0) {
    if (AudioSource* a = audioSource.get()) a->stop();
    started = true;
    base->animationSpeed = dieAnimationSpeed;
    music("MuteMusic", true);
    music("PlayLevelClearSound");
    if (GameManager::Instance().CurrentLevel >= kInstantFinishFromLevel)
      BossKilled();
    else
      invoke("BossKilled", showFinishSceneWithDelay);
  }
  if (base->Started() && !TimerStop) {
    if (AudioSource* a = audioSource.get()) a->play();
    TimerStop = true;
    GameManager& gm = GameManager::Instance();
    if (gm.playerController.world() == &world())
      if (PlayerController* pc = gm.playerController.get()) pc->StopTimer();
    music("PlayBossMusic");
  }
}

void EnemyBossBase::BossKilled() {
  if (Log* l = world().log()) l->line("im here 4 (BossKilled)");
  if (levelClearShowed) return;
  GameManager& gm = GameManager::Instance();
  PlayerController* pc = gm.playerController.world() == &world() ? gm.playerController.get() : nullptr;
  // Bounded runs (the headless runner's --until flag) end here as at a flag.
  RunEvents::raise(world(), RunEvent::Flag);
  if (!isFinalBoss) {
    if (Prefs* prefs = world().services().prefs ? world().services().prefs : gm.prefs)
      prefs->setInt(StaticStrings::LevelKey(StaticStrings::PrefsUnlockedLevels, nextWorldFirstLevel(gm.CurrentLevel)),
                    1);
    hud("HideMainGUI");
    if (pc) pc->LevelFinished(false);
    if (Log* l = world().log()) l->line("Boss killed, show game finish");
  } else {
    if (Log* l = world().log()) l->line("Final boss killed");
    hud("HideMainGUI");
    if (pc) pc->LevelFinished(true);
  }
  levelClearShowed = true;
}

void EnemyBossBase::music(const char* op, const OpArg& arg) {
  const auto& mm = GameManager::Instance().MusicManager;
  if (mm.world() != &world()) return;
  if (Entity* e = world().get(mm.handle())) e->sendMessage(op, arg);
}

void EnemyBossBase::hud(const char* op) {
  const auto& h = GameManager::Instance().gameMenusController;
  if (h.world() != &world()) return;
  if (Entity* e = world().get(h.handle())) e->sendMessage(op);
}

LEAP_COMPONENT(EnemyBossBase)

}  // namespace leap
