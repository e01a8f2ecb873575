/*
 * Plays sound along two separate paths. Music goes through playMusic to the single AudioSource of
 * this entity, while effects go through PlayClip, which makes a new entity with its own source for
 * each sound. The paths meet nowhere, so muting or changing the music leaves effects alone. The
 * music path turns on savedClip, which is recorded before anything is played; the star tune
 * bypasses it, and a timed PlaySavedClip later reads it to bring the music back. Music needs
 * start() to have run, since the source and the level's own clip are found there.
 */
#include "audio/game_music_manager.h"

#include "audio/sound_switch.h"
#include "platform/assets/asset_library.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "state/game_manager.h"

namespace leap {

LEAP_COMPONENT(GameMusicManager)

namespace {

// A one-shot player outlives its clip a little: destroying it stops the voice, and the device may still be
// playing the clip's last buffer when its length has passed.
constexpr float kOneShotTail = 0.1f;
// A clip whose length the device could not tell keeps its player this long.
constexpr float kUnknownLengthSeconds = 10;

// The player of this world, if GameManager knows one (a reference left from another world is not followed).
PlayerController* livePlayer(World& w) {
  // The world is compared before the reference is followed. The result can still be null when the
  // player is gone, so callers test it.
  const auto& r = GameManager::Instance().playerController;
  if (r.world() != &w) return nullptr;
  return r.get();
}

}  // namespace

// The strings are the names by which data reaches these members, so renaming one breaks the scenes
// and templates that use it. Clips are declared as fields, and the four values that change during
// play as state.
void GameMusicManager::describe(TypeBuilder<GameMusicManager>& t) {
  using M = GameMusicManager;
  t.field("MainMusic", &M::MainMusic)
      .field("CloudsMusic", &M::CloudsMusic)
      .field("UndergroundMusic", &M::UndergroundMusic)
      .field("WaterMusic", &M::WaterMusic)
      .field("CastleMusic", &M::CastleMusic)
      .field("BossMusic", &M::BossMusic)
      .field("StarMusic", &M::StarMusic)
      .field("coinClip", &M::coinClip)
      .field("enemyStompClip", &M::enemyStompClip)
      .field("jumpNormalClip", &M::jumpNormalClip)
      .field("jumpWaterClip", &M::jumpWaterClip)
      .field("hitBlockClip", &M::hitBlockClip)
      .field("destroyBlockClip", &M::destroyBlockClip)
      .field("mushroomAppearClip", &M::mushroomAppearClip)
      .field("playerGrowupClip", &M::playerGrowupClip)
      .field("playerDecreaseLifeClip", &M::playerDecreaseLifeClip)
      .field("shotClip", &M::shotClip)
      .field("WeaponseRewardedSound", &M::WeaponseRewardedSound)
      .field("WeaponseEmptySound", &M::WeaponseEmptySound)
      .field("enemyDeadClip", &M::enemyDeadClip)
      .field("enterPipeClip", &M::enterPipeClip)
      .field("iceBlockClip", &M::iceBlockClip)
      .field("runningTimeClip", &M::runningTimeClip)
      .field("trampoline1Clip", &M::trampoline1Clip)
      .field("trampoline2Clip", &M::trampoline2Clip)
      .field("slidingEnemyBounceClip", &M::slidingEnemyBounceClip)
      .field("baloonClip", &M::baloonClip)
      .field("enemyStoneClip", &M::enemyStoneClip)
      .field("explosionClip", &M::explosionClip)
      .field("fallingBlockClip", &M::fallingBlockClip)
      .field("flyingFishClip", &M::flyingFishClip)
      .field("ghostClip", &M::ghostClip)
      .field("gameOverClip", &M::gameOverClip)
      .field("flagDownClip", &M::flagDownClip)
      .field("levelClearClip", &M::levelClearClip)
      .field("highscoreClip", &M::highscoreClip)
      .field("__firespell", &M::__firespell)
      .state("audioSource", &M::audioSource)
      .state("savedClip", &M::savedClip)
      .state("savedVolume", &M::savedVolume)
      .state("mainClip", &M::mainClip)
      .field("MakeCageDown", &M::MakeCageDown);
  // PlayStarMusic schedules "PlaySavedClip" and "DisablePlayerProtected" by these strings, so an
  // entry and its timed call must be renamed together. "PlayAudioClip" and "PlayClip" are bound to
  // the variants that take a name, because data cannot hand over a clip pointer.
  t.op("PlayMainMusic", &M::PlayMainMusic)
      .op("PlayCastleMusic", &M::PlayCastleMusic)
      .op("PlayUndergroundMusic", &M::PlayUndergroundMusic)
      .op("PlayWaterMusic", &M::PlayWaterMusic)
      .op("PlayCloudsMusic", &M::PlayCloudsMusic)
      .op("PlayMainClip", &M::PlayMainClip)
      .op("PlayBossMusic", &M::PlayBossMusic)
      .op("PlayAudioClip", &M::PlayAudioClipNamed)
      .op("PlayStarMusic", &M::PlayStarMusic)
      .op("PlaySavedClip", &M::PlaySavedClip)
      .op("DisablePlayerProtected", &M::DisablePlayerProtected)
      .op("MuteMusic", &M::MuteMusic)
      .op("PlayClip", &M::PlayClipNamed)
      .op("PlayCoinSound", &M::PlayCoinSound)
      .op("WatchVideoDialogShowSound", &M::WatchVideoDialogShowSound)
      .op("PlayEnemyStompSound", &M::PlayEnemyStompSound)
      .op("PlayJumpNormalSound", &M::PlayJumpNormalSound)
      .op("PlayJumpWaterSound", &M::PlayJumpWaterSound)
      .op("PlayHitBlockSound", &M::PlayHitBlockSound)
      .op("PlayBlockDestroySound", &M::PlayBlockDestroySound)
      .op("PlayMushroomAppearSound", &M::PlayMushroomAppearSound)
      .op("PlayPlayerGrowupSound", &M::PlayPlayerGrowupSound)
      .op("PlayPlayerDecreaseSound", &M::PlayPlayerDecreaseSound)
      .op("PlayShotSound", &M::PlayShotSound)
      .op("PlayWeaponseRewardedSound", &M::PlayWeaponseRewardedSound)
      .op("PlayWeaponseEmptySound", &M::PlayWeaponseEmptySound)
      .op("PlayEnemyDeadSound", &M::PlayEnemyDeadSound)
      .op("PlayEnterPipeSound", &M::PlayEnterPipeSound)
      .op("PlayIceBlockSound", &M::PlayIceBlockSound)
      .op("PlayRunningTimeSound", &M::PlayRunningTimeSound)
      .op("PlayTrampoline1Sound", &M::PlayTrampoline1Sound)
      .op("PlayTrampoline2Sound", &M::PlayTrampoline2Sound)
      .op("PlaySlidingEnemyBounceSound", &M::PlaySlidingEnemyBounceSound)
      .op("PlayBaloonSound", &M::PlayBaloonSound)
      .op("PlayEnemyStoneSound", &M::PlayEnemyStoneSound)
      .op("PlayExplosionSound", &M::PlayExplosionSound)
      .op("PlayFallingBlockSound", &M::PlayFallingBlockSound)
      .op("PlayFlyingFishSound", &M::PlayFlyingFishSound)
      .op("PlayGhostSound", &M::PlayGhostSound)
      .op("Play__firespellSound", &M::Play__firespellSound)
      .op("PlayGameOverSound", &M::PlayGameOverSound)
      .op("PlayFlagDownSound", &M::PlayFlagDownSound)
      .op("PlayLevelClearSound", &M::PlayLevelClearSound)
      .op("PlayHighscoreSound", &M::PlayHighscoreSound)
      .op("MakeCageDownSound", &M::MakeCageDownSound);
}

// A missing source is reported once here and start goes on. The music methods then find no source
// and do nothing, while effects still work because they bring their own.
void GameMusicManager::start() {
  audioSource = getComponent<AudioSource>();
  if (!audioSource) world().error(entity().name + ": GameMusicManager needs an AudioSource on its entity for the "
                                  "music; the level stays without music");
  GameManager& gm = GameManager::Instance();
  gm.MusicManager = Ref<GameSounds>::on(entity());
  // Read before any muting, so that MuteMusic(false) without an earlier mute sets the volume the
  // source already had.
  if (AudioSource* src = audioSource.get()) savedVolume = src->volume();
  // Levels 10, 20 and so on up to 80 leave no remainder and get the castle music; level 27 leaves
  // 7 and gets the main music. The clip is only remembered here, for PlayMainClip.
  mainClip = gm.CurrentLevel % 10 == 0 ? CastleMusic : MainMusic;
  // The menu normally applied the player's sound switch already; a level opened directly must honour it too.
  SoundSwitch::ApplyStored(world());
}

// Both the world and the handle must match. If another manager has registered in the meantime, its
// entry is left in place.
void GameMusicManager::onDestroy() {
  GameManager& gm = GameManager::Instance();
  if (gm.MusicManager.world() == &world() && gm.MusicManager.handle() == entity().handle()) gm.MusicManager.reset();
}

// ---------------------------------------------------------------- music

bool GameMusicManager::starTunePlaying() const {
  // Looks at the clip the source holds, not at whether it is sounding, so the answer stays true
  // after the tune has run out until another clip is put in. The test of StarMusic itself matters:
  // without it, an unset star clip would equal a source with no clip, and the music would never
  // start.
  AudioSource* src = audioSource.get();
  return StarMusic && src && src->clip == StarMusic;
}

// A null clip returns before the source is touched, so whatever is playing goes on.
void GameMusicManager::playOnMusicPlayer(const AudioClip* clip) {
  AudioSource* src = audioSource.get();
  if (!src || !clip) return;
  src->clip = clip;
  src->play();
}

// The record comes first so that it also happens when the star tune wins. If PlayWaterMusic is
// called during the star tune, savedClip becomes WaterMusic, the tune plays on, and the timed
// PlaySavedClip starts the water music afterwards.
void GameMusicManager::playMusic(const AudioClip* clip, bool yieldToStar) {
  savedClip = clip;
  if (yieldToStar && starTunePlaying()) return;
  playOnMusicPlayer(clip);
}

void GameMusicManager::PlayMainMusic() { playMusic(MainMusic, true); }
void GameMusicManager::PlayCastleMusic() { playMusic(CastleMusic, true); }
void GameMusicManager::PlayUndergroundMusic() { playMusic(UndergroundMusic, true); }
void GameMusicManager::PlayWaterMusic() { playMusic(WaterMusic, true); }
void GameMusicManager::PlayCloudsMusic() { playMusic(CloudsMusic, true); }
// mainClip is null until start() has chosen it.
void GameMusicManager::PlayMainClip() { playMusic(mainClip, true); }
// The boss music cuts the star tune off but does not cancel its timed calls. PlaySavedClip still
// fires later and finds the boss clip already recorded and playing, so it does not restart it.
void GameMusicManager::PlayBossMusic() { playMusic(BossMusic, false); }
void GameMusicManager::PlayAudioClip(const AudioClip* clip) { playMusic(clip, false); }

// Leaves savedClip alone, which is what makes the return to the level's music possible. With no
// star clip set, nothing is played or scheduled.
void GameMusicManager::PlayStarMusic() {
  if (!StarMusic) return;
  playOnMusicPlayer(StarMusic);
  // A second star restarts the tune, so its end moves too.
  cancelInvoke("PlaySavedClip");
  // Take a tune of 10 seconds restarted after 6: the old calls were due at second 10, the new ones
  // at 16. Left in place, the old ones would end the tune and the protection 6 seconds early.
  cancelInvoke("DisablePlayerProtected");
  float length = static_cast<float>(StarMusic->length);
  invoke("PlaySavedClip", length);
  // A call of its own, because PlaySavedClip can return early and the protection has to end
  // regardless.
  invoke("DisablePlayerProtected", length);
}

void GameMusicManager::PlaySavedClip() {
  // With no player known in this world the test is skipped and the music comes back.
  if (PlayerController* p = livePlayer(world()); p && (p->GetDead() || p->isLevelFinished())) return;
  AudioSource* src = audioSource.get();
  // Comparing the clip is not enough: a source that holds the right clip but has stopped must be
  // started again.
  if (src && savedClip && src->clip == savedClip && src->isPlaying()) return;
  playOnMusicPlayer(savedClip);
}

void GameMusicManager::DisablePlayerProtected() {
  if (PlayerController* p = livePlayer(world())) p->DisableProtectedByStar();
}

void GameMusicManager::MuteMusic(bool mute) {
  AudioSource* src = audioSource.get();
  if (!src) return;
  if (mute) {
    // A second mute finds the volume at 0 and keeps the first remembered volume.
    if (src->volume() > 0) savedVolume = src->volume();
    src->setVolume(0);
  } else {
    src->setVolume(savedVolume);
  }
}

// Gives null after reporting the reason, either no asset library or the library's own error text,
// so callers need no message of their own.
const AudioClip* GameMusicManager::clipNamed(const std::string& name) const {
  AssetLibrary* assets = world().services().assets;
  if (!assets) {
    world().error("GameMusicManager: no asset library to find the clip \"" + name + "\"");
    return nullptr;
  }
  std::string err;
  const AudioClip* c = assets->clip(name, err);
  if (!c) world().error("GameMusicManager: " + err);
  return c;
}

// The null test belongs here because PlayAudioClip would record the null in savedClip and lose the
// level's music.
void GameMusicManager::PlayAudioClipNamed(std::string name) {
  if (const AudioClip* c = clipNamed(name)) PlayAudioClip(c);
}

// Needs no test, since PlayClip ignores a null clip.
void GameMusicManager::PlayClipNamed(std::string name) { PlayClip(clipNamed(name)); }

// ---------------------------------------------------------------- effects

void GameMusicManager::PlayClip(const AudioClip* clip) {
  if (!clip) return;
  World& w = world();
  Entity* e = w.create(kTemporarySourceName);
  // Set up before it is enabled, so it does not start on its own. Voices are not positional: an effect is
  // equally loud wherever the camera is.
  e->setActive(false);
  // The source is added while the entity is inactive and play() is called once it is active again,
  // so this order must be kept.
  auto* src = e->addComponent<AudioSource>();
  src->playOnAwake = false;
  src->clip = clip;
  e->setActive(true);
  src->play();
  // A clip of 1.5 seconds keeps its entity for 1.6 seconds with the tail added; one with length 0
  // keeps it for 10.1.
  float life = clip->length > 0 ? static_cast<float>(clip->length) : kUnknownLengthSeconds;
  w.destroy(e, life + kOneShotTail);
}

// The effect methods below differ only in the clip they pass. An unset clip is null and makes no
// entity.
void GameMusicManager::PlayCoinSound() { PlayClip(coinClip); }
// Shares the coin clip, so changing that clip changes this sound too.
void GameMusicManager::WatchVideoDialogShowSound() { PlayClip(coinClip); }
void GameMusicManager::PlayEnemyStompSound() { PlayClip(enemyStompClip); }
void GameMusicManager::PlayJumpNormalSound() { PlayClip(jumpNormalClip); }
void GameMusicManager::PlayJumpWaterSound() { PlayClip(jumpWaterClip); }
void GameMusicManager::PlayHitBlockSound() { PlayClip(hitBlockClip); }
void GameMusicManager::PlayBlockDestroySound() { PlayClip(destroyBlockClip); }
void GameMusicManager::PlayMushroomAppearSound() { PlayClip(mushroomAppearClip); }
void GameMusicManager::PlayPlayerGrowupSound() { PlayClip(playerGrowupClip); }
void GameMusicManager::PlayPlayerDecreaseSound() { PlayClip(playerDecreaseLifeClip); }
void GameMusicManager::PlayShotSound() { PlayClip(shotClip); }
// The argument is the clip field of this name; the method has the Play prefix.
void GameMusicManager::PlayWeaponseRewardedSound() { PlayClip(WeaponseRewardedSound); }
void GameMusicManager::PlayWeaponseEmptySound() { PlayClip(WeaponseEmptySound); }
void GameMusicManager::PlayEnemyDeadSound() { PlayClip(enemyDeadClip); }
void GameMusicManager::PlayEnterPipeSound() { PlayClip(enterPipeClip); }
void GameMusicManager::PlayIceBlockSound() { PlayClip(iceBlockClip); }
void GameMusicManager::PlayRunningTimeSound() { PlayClip(runningTimeClip); }
void GameMusicManager::PlayTrampoline1Sound() { PlayClip(trampoline1Clip); }
void GameMusicManager::PlayTrampoline2Sound() { PlayClip(trampoline2Clip); }
void GameMusicManager::PlaySlidingEnemyBounceSound() { PlayClip(slidingEnemyBounceClip); }
void GameMusicManager::PlayBaloonSound() { PlayClip(baloonClip); }
void GameMusicManager::PlayEnemyStoneSound() { PlayClip(enemyStoneClip); }
void GameMusicManager::PlayExplosionSound() { PlayClip(explosionClip); }
void GameMusicManager::PlayFallingBlockSound() { PlayClip(fallingBlockClip); }
void GameMusicManager::PlayFlyingFishSound() { PlayClip(flyingFishClip); }
void GameMusicManager::PlayGhostSound() { PlayClip(ghostClip); }
void GameMusicManager::Play__firespellSound() { PlayClip(__firespell); }
void GameMusicManager::PlayGameOverSound() { PlayClip(gameOverClip); }
void GameMusicManager::PlayFlagDownSound() { PlayClip(flagDownClip); }
void GameMusicManager::PlayLevelClearSound() { PlayClip(levelClearClip); }
void GameMusicManager::PlayHighscoreSound() { PlayClip(highscoreClip); }
// MakeCageDown is the clip and MakeCageDownSound the operation that plays it, and data knows both
// by these names.
void GameMusicManager::MakeCageDownSound() { PlayClip(MakeCageDown); }

}  // namespace leap
