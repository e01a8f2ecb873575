// PlayerController: walking, running, jumping, squatting, facing and the ground-contact count.
#include <cmath>

#include "platform/physics/physics.h"
#include "platform/render/all.h"
#include "player/player_controller.h"
#include "player/player_controller_internal.h"

namespace leap {

using player_detail::signOf;

// Records the request, turns the hero and starts the cycle; no speed is set here.
void PlayerController::StartWalk(bool GoLeft) {
  if (isEnteringBonus || isDead || growingUp) return;
  if (walkActivated) {
    // Only a reversal of the current motion is a new request; the same direction (or no motion) is not.
    float vx = GetXVelocity();
    // With a speed of -3, a request to the right reverses and goes on; another one to the left is
    // dropped.
    bool reverses = (vx < 0 && !GoLeft) || (vx > 0 && GoLeft);
    if (!reverses) return;
  }
  walkActivated = true;
  CancelWalkAnimation();
  walkRight = !GoLeft;
  Flip(GoLeft);
  // In the air only walkActivated is set; TriggerEnter2DPlayerFeet starts the cycle on landing.
  if (feetContact > 0) WalkAnimation();
}

// The walk flag and cycle are cleared for a dead hero too, but his speed and death picture are
// left alone.
void PlayerController::CancelWalk() {
  if (levelFinished) return;
  walkActivated = false;
  CancelWalkAnimation();
  if (isDead) return;
  setHorizontalVelocity(0);
  if (feetContact > 0 && !growingUp && !isEnteringBonus) setRendererSprite(idleFrames, 0);
}

void PlayerController::Flip(bool GoLeft) {
  // A half-turn about the vertical axis mirrors the sprite and every child (sensors, spawn points).
  entity().setLocalRotation(GoLeft ? Quat{0, 1, 0, 0} : Quat{0, 0, 0, 0});
}

// The exact comparison works because Flip writes a plain 1 or 0 into y.
bool PlayerController::isFlipped() { return entity().localRotation().y == 1; }

// Shows one picture and schedules the next, so the chain ends by itself once the condition fails.
// Starting it while one is pending would run two chains, which is why callers cancel first. After
// the level is finished it runs regardless of ground contact.
void PlayerController::WalkAnimation() {
  bool runs = levelFinished || (!isDead && walkActivated && feetContact > 0);
  if (!runs) return;
  // The length comes from row 0 and serves for every colour row. With 4 sprites, currentFrame runs
  // 0, 1, 2, 0; with one or none it stays 0.
  int n = walkFrames.empty() ? 0 : static_cast<int>(walkFrames[0].array.size());
  // The cycle leaves out the last sprite of a row.
  currentFrame = n > 1 ? (currentFrame + 1) % (n - 1) : 0;
  setRendererSprite(walkFrames, currentFrame);
  invoke("WalkAnimation", animationSpeed);
}

void PlayerController::CancelWalkAnimation() { cancelInvoke("WalkAnimation"); }

void PlayerController::CancelMoveInvoke() { cancelInvoke("WalkAnimation"); }

// WalkAnimation checks the ground itself, so resuming in mid-air shows nothing until the landing.
void PlayerController::ResumeWalkAnimation() {
  if (walkActivated)
    WalkAnimation();
  else
    setHorizontalVelocity(0);
}

// Keeps the direction and replaces only the size of the speed; a standing hero stays still.
void PlayerController::ChangeVelocity() {
  float vx = GetXVelocity();
  if (vx != 0) setHorizontalVelocity(signOf(vx) * moveVelocity);
}

// animationSpeed is the delay passed to the next WalkAnimation call, so the new pace starts with
// the following picture, while the speed changes at once.
void PlayerController::RunFast() {
  if (isSwimming || growingUp) return;
  animationSpeed = animationSpeedFast;
  moveVelocity = moveVelocityFast;
  float vx = GetXVelocity();
  if (vx != 0) setHorizontalVelocity(signOf(vx) * moveVelocityFast);
}

void PlayerController::CancelRunFast() {
  if (growingUp) return;
  animationSpeed = animationSpeedSlow;
  moveVelocity = moveVelocitySlow;
  float vx = GetXVelocity();
  if (!isDead && vx != 0) setHorizontalVelocity(signOf(vx) * moveVelocitySlow);
}

void PlayerController::RunFastest() {
  animationSpeed = 2 * animationSpeedFast;
  moveVelocity = 2 * moveVelocityFast;
  float vx = GetXVelocity();
  if (vx != 0) setHorizontalVelocity(signOf(vx) * moveVelocityFast);
}

// Swimming is handled first, since the stroke skips the ground check. On land the jump sets the
// take-off speed and starts a 0.01 second repeat that prolongs the rise.
void PlayerController::Jump() {
  if (isEnteringBonus || isDead || growingUp) return;
  if (isSwimming) {
    // A stroke needs no ground, so it can be repeated in open water.
    playSound(&GameSounds::PlayJumpWaterSound);
    setVerticalVelocity(jumpDistanceSwim);
    if (const Entity* tpl = bubble.get()) {
      Vec3 p = entity().position();
      float dx = isFlipped() ? -1.0f : 1.0f;
      world().instantiate(*tpl, Vec3{p.x + dx, p.y + 1.4f, 0}, Quat{});
    }
    return;
  }
  if (feetContact <= 0) return;
  playSound(&GameSounds::PlayJumpNormalSound);
  canIncreaseJump = true;
  CancelWalkAnimation();
  setRendererSprite(jumpFrames, 0);
  jumpStart = entity().position().y;
  setVerticalVelocity(jumpDistance);
  // Drops the repeat of an earlier jump, which may still be running, so that only one is active.
  cancelInvoke("IncreaseJump");
  invokeRepeating("IncreaseJump", 0.01f, 0.01f);
}

// Needs no ground contact. Clearing canIncreaseJump turns a repeat left from the jump into a
// no-op, so the bounce gets a single push.
void PlayerController::JumpEnemy() {
  if (growingUp) return;
  playSound(&GameSounds::PlayEnemyStompSound);
  canIncreaseJump = false;
  CancelWalkAnimation();
  setRendererSprite(jumpFrames, 0);
  jumpStart = entity().position().y;
  setVerticalVelocity(jumpDistance);
}

void PlayerController::IncreaseJump() {
  // The repeat itself goes on after this test fails; cancelCanIncreaseJump is what removes it. For
  // a jump from y = 2 the boost can last until y reaches 7.1.
  if (!canIncreaseJump || isSwimming) return;
  // Holding keeps the full take-off speed up to 5.1 units; a ceiling (speed down to 3) ends it.
  if (entity().position().y - jumpStart < 5.1f && GetYVelocity() > 3) setVerticalVelocity(jumpDistance);
}

void PlayerController::cancelCanIncreaseJump() {
  cancelInvoke("IncreaseJump");
  canIncreaseJump = false;
}

void PlayerController::Squat() {
  if (isEnteringBonus || isDead || growingUp) return;
  Rigidbody2D* rb = rigid.get();
  if (!rb) return;
  Vec2 v = rb->velocity();
  // Both speeds must be exactly zero, so a walking, rising or falling hero cannot squat.
  if (v.x != 0 || v.y != 0) return;
  setRendererSprite(squatFrames, 0);
  StartPipeTransition();
}

void PlayerController::IncreaseFeetContact() { ++feetContact; }

// The count never drops below zero. Leaving one of two blocks gives 1 and changes nothing; losing
// the last one switches to the jump picture. A normal jump already has upward speed here, so the
// edge hop does not replace it.
void PlayerController::DecreaseFeetContact() {
  if (feetContact > 0) --feetContact;
  if (feetContact != 0) return;
  CancelWalkAnimation();
  SetJumpFrame();
  // Running fast off an edge gives a small hop.
  if (moveVelocity == moveVelocityFast && GetYVelocity() <= 0) setVerticalVelocity(3.8f);
}

void PlayerController::TriggerEnter2DPlayerFeet(Collider2D& other) {
  if (other.entity().tag != "Physics") return;
  if (levelFinished || isDead) return;
  int before = feetContact;
  ++feetContact;
  // Only the step from no contact to the first one is a landing. Touching a second block while
  // standing on one leaves the walk cycle undisturbed.
  if (before == 0) {
    if (walkActivated) {
      CancelWalkAnimation();
      WalkAnimation();
    } else {
      setHorizontalVelocity(0);
      setRendererSprite(idleFrames, 0);
    }
  }
  // A swimmer touching the bottom gets the slow swim speed; TriggerExit2DPlayerFeet switches to
  // the fast one when a contact ends.
  if (isSwimming) {
    moveVelocity = moveVelocitySwimSlow;
    ChangeVelocity();
  }
}

void PlayerController::TriggerStay2DPlayerFeet(Collider2D& other) {
  if (other.entity().tag != "Physics") return;
  if (isDead || isEnteringBonus) return;
  // Repairs a count lost by a missed event.
  if (feetContact == 0) feetContact = 1;
}

void PlayerController::TriggerExit2DPlayerFeet(Collider2D& other) {
  if (other.entity().tag != "Physics") return;
  // During death and the bonus entry exits are not counted, so the picture and speed of those
  // sequences are not changed from here.
  if (isDead || isEnteringBonus) return;
  DecreaseFeetContact();
  if (isSwimming) {
    moveVelocity = moveVelocitySwimFast;
    ChangeVelocity();
  }
}

}  // namespace leap
