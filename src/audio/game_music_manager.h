// GameMusicManager: the game scene's one audio component. It plays the level's music on the music player of
// its own entity, remembers which music belongs to the level so it can come back to it after the star tune,
// mutes and restores the music around panels and pauses, and plays every one-shot sound effect on a
// short-lived player of its own, so effects never cut each other or the music off.
//
// Other components reach it as GameSounds through GameManager::Instance().sounds(world()) (it registers itself in
// GameManager.MusicManager at its start) and call its operations directly; the names stay callable from data
// (timed calls, scene bindings) through its operation table. The clips are set in the scene or the
// template (data/templates/GameMusicManager.xml); a clip left unset plays nothing.
//
// The player's sound switch (the overall output volume, SoundSwitch) is not this component's business; a muted
// game stays muted while MuteMusic keeps working on the music player underneath.
#pragma once

#include <string>

#include "audio/game_sounds.h"
#include "platform/assets/asset_types.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace leap {

class AudioSource;

class GameMusicManager final : public ComponentT<GameMusicManager>, public GameSounds {
 public:
  LEAP_TYPE(GameMusicManager)

  // Name of the entity each one-shot effect plays on; it is destroyed when its clip has ended.
  static constexpr const char* kTemporarySourceName = "Temporary AudioSource";

  // ---- music clips ----
  const AudioClip* MainMusic = nullptr;
  const AudioClip* CloudsMusic = nullptr;
  const AudioClip* UndergroundMusic = nullptr;
  const AudioClip* WaterMusic = nullptr;
  const AudioClip* CastleMusic = nullptr;
  const AudioClip* BossMusic = nullptr;
  const AudioClip* StarMusic = nullptr;

  // ---- effect clips ----
  const AudioClip* coinClip = nullptr;
  const AudioClip* enemyStompClip = nullptr;
  const AudioClip* jumpNormalClip = nullptr;
  const AudioClip* jumpWaterClip = nullptr;
  const AudioClip* hitBlockClip = nullptr;
  const AudioClip* destroyBlockClip = nullptr;
  const AudioClip* mushroomAppearClip = nullptr;
  const AudioClip* playerGrowupClip = nullptr;
  const AudioClip* playerDecreaseLifeClip = nullptr;
  const AudioClip* shotClip = nullptr;
  const AudioClip* WeaponseRewardedSound = nullptr;
  const AudioClip* WeaponseEmptySound = nullptr;
  const AudioClip* enemyDeadClip = nullptr;
  const AudioClip* enterPipeClip = nullptr;
  const AudioClip* iceBlockClip = nullptr;
  const AudioClip* runningTimeClip = nullptr;
  const AudioClip* trampoline1Clip = nullptr;
  const AudioClip* trampoline2Clip = nullptr;
  const AudioClip* slidingEnemyBounceClip = nullptr;
  const AudioClip* baloonClip = nullptr;
  const AudioClip* enemyStoneClip = nullptr;
  const AudioClip* explosionClip = nullptr;
  const AudioClip* fallingBlockClip = nullptr;
  const AudioClip* flyingFishClip = nullptr;
  const AudioClip* ghostClip = nullptr;
  const AudioClip* gameOverClip = nullptr;
  const AudioClip* flagDownClip = nullptr;
  const AudioClip* levelClearClip = nullptr;
  const AudioClip* highscoreClip = nullptr;
  const AudioClip* __firespell = nullptr;

  // ---- run-time state ----
  Ref<AudioSource> audioSource;          // the music player on this entity, found at start
  const AudioClip* savedClip = nullptr;  // the music the level should be playing now
  float savedVolume = 1;                 // the music volume to restore after muting
  const AudioClip* mainClip = nullptr;   // the level's own music, chosen at start

  const AudioClip* MakeCageDown = nullptr;

  static void describe(TypeBuilder<GameMusicManager>& t);

  // First frame of the scene: finds the music player, registers in GameManager, remembers the player's volume
  // and picks the level's own music (the castle music on every tenth level). Plays nothing: the level intro
  // starts the music.
  void start() override;
  // Clears GameManager.MusicManager when it still points here.
  void onDestroy() override;

  // ---- music ----
  // Each records the music the level should play now and starts it from its beginning on the music player,
  // except that while the star tune plays only the record changes (the music starts when the star tune ends).
  void PlayMainMusic() override;
  void PlayCastleMusic() override;
  void PlayUndergroundMusic() override;
  void PlayWaterMusic() override;
  void PlayCloudsMusic() override;
  void PlayMainClip() override;
  // Starts at once, even over the star tune.
  void PlayBossMusic() override;
  void PlayAudioClip(const AudioClip* clip) override;
  // The music the level should be playing (what a checkpoint remembers).
  const AudioClip* GetAudioClip() const override { return savedClip; }
  // Plays the star tune; when it ends (after the clip's length in game seconds) PlaySavedClip and
  // DisablePlayerProtected run. Starting it again restarts the tune and its end.
  void PlayStarMusic() override;
  // Back to the recorded music, unless the player is dead or has finished the level. Music that already
  // plays the recorded clip (the boss music that cut the star tune short) is left running.
  void PlaySavedClip();
  // Ends the player's star protection.
  void DisablePlayerProtected();
  // true: remember the music volume (unless it is already 0) and silence the music; false: restore it.
  void MuteMusic(bool mute) override;
  // Whether the music player holds the star tune.
  bool starTunePlaying() const;

  // ---- effects ----
  // Plays any clip once on a new entity "Temporary AudioSource" destroyed after the clip. Null: nothing.
  void PlayClip(const AudioClip* clip) override;
  void PlayCoinSound() override;
  void WatchVideoDialogShowSound() override;
  void PlayEnemyStompSound() override;
  void PlayJumpNormalSound() override;
  void PlayJumpWaterSound() override;
  void PlayHitBlockSound() override;
  void PlayBlockDestroySound() override;
  void PlayMushroomAppearSound() override;
  void PlayPlayerGrowupSound() override;
  void PlayPlayerDecreaseSound() override;
  void PlayShotSound() override;
  void PlayWeaponseRewardedSound() override;
  void PlayWeaponseEmptySound() override;
  void PlayEnemyDeadSound() override;
  void PlayEnterPipeSound() override;
  void PlayIceBlockSound() override;
  void PlayRunningTimeSound() override;
  void PlayTrampoline1Sound() override;
  void PlayTrampoline2Sound() override;
  void PlaySlidingEnemyBounceSound() override;
  void PlayBaloonSound() override;
  void PlayEnemyStoneSound() override;
  void PlayExplosionSound() override;
  void PlayFallingBlockSound() override;
  void PlayFlyingFishSound() override;
  void PlayGhostSound() override;
  void Play__firespellSound() override;
  void PlayGameOverSound() override;
  void PlayFlagDownSound() override;
  void PlayLevelClearSound() override;
  void PlayHighscoreSound() override;
  void MakeCageDownSound() override;

 private:
  // The operations "PlayAudioClip" and "PlayClip" called by name (sendMessage, scene bindings) take the
  // clip's name, as the asset library knows it.
  void PlayAudioClipNamed(std::string name);
  void PlayClipNamed(std::string name);
  const AudioClip* clipNamed(const std::string& name) const;
  // Records `clip` as the level's music and plays it, unless `yieldToStar` and the star tune plays.
  void playMusic(const AudioClip* clip, bool yieldToStar);
  void playOnMusicPlayer(const AudioClip* clip);
};

}  // namespace leap
