/*
 * Turns presses on the pad into walk and squat calls on the player and swaps the pad's sprite to
 * match. A press or drag is converted by DebugPoint to local coordinates, then goes to
 * StartPlayerMove or StartPlayerSquat. playerSquat is what carries over between events: it blocks
 * drags until resetSprites clears it.
 */
#include "player/dpad_touch_controller.h"

#include "config/static_strings.h"
#include "platform/scene/world.h"
#include "platform/ui/all.h"
#include "player/player_controller.h"
#include "state/game_manager.h"

namespace leap {

namespace {
// Asked for at each use instead of being stored, as the player registers itself in its own start;
// until then the pad only changes its sprite.
PlayerController* livePlayer() { return GameManager::Instance().playerController.get(); }
}  // namespace

void DPadTouchController::describe(TypeBuilder<DPadTouchController>& t) {
  using D = DPadTouchController;
  t.field("normalSprite", &D::normalSprite)
      .field("leftArrow", &D::leftArrow)
      .field("rightArrow", &D::rightArrow)
      .field("downArrow", &D::downArrow)
      .state("image", &D::image)
      .state("playerSquat", &D::playerSquat)
      .op("resetSprites", &D::resetSprites)
      .op("StartPlayerMove", &D::StartPlayerMove)
      .op("StartPlayerSquat", &D::StartPlayerSquat);
}

void DPadTouchController::awake() {
  image = getComponent<Image>();
  if (Image* img = image.get()) img->color = Color{1, 1, 1, StaticStrings::UI_Alpha};
}

Vec2 DPadTouchController::DebugPoint(const PointerEventData& ped) {
  Vec2 local{0, 0};
  auto* rt = getComponent<RectTransform>();
  if (!rt || !rt->screenToLocal(ped.position, local)) return {0, 0};
  return local;
}

void DPadTouchController::onPointerDown(const PointerEventData& ped) {
  Vec2 p = DebugPoint(ped);
  // The limit itself squats: -80 does, -79 walks. A point that cannot be converted comes back as
  // (0, 0) and so does not squat.
  if (p.y <= kSquatBelow)
    StartPlayerSquat();
  else
    StartPlayerMove(p.x);
}

void DPadTouchController::onDrag(const PointerEventData& ped) {
  // A squat press stays a squat press until it is lifted.
  if (!playerSquat) StartPlayerMove(DebugPoint(ped).x);
}

void DPadTouchController::onPointerUp(const PointerEventData&) {
  resetSprites();
  if (PlayerController* pc = livePlayer()) pc->CancelWalk();
}

void DPadTouchController::resetSprites() {
  playerSquat = false;
  showSprite(normalSprite);
}

void DPadTouchController::StartPlayerMove(float pos) {
  resetSprites();
  // A press exactly on the pivot, x = 0, counts as right.
  bool left = pos < 0;
  showSprite(left ? leftArrow : rightArrow);
  if (PlayerController* pc = livePlayer()) pc->StartWalk(left);
}

void DPadTouchController::StartPlayerSquat() {
  playerSquat = true;
  showSprite(downArrow);
  if (PlayerController* pc = livePlayer()) pc->Squat();
}

void DPadTouchController::showSprite(const Sprite* s) {
  if (Image* img = image.get()) img->sprite = s;
}

LEAP_COMPONENT(DPadTouchController)

}  // namespace leap
