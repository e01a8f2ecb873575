// DPadTouchController: the on-screen direction pad (on the pad's Image). A press in the lower band of the pad
// (local y <= -80 from the pivot) squats; anywhere else the sign of the local x walks left or right, and a drag
// across the pivot turns the player. Letting go shows the plain pad and stops the walk. It calls the player
// reached through GameManager.playerController and keeps no game state of its own.
#pragma once

#include "platform/assets/asset_types.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace leap {

class Image;

class DPadTouchController final : public ComponentT<DPadTouchController> {
 public:
  LEAP_TYPE(DPadTouchController)

  static constexpr float kSquatBelow = -80;  // pad units below the pivot

  const Sprite* normalSprite = nullptr;
  const Sprite* leftArrow = nullptr;
  const Sprite* rightArrow = nullptr;
  const Sprite* downArrow = nullptr;
  Ref<Image> image;  // the pad's own image, taken at creation
  bool playerSquat = false;

  static void describe(TypeBuilder<DPadTouchController>& t);

  void awake() override;
  void onPointerDown(const PointerEventData& ped) override;
  void onDrag(const PointerEventData& ped) override;
  void onPointerUp(const PointerEventData& ped) override;

  // The pointer in the pad's local rectangle (origin at the pivot, y up); (0, 0) when it cannot be converted.
  Vec2 DebugPoint(const PointerEventData& ped);
  void resetSprites();
  void StartPlayerMove(float pos);
  void StartPlayerSquat();

 private:
  void showSprite(const Sprite* s);
};

}  // namespace leap
