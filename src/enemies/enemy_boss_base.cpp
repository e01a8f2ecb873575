/*
 * Watches the common enemy component for two moments, the boss waking and its lives running out,
 * and acts once on each. update() polls for both and latches them in separate flags, TimerStop for
 * the fight and started for the death. The death leads to BossKilled(), directly or as a timed
 * call, which has its own latch and passes the result to the player controller.
 */
#include "enemies/enemy_boss_base.h"

#include "config/static_strings.h"
#include "enemies/enemy_controller_base.h"
#include "platform/audio/audio_source.h"
#include "platform/base/log.h"
#include "platform/device/prefs.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "audio/game_sounds.h"
#include "state/game_manager.h"
#include "ui/hud_view.h"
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
    // The lives stay at 0 on later frames, so without this latch each update would replay the
    // jingle and queue another BossKilled().
    started = true;
    base->animationSpeed = dieAnimationSpeed;
    if (GameSounds* s = GameManager::Instance().sounds(world())) {
      s->MuteMusic(true);
      s->PlayLevelClearSound();
    }
    if (GameManager::Instance().CurrentLevel >= kInstantFinishFromLevel)
      BossKilled();
    else
      invoke("BossKilled", showFinishSceneWithDelay);
  }
  if (base->Started() && !TimerStop) {
    if (AudioSource* a = audioSource.get()) a->play();
    TimerStop = true;
    GameManager& gm = GameManager::Instance();
    // The manager's player may belong to another world; its timer must not be stopped from here.
    if (gm.playerController.world() == &world())
      if (PlayerController* pc = gm.playerController.get()) pc->StopTimer();
    if (GameSounds* s = gm.sounds(world())) s->PlayBossMusic();
  }
}

void EnemyBossBase::BossKilled() {
  if (Log* l = world().log()) l->line("im here 4 (BossKilled)");
  // The level end runs once: the flag set at the bottom turns every later call away.
  if (levelClearShowed) return;
  GameManager& gm = GameManager::Instance();
  PlayerController* pc = gm.playerController.world() == &world() ? gm.playerController.get() : nullptr;
  // Bounded runs (the headless runner's --until flag) end here as at a flag.
  RunEvents::raise(world(), RunEvent::Flag);
  if (!isFinalBoss) {
    // The world's own prefs come before the manager's. With neither, the unlock is skipped but the
    // level still ends. From level 57 the key is for level 61: 77 less 56 % 20, which is 16.
    if (Prefs* prefs = world().services().prefs ? world().services().prefs : gm.prefs)
      prefs->setInt(StaticStrings::LevelKey(StaticStrings::PrefsUnlockedLevels, nextWorldFirstLevel(gm.CurrentLevel)),
                    1);
    if (HudView* h = gm.hud(world())) h->HideMainGUI();
    if (pc) pc->LevelFinished(false);
    if (Log* l = world().log()) l->line("Boss killed, show game finish");
  } else {
    if (Log* l = world().log()) l->line("Final boss killed");
    if (HudView* h = gm.hud(world())) h->HideMainGUI();
    if (pc) pc->LevelFinished(true);
  }
  // Set even when no player was found, so the end is not tried again.
  levelClearShowed = true;
}

LEAP_COMPONENT(EnemyBossBase)

}  // namespace leap
