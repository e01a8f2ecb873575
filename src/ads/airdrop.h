// The weapon air drop: a crate on a balloon that floats in ahead of the hero when a weapon has run dry (the
// player's spawner makes it and names the weapon in WeaponseNeededIs). Touched by the hero, its balloon goes, its
// cage falls, and the weapon's HUD button gets a watch badge offering the cage's amount for a rewarded video (only
// while the weapon is still empty and the weapons are not unlimited); then the crate flies to that button and is
// removed on arrival or 5 s after the touch.
//
// airdropanimationmove floats the drop up and down by moveDistance every `delay` seconds, from the first frame
// the game runs; airdropswimmingbubble (on the child "swimmingBubles", switched on under water) releases bubbles.
#pragma once

#include <string>

#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

struct Sprite;
class SpriteRenderer;

class airdrop final : public ComponentT<airdrop> {
 public:
  LEAP_TYPE(airdrop)

  float MoveeffectSpeedToBtnAfterTouching = 0.6f;
  std::string For;
  const Sprite* Bullet = nullptr;
  const Sprite* Fire = nullptr;
  const Sprite* Leaser = nullptr;
  const Sprite* bomb = nullptr;
  bool AlreadyOpened = false;
  Vec3 screenPoint{};
  Ref<SpriteRenderer> spriteRenderer;
  bool InvokeAlreadyDone = false;
  Ref<Entity> TargetWeaponBtn;

  static void describe(TypeBuilder<airdrop>& t);

  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter2D(Collider2D& other) override;

  // A tap on the drop: a skip-level video (bound by the scene where it wants it).
  void clicked();
  void DestroyNow();

 private:
  void open();
};

class airdropanimationmove final : public ComponentT<airdropanimationmove> {
 public:
  LEAP_TYPE(airdropanimationmove)

  float delay = 3;
  float moveDistance = 1;
  float moveTo = 0;
  bool started = false;
  float initY = 0;

  static void describe(TypeBuilder<airdropanimationmove>& t);
  void start() override;
  void update() override;
  void moveUp();
  void moveDown();
};

class airdropswimmingbubble final : public ComponentT<airdropswimmingbubble> {
 public:
  LEAP_TYPE(airdropswimmingbubble)

  Ref<Entity> bubble;  // the bubble template

  static void describe(TypeBuilder<airdropswimmingbubble>& t);
  void onEnable() override;
  void InstantiateBubbles();

 private:
  bool timersStarted_ = false;
};

}  // namespace leap
