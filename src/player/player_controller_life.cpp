// PlayerController: power levels, the grow and shrink animation, protection, death and the level timer.
#include <string>

#include "level/camera_follow_player.h"
#include "platform/physics/physics.h"
#include "platform/render/all.h"
#include "platform/scene/tween.h"
#include "platform/ui/all.h"
#include "player/player_controller.h"
#include "state/run_events.h"
#include "player/player_controller_internal.h"

namespace leap {

using player_detail::gm;
using player_detail::prefsOf;

namespace {

// Does nothing while the reference is empty, so it can be called before the weapon panel's texts
// have been found.
void setText(const Ref<Text>& t, int value) {
  if (Text* txt = t.get()) txt->text = std::to_string(value);
}

// The "Watch" badge of a weapon button offers a video when the weapon is empty and a drop amount is known.
void showWatchBadge(const Ref<Entity>& button, int dropVal, int counter) {
  // Only ever turns the badge on; hiding it is left to other code. A drop amount of 5 with counter
  // 0 shows it, with counter 2 it stays as it was.
  if (dropVal <= 0 || counter > 0) return;
  if (Entity* b = button.get())
    if (Entity* badge = b->find("Watch")) badge->setLocalScale({1, 1, 1});
}

}  // namespace

// The count stops at 3. From 1 it goes to 2 and plays the plain growth; from 2 it goes to 3 and
// adds the shot power. At 3 it stays 3, but the power-up branch runs again.
void PlayerController::IncreaseLife() {
  if (lifes < 3) ++lifes;
  if (lifes == 3) {
    canShot = true;
    // Must be set before SetWeaponsVar, which reads the flag to choose between "+" and the real
    // counts. WeaponsEffectsFrame works it out afresh later.
    StaticStrings::UnlimitedWeapons = true;
    SetWeaponsVar();
    GrowAnimation(true, true);
  } else if (lifes == 2) {
    GrowAnimation(true, false);
  }
}

// Stores the given value without a limit. Unlike IncreaseLife, level 3 here also resets the bullet
// count to its default and leaves the unlimited flag and the panel alone.
void PlayerController::IncreaseLifeTo(int life) {
  lifes = life;
  if (life == 3) {
    canShot = true;
    gm().BulletVal = StaticStrings::Bullet_defaultVal;
    GrowAnimation(true, true);
  } else if (life == 2) {
    GrowAnimation(true, false);
  }
}

// isProtected is not looked at here, so the hit counts whatever that flag says. With lifes at 3 or
// 2 the result is 1; at 1 or less the hero dies.
void PlayerController::DecreaseLife() {
  if (lifes < 2) {
    Die(true);
    return;
  }
  playSound(&GameSounds::PlayPlayerDecreaseSound);
  lifes = 1;  // a hit always falls back to the small hero, also from the powered look
  GrowAnimation(false, false);
  canShot = false;
  playerColor = 0;
  reshowPose();
  // The panel may still show "+" from the powered state, so the real counts are written back, and
  // empty weapons with a drop amount get their badge.
  GameManager& g = gm();
  setText(Leaser_ValTxt, g.LeaserVal);
  setText(Bomb_ValTxt, g.BombVal);
  setText(Flamer_ValTxt, g.FlameVal);
  setText(Bullet_ValTxt, g.BulletVal);
  showWatchBadge(Fire_Button, g.FlameDropVal, g.FlameVal);
  showWatchBadge(Leaser_Button, g.LeaserDropVal, g.LeaserVal);
  showWatchBadge(bomb_Button, g.BombDropVal, g.BombVal);
  showWatchBadge(Bullet_Button, g.BulletDropVal, g.BulletVal);
}

void PlayerController::GrowAnimation(bool growUp, bool shotState) { startRoutine(GrowRoutine(growUp, shotState)); }

// Freezes the hero, flickers between two looks and then gives him his motion back. growingUp stays
// true throughout, which makes StartWalk, Jump and Squat ignore requests. The flicker lasts five
// times growAnimationDelay.
Routine PlayerController::GrowRoutine(bool growUp, bool shotState) {
  CancelWalkAnimation();
  growingUp = true;
  isProtected = true;
  if (growUp) {
    playSound(&GameSounds::PlayPlayerGrowupSound);
  } else {
    playerColor = 0;
    reshowPose();
    StartProtectedAnimation(0);
  }
  // Making the body kinematic with zero speed hangs the hero in place, so his speed is kept here
  // for the end of the animation.
  Vec2 savedVelocity{0, 0};
  if (Rigidbody2D* rb = rigid.get()) {
    savedVelocity = rb->velocity();
    rb->setBodyType(BodyType::Kinematic);
    rb->setVelocity({0, 0});
  }
  // The powered look differs by colour only, so the big scale is set once up front and the loop
  // below switches just the colour.
  if (shotState) applyScales(true);
  // Five pictures: the new look, the old, the new, the old, the new.
  for (int j = 0; j <= 4; ++j) {
    // True for j = 0, 2 and 4, so the last picture is the new look and nothing needs correcting
    // after the loop. For a shrink the new look is the small scale, hence the negation below.
    bool newLook = j % 2 == 0;
    if (growUp && shotState) {
      playerColor = newLook ? 1 : 0;
      reshowPose();
    } else if (growUp) {
      applyScales(newLook);
    } else {
      applyScales(!newLook);
    }
    co_await WaitSeconds(growAnimationDelay);
  }
  if (Rigidbody2D* rb = rigid.get()) {
    rb->setBodyType(BodyType::Dynamic);
    rb->setVelocity(savedVelocity);
  }
  // After a shrink the protection blink clears the flag itself.
  if (growUp) isProtected = false;
  // A squat, shot or death pose held from before the freeze would otherwise stay on screen. A jump
  // picture in mid-air is kept.
  bool posePaused = currentFrameArray == &squatFrames || currentFrameArray == &shotFrames ||
                    currentFrameArray == &dieFrames;
  if (posePaused || (feetContact > 0 && !walkActivated)) setRendererSprite(idleFrames, 0);
  growingUp = false;
  // Without an active walk this also zeroes the horizontal speed just restored, so only the
  // vertical part survives.
  ResumeWalkAnimation();
}

void PlayerController::ChangeFrames(bool normalState) {
  playerColor = normalState ? 0 : 1;
  reshowPose();
}

void PlayerController::ProtectPlayerOn() {
  isProtected = true;
  StartProtectedAnimation(0);
}

void PlayerController::ProtectPlayerOff() { isProtected = false; }

// Each fade calls this again by name with i + 1: even steps go to 0.4 opacity, odd ones to full.
// With ProtectLoops at 10, steps 0 to 9 take one second and end fully visible; step 10 then clears
// the protection.
void PlayerController::StartProtectedAnimation(int i) {
  if (i == StaticStrings::ProtectLoops) {
    isProtected = false;
    return;
  }
  TweenParams p;
  p.time = 0.1f;
  p.onComplete = "StartProtectedAnimation";
  p.onCompleteParams = i + 1;
  world().tweens().fadeTo(&entity(), i % 2 == 1 ? 1.0f : 0.4f, p);
}

// Has no step limit: the cyan and white tints alternate until isProtectedByStar is cleared, and
// the next step then cleans up.
void PlayerController::StartProtectedByStar(int i) {
  if (i == 0) {
    isProtected = true;
    isProtectedByStar = true;
  } else if (!isProtectedByStar) {
    DisableProtectedByStar();
    return;
  }
  TweenParams p;
  p.time = 0.15f;
  p.onComplete = "StartProtectedByStar";
  p.onCompleteParams = i + 1;
  world().tweens().colorTo(&entity(), i % 2 == 1 ? Color::white() : Color{0, 1, 1, 1}, p);
}

void PlayerController::DisableProtectedByStar() {
  // Stops the running tweens first, so that no earlier blink can tint the hero again after the
  // reset to white.
  world().tweens().stopAll(&entity());
  isProtected = false;
  isProtectedByStar = false;
  TweenParams p;
  p.time = 0;
  world().tweens().colorTo(&entity(), Color::white(), p);
  if (SpriteRenderer* r = render.get()) r->color = Color::white();
}

void PlayerController::Die(bool addForce) {
  // One death per attempt: a second cause (a trap under a falling body) changes nothing.
  if (isDead) return;
  RunEvents::raise(world(), RunEvent::Death);
  startRoutine(DieRoutine(addForce));
}

// Plays the death in stages: freeze, wait, optional throw, then the end screen. With addForce the
// screen comes after 0.8 + 2 = 2.8 seconds, without it after 1.5.
Routine PlayerController::DieRoutine(bool addForce) {
  GameManager& g = gm();
  playSound(&GameSounds::PlayGameOverSound);
  if (GameSounds* s = sounds()) s->MuteMusic(true);
  if (Prefs* prefs = prefsOf(world())) prefs->setString(StaticStrings::PrefsPlayerState, "");
  // With the countdown stopped, time keeps its value from the moment of death, which picks the end
  // screen below.
  cancelInvoke("CountDown");
  lifes = 0;
  if (Entity* cam = mainCamera())
    if (auto* follow = cam->getComponent<CameraFollowPlayer>()) follow->followedObject.reset();
  // The canvas held by the game manager can belong to another world, where its handle must not be
  // looked up in this one.
  if (g.GameGUICanvas.world() == &world())
    if (Entity* hud = world().get(g.GameGUICanvas.handle())) hud->setLocalScale({0, 0, 0});
  walkActivated = false;
  isDead = true;
  setRendererSprite(dieFrames, 0);
  if (Entity* fx = entity().find("dieEffect")) fx->setLocalScale({1, 1, 1});
  if (Rigidbody2D* rb = rigid.get()) {
    rb->setBodyType(BodyType::Kinematic);
    rb->setVelocity({0, 0});
  }
  co_await WaitSeconds(addForce ? 0.8 : 1.5);
  if (addForce) {
    // The hero is thrown up and falls through everything.
    if (BoxCollider2D* c = coll.get()) c->setTrigger(true);
    if (Rigidbody2D* rb = rigid.get()) {
      rb->setBodyType(BodyType::Dynamic);
      rb->addImpulse({0, 10});
    }
    co_await WaitSeconds(2);
  }
  if (HudView* h = hud()) {
    if (time <= 0)
      h->TimeoutShow();
    else
      h->GameOverShow();
  }
}

// Cancels before starting, so a repeated call leaves one countdown running. A tick comes every
// half second, so 100 units of time last 50 seconds.
void PlayerController::startTimer() {
  SetWeaponsVar();
  cancelInvoke("CountDown");
  invokeRepeating("CountDown", 0.5f, 0.5f);
}

void PlayerController::StopTimer() { cancelInvoke("CountDown"); }

// The hurry-up test comes before the decrement, so it fires once as time passes that value. Going
// from 1 to 0 does not kill; the next tick, half a second later, does.
void PlayerController::CountDown() {
  if (time > 0) {
    if (time == StaticStrings::PlayHurryUpSoundWhenTime) {
      if (HudView* h = hud()) h->ShowHurryUpText();
      playSound(&GameSounds::PlayRunningTimeSound);
    }
    --time;
    if (HudView* h = hud()) h->UpdateTimeText(time);
  } else if (time == 0) {
    cancelInvoke("CountDown");
    Die(true);
  }
}

bool PlayerController::GetDead() { return isDead; }

int PlayerController::GetLifesCount() { return lifes; }

// Runs the walk cycle with no check of ground, walking or death, and re-arms itself each time, so
// it goes on until it is cancelled by name.
void PlayerController::DieAnimTov() {
  int n = walkFrames.empty() ? 0 : static_cast<int>(walkFrames[0].array.size());
  currentFrame = n > 1 ? (currentFrame + 1) % (n - 1) : 0;
  setRendererSprite(walkFrames, currentFrame);
  invoke("DieAnimTov", animationSpeed);
}

}  // namespace leap
