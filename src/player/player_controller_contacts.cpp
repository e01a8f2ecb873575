// PlayerController: what the body sensor reports, the stomp rules against enemies and the checkpoint snapshot.
#include <cmath>
#include <string>

#include "audio/game_sounds.h"
#include "level/game_background.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/physics.h"
#include "player/enemy_stomp_target.h"
#include "player/player_controller.h"
#include "player/player_controller_internal.h"

namespace leap {

using player_detail::gm;
using player_detail::prefsOf;

// Sorts what the body sensor touches by the other entity's tag. Pickups pay score or coins and are
// destroyed at once, while traps and pipes only raise flags that the exit handler lowers again;
// StartPipeTransition later reads the pipe flags. Enemies go through the stomp rules, which try
// the star first, then a landing from above, then a side touch. A checkpoint copies the run's
// state into the game manager and is then destroyed.
void PlayerController::TriggerEnter2D(Collider2D& other) {
  if (isDead) return;
  Entity& o = other.entity();
  const std::string& tag = o.tag;
  if (tag == "Enemy") {
    if (auto* e = o.getComponentInParent<EnemyStompTarget>()) StompEnemy(*e);
  } else if (tag == "Diamond") {
    HudUpdateScoreText(350, false);
    if (DiamondClip) {
      auto* src = getComponent<AudioSource>();
      // The source is added on the first diamond that needs it and found again by later ones.
      if (!src) src = entity().addComponent<AudioSource>();
      src->playOneShot(DiamondClip);
    }
    world().destroy(&o);
  } else if (tag == "Mushroom") {
    HudUpdateScoreText(100, false);
    world().destroy(&o);
    IncreaseLife();
  } else if (tag == "Shield") {
    HudUpdateScoreText(250, false);
    world().destroy(&o);
    StartProtectedByStar(0);
  } else if (tag == "Coin") {
    playSound(&GameSounds::PlayCoinSound);
    HudUpdateCoinsText(1, false);
    HudUpdateScoreText(50, false);
    world().destroy(&o);
  } else if (tag == "Trap") {
    collidesWithTrap = true;
  } else if (tag == "Checkpoint") {
    SaveCheckpoint(o);
  } else if (tag == "BonusEnter") {
    collidesWithBonusEnter = true;
    // Both pipe kinds write this field; StartPipeTransition moves the hero to this x before he
    // sinks, so an off-centre touch still lines up with the pipe.
    bonusEnterXPos = o.position().x;
  } else if (tag == "BonusExit") {
    collidesWithBonusExit = true;
    bonusEnterXPos = o.position().x;
  } else if (tag == "BonusCloudsExit") {
    // No tween here, unlike ExitBonus: the collider and dynamic body are already back on since
    // MoveToBonus, so ExitBonusFinish isn't needed.
    ExitBonusBase(gm().bonusCloudsSpawn.x, gm().bonusCloudsSpawn.y);
  } else if (tag == "BonusBaloon") {
    BaloonContact(o);
  } else if (tag == "FinishFlag") {
    if (!levelFinished) FinishFlagContact(o);
  }
}

// Runs for a dead hero too, so no flag stays up after he leaves the trigger.
void PlayerController::TriggerExit2D(Collider2D& other) {
  const std::string& tag = other.entity().tag;
  if (tag == "Trap")
    collidesWithTrap = false;
  else if (tag == "BonusEnter")
    collidesWithBonusEnter = false;
  else if (tag == "BonusExit")
    collidesWithBonusExit = false;
}

// Compares the distance between centres with the sum of the half widths; heights play no part.
// With two boxes 1 wide the limit is 1: offsets of 0.6 across and 0.7 up give about 0.92 and
// count, 0.6 and 0.9 give about 1.08 and don't.
bool PlayerController::isOverOtherObject(Entity& other) {
  auto* mine = getComponent<BoxCollider2D>();
  auto* theirs = other.getComponent<BoxCollider2D>();
  if (!mine || !theirs) return false;
  Vec3 a = entity().position();
  Vec3 b = other.position();
  float dist = std::hypot(a.x - b.x, a.y - b.y);
  // The boxes' own sizes, unscaled.
  return dist < mine->size.x / 2 + theirs->size.x / 2;
}

void PlayerController::StompEnemy(EnemyStompTarget& e) {
  const EnemyStompFlags f = e.stompFlags();
  Entity& enemy = e.stompEntity();
  if (isProtectedByStar) {
    // The star hurts what it touches and never the player.
    if (e.isDead()) return;
    if (f.decreaseLifeWhenCollidedWithPlayer) {
      if (f.DestroyImmediatelyAfterDie)
        e.DisableEnemy();
      else
        e.DecreaseLife();
    }
    if (f.isKillableWhenPlayerProtectedByStar) {
      if (f.isBoss)
        e.DecreaseLife();
      else
        e.DieFlipVertical(false);
    }
    return;
  }
  if (e.isDead() || e.GetProtected()) return;

  // The shell goes away from the hero: with him at x 5 and the enemy at 4 this is true. Equal x
  // also counts as left.
  bool kickLeft = entity().position().x >= enemy.position().x;
  if (isFalling() && isOverOtherObject(enemy)) {
    if (f.canSlide) {
      if (e.isPaused()) {
        e.Slide(kickLeft);
        JumpEnemy();
        return;
      }
      // Landing on a moving shell halts it and costs the hero nothing; a paused one was sent off
      // above.
      if (e.GetSliding()) {
        e.StopMovement();
        e.ResumeMovementInvoke();
        JumpEnemy();
        return;
      }
    }
    if (e.GetProtected()) return;
    if (f.isKillable && f.isKillableByStomp) {
      JumpEnemy();
      e.DecreaseLife();
      return;
    }
    // Landing on what cannot be stomped hurts, blinking or not.
    if (f.decreaseLifeWhenCollidedWithPlayer) e.DecreaseLife();
    DecreaseLife();
    return;
  }

  if (f.canSlide && e.isPaused()) {
    // A resting shell is kicked away, not harmful.
    playSound(&GameSounds::PlayEnemyStompSound);
    e.Slide(kickLeft);
    return;
  }
  // Tested after the shell kick, so a protected hero can still kick a shell, but other side
  // touches end here for both.
  if (isProtected) return;
  if (f.decreaseLifeWhenCollidedWithPlayer) {
    if (f.DestroyImmediatelyAfterDie)
      e.DisableEnemy();
    else
      e.DecreaseLife();
  }
  DecreaseLife();
}

// Bounds, swimming and speed are saved with the position because MoveToBonus changes them, and a
// restart inside the bonus area needs the matching set.
void PlayerController::SaveCheckpoint(Entity& checkpoint) {
  GameManager& g = gm();
  Vec3 p = checkpoint.position();
  g.checkpointPosition = {p.x, p.y};
  g.checkpointReached = true;
  g.checkpointMaxMapBounds = g.mapBoundsMax;
  g.checkpointMinMapBounds = g.mapBoundsMin;
  g.checkpointExitedBonus = exitedBonus;
  g.checkpointIsSwimming = isSwimming;
  g.checkpointMovementVelocity = moveVelocity;
  if (Entity* cam = backgroundObject.get())
    if (auto* bg = cam->getComponent<GameBackground>()) g.checkpointBackgroundSprites = bg->GetSprites();
  g.scoreCheckpoint = g.score;
  // Without a current clip the one from an earlier checkpoint stays.
  if (GameSounds* s = sounds())
    if (const AudioClip* clip = s->GetAudioClip()) g.audioClipCheckpoint = clip;
  world().destroy(&checkpoint);
  // Coins also go to the preference store, while the score is kept only in the game manager here.
  if (Prefs* prefs = prefsOf(world())) prefs->setInt(StaticStrings::PrefsCoins, g.coins);
}

}  // namespace leap
