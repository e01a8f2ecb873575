// The music manager on the silent device with the game's own clips: the level's music, the star tune and what
// may interrupt it, muting, one-shot effects and the operations other components call by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/game_music_manager.h"
#include "music_env.h"
#include "platform/base/json_out.h"
#include "platform/base/log.h"
#include "player/player_controller.h"

namespace leap {
namespace {

using test::MusicEnv;
using GameMusic = MusicEnv;

// Spawns the manager at several levels in turn and checks what it has set up before anything asks
// it to play. Each round destroys its manager, so the next one registers from a clean state.
TEST_F(GameMusic, RegistersAndPicksTheLevelsMusicWithoutPlayingIt) {
  struct Case {
    int level;
    const char* mainClip;
  };
  // Levels 9 and 11 surround 10 to show that the castle tune belongs to that level alone and that
  // the choice returns to the main tune after it; 80 is the highest level tried.
  for (Case c : {Case{1, "MainMusic"}, Case{9, "MainMusic"}, Case{10, "CastleMusic"}, Case{11, "MainMusic"},
                 Case{80, "CastleMusic"}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    GameMusicManager* mm = spawn(c.level, 0.6f);
    ASSERT_TRUE(mm);
    EXPECT_EQ(GameManager::Instance().MusicManager.get(), mm);
    ASSERT_TRUE(mm->mainClip);
    EXPECT_EQ(mm->mainClip->name, c.mainClip);
    EXPECT_FLOAT_EQ(mm->savedVolume, 0.6f);
    EXPECT_EQ(music(), "") << "the level intro starts the music, not the manager";
    world().destroy(&mm->entity());
    // The frame lets the destruction take effect before the registration is checked and the next
    // level's manager is spawned.
    frames(1);
    EXPECT_FALSE(GameManager::Instance().MusicManager) << "a destroyed manager is not left registered";
  }
}

TEST_F(GameMusic, TheTemplateSetsEveryClip) {
  std::string err;
  Entity* tpl = world().loadTemplate("GameMusicManager", &err);
  ASSERT_TRUE(tpl) << err;
  auto* mm = tpl->getComponent<GameMusicManager>();
  ASSERT_TRUE(mm);
  // Walks the manager's reflected fields instead of a list of names, so a clip field added later
  // is checked too. A settable field that dumps as null has no clip; "enabled" is left out because
  // it holds no clip.
  for (const FieldInfo& f : mm->type().fields) {
    if (!f.settable || f.name == "enabled") continue;
    JsonOut out;
    f.dump(*mm, out);
    EXPECT_NE(out.str(), "null") << f.name << " has no clip";
  }
  ASSERT_TRUE(mm->StarMusic);
  EXPECT_GT(mm->StarMusic->length, 1.0) << "the star tune's length decides how long the star lasts";
}

// Music requested while the star tune plays is held back and starts when that tune ends. The
// manager reports the held clip as its current one in the meantime.
TEST_F(GameMusic, MusicAskedForDuringTheStarTuneStartsWhenItEnds) {
  GameMusicManager* mm = spawn();
  ASSERT_TRUE(mm);
  mm->entity().sendMessage("PlayMainMusic");
  EXPECT_EQ(music(), "MainMusic");
  mm->PlayStarMusic();
  EXPECT_EQ(music(), "StarMusic");
  const double star = mm->StarMusic->length;
  seconds(1);
  mm->entity().sendMessage("PlayWaterMusic");  // into a water bonus area
  EXPECT_EQ(music(), "StarMusic") << "the star tune goes on";
  ASSERT_TRUE(mm->GetAudioClip());
  EXPECT_EQ(mm->GetAudioClip()->name, "WaterMusic") << "the checkpoint remembers the level's music, not the star";
  // With the second already played this reaches 0.5 s before the star tune's end, and the next
  // step goes 0.5 s past it. A 10 s tune would be checked at 9.5 s and 10.5 s.
  seconds(star - 1.5);
  EXPECT_EQ(music(), "StarMusic");
  seconds(1);
  EXPECT_EQ(music(), "WaterMusic");
  mm->PlayMainClip();  // out of the bonus area
  EXPECT_EQ(music(), "MainMusic");
}

// Boss music is the exception to the waiting rule: it replaces the star tune at once. The star's
// own timer still runs out later and must then leave the music alone.
TEST_F(GameMusic, BossMusicCutsTheStarTuneShortAndKeepsPlayingAfterIt) {
  GameMusicManager* mm = spawn(10);
  ASSERT_TRUE(mm);
  mm->PlayCastleMusic();
  mm->PlayStarMusic();
  seconds(2);
  mm->entity().sendMessage("PlayBossMusic");
  EXPECT_EQ(music(), "BossMusic") << "at once, over the star tune";
  // Cleared after the boss music has started, so any music start logged from here on would be a
  // restart. The wait of a full star length, on top of the 2 s already played, goes well past the
  // star's end.
  audio->clearLog();
  seconds(mm->StarMusic->length);
  EXPECT_EQ(music(), "BossMusic");
  EXPECT_TRUE(started(AudioCall::PlayMusic).empty()) << "the star's end does not restart the boss music";
}

// When the star tune ends, its protection is removed in both cases, but the level's music must not
// come back for a player who is dead or has finished.
TEST_F(GameMusic, TheStarsEndRestartsNoMusicForADeadOrFinishedPlayer) {
  struct Case {
    bool dead, finished;
  };
  for (Case c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.dead ? "dead" : "level finished");
    // The player's own start-up is not part of this: an inactive player is enough to ask.
    Entity* hero = world().create("Hero");
    hero->setActive(false);
    auto* pc = hero->addComponent<PlayerController>();
    pc->isDead = c.dead;
    pc->levelFinished = c.finished;
    // Set by hand because no star is picked up here; the check after the tune needs protection
    // that was on to begin with.
    pc->isProtectedByStar = pc->isProtected = true;
    GameManager::Instance().playerController = pc;
    GameMusicManager* mm = spawn();
    ASSERT_TRUE(mm);
    mm->PlayMainMusic();
    mm->PlayStarMusic();
    mm->MuteMusic(true);
    // Drops the starts of the main and star tunes made above, so the log can hold only what the
    // star's end causes.
    audio->clearLog();
    seconds(mm->StarMusic->length + 0.1);
    EXPECT_TRUE(started(AudioCall::PlayMusic).empty()) << "no music is restarted";
    EXPECT_FALSE(pc->isProtectedByStar) << "the star protection ends with the tune";
    // Both go before the next case, so its player and manager do not meet those of this one.
    world().destroy(hero);
    world().destroy(&mm->entity());
    frames(1);
  }
}

// The first mute stores the current volume and the second must not store again, or it would save 0
// and unmuting would leave silence. Here 0.8 at spawn becomes 0.7 before the mute, and 0.7 is what
// returns.
TEST_F(GameMusic, MutingTwiceThenUnmutingOnceRestoresTheFirstVolume) {
  GameMusicManager* mm = spawn(1, 0.8f);
  ASSERT_TRUE(mm);
  mm->PlayMainMusic();
  auto* src = mm->entity().getComponent<AudioSource>();
  src->setVolume(0.7f);  // the volume may change after start; the one at the first mute counts
  mm->entity().sendMessage("MuteMusic", true);
  EXPECT_FLOAT_EQ(audio->musicVolume(), 0.0f);
  mm->MuteMusic(true);
  EXPECT_FLOAT_EQ(mm->savedVolume, 0.7f);
  mm->entity().sendMessage("MuteMusic", false);
  EXPECT_FLOAT_EQ(src->volume(), 0.7f);
  EXPECT_FLOAT_EQ(audio->musicVolume(), 0.7f);
  EXPECT_EQ(music(), "MainMusic") << "muting only silences the music";
}

TEST_F(GameMusic, EffectsOfOneFrameAllSoundOverTheMusic) {
  GameMusicManager* mm = spawn();
  ASSERT_TRUE(mm);
  mm->PlayMainMusic();
  audio->clearLog();
  mm->entity().sendMessage("PlayCoinSound");
  mm->entity().sendMessage("PlayCoinSound");
  mm->PlayJumpNormalSound();
  // The same effect asked for twice in a frame gives two starts, in the order of the calls;
  // duplicates are not merged.
  EXPECT_EQ(started(AudioCall::PlaySound), (std::vector<std::string>{"coinClip", "coinClip", "jumpNormalClip"}));
  EXPECT_EQ(audio->voicesPlaying(), 3) << "no effect cuts another off";
  frames(1);
  EXPECT_EQ(audio->voicesPlaying(), 3);
  // Every effect gets a temporary entity of its own, found here by its shared name, which is why
  // three sounds can overlap without touching the music source.
  EXPECT_EQ(std::count_if(world().entities().begin(), world().entities().end(),
                          [](Entity* e) { return e->name == GameMusicManager::kTemporarySourceName; }),
            3);
  EXPECT_EQ(music(), "MainMusic");
  EXPECT_TRUE(started(AudioCall::StopMusic).empty());
  // Each player goes once its clip has ended.
  seconds(mm->coinClip->length + 0.3);
  EXPECT_EQ(audio->voicesPlaying(), 0);
  EXPECT_EQ(world().find(GameMusicManager::kTemporarySourceName), nullptr);
}

// The operations are looked up by their text, so renaming a method or its registration breaks
// callers without a compile error. This table catches that, and also an operation wired to the
// wrong clip.
TEST_F(GameMusic, EveryNamedEffectPlaysItsClip) {
  GameMusicManager* mm = spawn();
  ASSERT_TRUE(mm);
  const std::pair<const char*, const char*> table[] = {
      {"PlayCoinSound", "coinClip"},
      {"WatchVideoDialogShowSound", "coinClip"},
      {"PlayEnemyStompSound", "enemyStompClip"},
      {"PlayJumpNormalSound", "jumpNormalClip"},
      {"PlayJumpWaterSound", "jumpWaterClip"},
      {"PlayHitBlockSound", "hitBlockClip"},
      {"PlayBlockDestroySound", "destroyBlockClip"},
      {"PlayMushroomAppearSound", "mushroomAppearClip"},
      {"PlayPlayerGrowupSound", "playerGrowupClip"},
      {"PlayPlayerDecreaseSound", "playerDecreaseLifeClip"},
      {"PlayShotSound", "shotClip"},
      {"PlayWeaponseRewardedSound", "WeaponseRewardedSound"},
      {"PlayWeaponseEmptySound", "WeaponseEmptySound"},
      {"PlayEnemyDeadSound", "enemyDeadClip"},
      {"PlayEnterPipeSound", "enterPipeClip"},
      {"PlayIceBlockSound", "iceBlockClip"},
      {"PlayRunningTimeSound", "runningTimeClip"},
      {"PlayTrampoline1Sound", "trampoline1Clip"},
      {"PlayTrampoline2Sound", "trampoline2Clip"},
      {"PlaySlidingEnemyBounceSound", "slidingEnemyBounceClip"},
      {"PlayBaloonSound", "baloonClip"},
      {"PlayEnemyStoneSound", "enemyStoneClip"},
      {"PlayExplosionSound", "explosionClip"},
      {"PlayFallingBlockSound", "fallingBlockClip"},
      {"PlayFlyingFishSound", "flyingFishClip"},
      {"PlayGhostSound", "ghostClip"},
      {"Play__firespellSound", "__firespell"},
      {"PlayGameOverSound", "gameOverClip"},
      {"PlayFlagDownSound", "flagDownClip"},
      {"PlayLevelClearSound", "levelClearClip"},
      {"PlayHighscoreSound", "highscoreClip"},
      {"MakeCageDownSound", "MakeCageDown"},
  };
  for (auto [op, clip] : table) {
    // Cleared for each row, so the exact comparison below also fails if an operation starts a
    // second sound.
    audio->clearLog();
    ASSERT_TRUE(mm->entity().sendMessage(op)) << op;
    EXPECT_EQ(started(AudioCall::PlaySound), std::vector<std::string>{clip}) << op;
  }
}

TEST_F(GameMusic, ClipsAskedForByName) {
  GameMusicManager* mm = spawn();
  ASSERT_TRUE(mm);
  audio->clearLog();
  // PlayClip plays the named clip as an effect, while PlayAudioClip below makes it the level's
  // music and so also changes what GetAudioClip returns.
  mm->entity().sendMessage("PlayClip", std::string("DiamondClip"));
  EXPECT_EQ(started(AudioCall::PlaySound), std::vector<std::string>{"DiamondClip"});
  mm->entity().sendMessage("PlayAudioClip", std::string("UndergroundMusic"));  // a checkpoint's music
  EXPECT_EQ(music(), "UndergroundMusic");
  EXPECT_EQ(mm->GetAudioClip()->name, "UndergroundMusic");

  audio->clearLog();
  // Emptied first, so a line naming the clip can come only from the request that follows.
  engine->log().clear();
  mm->entity().sendMessage("PlayClip", std::string("noSuchClip"));
  EXPECT_TRUE(started(AudioCall::PlaySound).empty());
  bool named = false;
  for (auto& l : engine->log().lines()) named = named || l.find("noSuchClip") != std::string::npos;
  EXPECT_TRUE(named) << "an unknown clip is an error that names it";
  // A failed request leaves the current music playing.
  EXPECT_EQ(music(), "UndergroundMusic");
}

}  // namespace
}  // namespace leap
