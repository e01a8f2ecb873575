/*
 * Runs a weapon drop from the hero's touch to its removal, with two helper components for its
 * bobbing and its bubbles. start() resolves the weapon name in For to a table row, which picks
 * both the picture and the HUD button to fly to. The trigger calls open() once; AlreadyOpened then
 * switches fixedUpdate() from idle to homing on that button. The bobbing is a pair of tweens that
 * start each other, so open() has to end it before the flight can own the position.
 */
#include "ads/airdrop.h"

#include <cmath>

#include "ads/weapon_rows.h"
#include "config/static_strings.h"
#include "objects/cage_down.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/tween.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_rect_transform.h"
#include "platform/ui/ui_text.h"
#include "state/game_manager.h"
#include "ui/game_menus_controller.h"
#include "ui/hud_helpers.h"

namespace leap {

// ---------------------------------------------------------------- airdrop

void airdrop::describe(TypeBuilder<airdrop>& t) {
  using A = airdrop;
  t.field("MoveeffectSpeedToBtnAfterTouching", &A::MoveeffectSpeedToBtnAfterTouching)
      .field("Bullet", &A::Bullet)
      .field("Fire", &A::Fire)
      .field("Leaser", &A::Leaser)
      .field("bomb", &A::bomb)
      .state("For", &A::For)
      .state("AlreadyOpened", &A::AlreadyOpened)
      .state("InvokeAlreadyDone", &A::InvokeAlreadyDone)
      .op("clicked", &A::clicked)
      .op("DestroyNow", &A::DestroyNow);
}

void airdrop::awake() {
  // Copied at creation, so a later change of the shared name does not alter which weapon this drop
  // is for.
  For = StaticStrings::WeaponseNeededIs;
  if (Entity* e = entity().find("weaponseType")) spriteRenderer = e->getComponent<SpriteRenderer>();
}

void airdrop::start() {
  const WeaponRow* row = weaponRow(For);
  if (!row) return;
  // Same order as kWeaponRows, because the row's position in that table is the index: "bomb" is
  // row 2 and pictures[2] is bomb. A row added or moved there needs the same change here. A null
  // picture leaves the renderer's sprite alone.
  const Sprite* pictures[] = {Fire, Leaser, bomb, Bullet};
  if (SpriteRenderer* r = spriteRenderer.get())
    if (const Sprite* s = pictures[row - kWeaponRows]) r->sprite = s;
  TargetWeaponBtn = world().findWithTag(row->buttonTag);
}

void airdrop::onTriggerEnter2D(Collider2D& other) {
  if (AlreadyOpened || other.entity().tag != "Player") return;
  open();
}

void airdrop::open() {
  if (Log* log = world().log()) log->line("AirDrop touched For=" + For);
  // The float stops where it is.
  if (auto* move = getComponent<airdropanimationmove>()) move->setEnabled(false);
  // Disabling the component above does its part too: moveUp() and moveDown() return early on a
  // disabled component, so no new tween can pull the crate away from its flight.
  world().tweens().stopAll(&entity());
  AlreadyOpened = true;
  hud::setShown(entity().find("baloon"), false);
  Entity* cageEntity = entity().find("cage");
  cageDown* cage = cageEntity ? cageEntity->getComponent<cageDown>() : nullptr;
  if (cage) cage->MakeCageDown();
  // With unlimited weapons the crate still opens and flies off, since AlreadyOpened is set by now;
  // only the offer is left out.
  if (StaticStrings::UnlimitedWeapons) return;

  const WeaponRow* row = weaponRow(For);
  if (!row) return;
  GameManager& gm = GameManager::Instance();
  if (gm.*(row->ammo) > 0) return;  // refilled meanwhile: nothing to offer
  // A drop without a cage component offers 6.
  const int amount = cage ? cage->rewardedvalue : 6;
  StaticStrings::AddWeaponseValAfterRewarded = amount;
  // ammo and dropAmount are member pointers, so the row selects the GameManager fields. The same
  // amount also goes into the badge text, for example "+6", which WatchRewardedVideoNow parses
  // back into a number.
  gm.*(row->dropAmount) = amount;
  if (Entity* button = TargetWeaponBtn.get()) {
    hud::setChildText(button, "Watch/value", "+" + std::to_string(amount));
    hud::setShown(button->find("Watch"), true);
  }
}

void airdrop::fixedUpdate() {
  if (!AlreadyOpened) return;
  // Armed once, on the first fixed step after the touch. It comes before the button and camera
  // test so that a drop with nowhere to fly is still removed.
  if (!InvokeAlreadyDone) {
    InvokeAlreadyDone = true;
    invoke("DestroyNow", 5);
  }
  Entity* button = TargetWeaponBtn.get();
  Camera* cam = Camera::findMain(world());
  if (!button || !cam) return;
  // The button's centre in window pixels, then in the world.
  Vec2 centre{};
  if (auto* rt = button->getComponent<RectTransform>()) {
    auto c = rt->worldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre.
    centre = {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  if (Canvas* canvas = Canvas::rootOf(*button)) centre = canvas->canvasToScreen(centre);
  screenPoint = {centre.x, centre.y, 0};
  // Worked out afresh on every step, so the crate keeps following the button while the camera
  // moves.
  const Vec3 target = cam->screenToWorld(centre);
  Vec3 p = entity().position();
  const float dx = target.x - p.x, dy = target.y - p.y;
  const float dist = std::sqrt(dx * dx + dy * dy);
  const float step = MoveeffectSpeedToBtnAfterTouching;
  // Snapping within one step prevents overshoot and keeps a distance of 0 away from the division
  // below. With a step of 0.6 and a still target 1.5 away, the distance goes 1.5, 0.9, 0.3, and
  // the third step lands and removes the drop.
  if (dist <= step) {
    entity().setPosition({target.x, target.y, p.z});
    DestroyNow();
    return;
  }
  entity().setPosition({p.x + dx / dist * step, p.y + dy / dist * step, p.z});
}

void airdrop::clicked() {
  if (Entity* e = world().find("GameMenusController"))
    if (auto* g = e->getComponent<GameMenusController>()) g->SHowRewardedVideoClicked();
}

void airdrop::DestroyNow() { world().destroy(&entity()); }

LEAP_COMPONENT(airdrop)

// ---------------------------------------------------------------- airdropanimationmove

void airdropanimationmove::describe(TypeBuilder<airdropanimationmove>& t) {
  using M = airdropanimationmove;
  // moveUp and moveDown are also the onComplete strings of the tweens below, so a rename has to
  // cover both.
  t.field("delay", &M::delay)
      .field("moveDistance", &M::moveDistance)
      .state("moveTo", &M::moveTo)
      .state("started", &M::started)
      .state("initY", &M::initY)
      .op("moveUp", &M::moveUp)
      .op("moveDown", &M::moveDown);
}

void airdropanimationmove::start() {
  initY = entity().position().y;
  // A drop starting at y 2 with moveDistance 1 bobs between 2 and 3.
  moveTo = initY + moveDistance;
}

void airdropanimationmove::update() {
  // Waits out a paused game, then starts the loop once; after that the tweens keep it going
  // without update().
  if (world().timeScale() == 0 || started) return;
  started = true;
  moveUp();
}

void airdropanimationmove::moveUp() {
  // Returning here ends the loop. started stays true, so update() does not restart it when the
  // component is enabled again.
  if (!isActiveAndEnabled()) return;
  TweenParams p;
  p.time = delay;
  p.ease = Ease::Linear;
  p.onComplete = "moveDown";
  world().tweens().moveY(&entity(), moveTo, p);
}

void airdropanimationmove::moveDown() {
  if (!isActiveAndEnabled()) return;
  TweenParams p;
  p.time = delay;
  p.ease = Ease::Linear;
  p.onComplete = "moveUp";
  world().tweens().moveY(&entity(), initY, p);
}

LEAP_COMPONENT(airdropanimationmove)

// ---------------------------------------------------------------- airdropswimmingbubble

void airdropswimmingbubble::describe(TypeBuilder<airdropswimmingbubble>& t) {
  t.field("bubble", &airdropswimmingbubble::bubble).op("InstantiateBubbles", &airdropswimmingbubble::InstantiateBubbles);
}

void airdropswimmingbubble::onEnable() {
  // onEnable() can run again after a disable; a second pair of timers would double the bubbles.
  if (timersStarted_) return;
  timersStarted_ = true;
  // Three bubbles a second: one at every half second, a second one at every full second.
  invokeRepeating("InstantiateBubbles", 1, 1);
  invokeRepeating("InstantiateBubbles", 0.5f, 0.5f);
}

void airdropswimmingbubble::InstantiateBubbles() {
  Entity* tmpl = bubble.get();
  if (!tmpl) return;
  Random* rng = world().services().random;
  // Spreads bubbles up to 1 unit to either side; without a random source they rise from straight
  // above the centre.
  const float r = rng ? rng->range(-1.0f, 1.0f) : 0.0f;
  const Vec3 p = entity().position();
  world().instantiate(*tmpl, Vec3{p.x - r, p.y + 1.4f, 0}, Quat{});
}

LEAP_COMPONENT(airdropswimmingbubble)

}  // namespace leap
