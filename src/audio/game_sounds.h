// GameSounds: what the rest of the game asks of the level's music and sound manager. GameMusicManager is the
// one implementation in play; tests put a recording stand-in in its place.
//
// Reach it through GameManager::Instance().sounds(world()): null when the current world has none (a menu scene,
// a test without audio), so every caller skips the sound rather than fail. The calls are made from the game's
// frame (contacts, routines, timed calls) and must not change the scene tree; they only start or stop audio.
#pragma once

namespace leap {

struct AudioClip;

class GameSounds {
 public:
  // ---- music: each records the music the level should play now and starts it ----
  virtual void PlayMainMusic() = 0;
  virtual void PlayCastleMusic() = 0;
  virtual void PlayUndergroundMusic() = 0;
  virtual void PlayWaterMusic() = 0;
  virtual void PlayCloudsMusic() = 0;
  virtual void PlayMainClip() = 0;
  virtual void PlayBossMusic() = 0;
  virtual void PlayAudioClip(const AudioClip* clip) = 0;
  virtual void PlayStarMusic() = 0;
  // The music the level should be playing now (what a checkpoint remembers); null when none was set.
  virtual const AudioClip* GetAudioClip() const = 0;
  // true: silence the music (the volume is remembered); false: restore it.
  virtual void MuteMusic(bool mute) = 0;

  // ---- effects, each played once ----
  virtual void PlayClip(const AudioClip* clip) = 0;
  virtual void PlayCoinSound() = 0;
  virtual void WatchVideoDialogShowSound() = 0;
  virtual void PlayEnemyStompSound() = 0;
  virtual void PlayJumpNormalSound() = 0;
  virtual void PlayJumpWaterSound() = 0;
  virtual void PlayHitBlockSound() = 0;
  virtual void PlayBlockDestroySound() = 0;
  virtual void PlayMushroomAppearSound() = 0;
  virtual void PlayPlayerGrowupSound() = 0;
  virtual void PlayPlayerDecreaseSound() = 0;
  virtual void PlayShotSound() = 0;
  virtual void PlayWeaponseRewardedSound() = 0;
  virtual void PlayWeaponseEmptySound() = 0;
  virtual void PlayEnemyDeadSound() = 0;
  virtual void PlayEnterPipeSound() = 0;
  virtual void PlayIceBlockSound() = 0;
  virtual void PlayRunningTimeSound() = 0;
  virtual void PlayTrampoline1Sound() = 0;
  virtual void PlayTrampoline2Sound() = 0;
  virtual void PlaySlidingEnemyBounceSound() = 0;
  virtual void PlayBaloonSound() = 0;
  virtual void PlayEnemyStoneSound() = 0;
  virtual void PlayExplosionSound() = 0;
  virtual void PlayFallingBlockSound() = 0;
  virtual void PlayFlyingFishSound() = 0;
  virtual void PlayGhostSound() = 0;
  virtual void Play__firespellSound() = 0;
  virtual void PlayGameOverSound() = 0;
  virtual void PlayFlagDownSound() = 0;
  virtual void PlayLevelClearSound() = 0;
  virtual void PlayHighscoreSound() = 0;
  virtual void MakeCageDownSound() = 0;

 protected:
  ~GameSounds() = default;
};

}  // namespace leap
