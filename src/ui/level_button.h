// LevelButton: a level's button in the level selection, and the strip's scroll and play buttons.
//
// World-page buttons are copied by LevelSelectWorldView, which calls InitButton with the level and its place:
// open levels show their number (a castle on every tenth level) and their stars, locked ones the locked picture.
//
// Strip buttons are entities whose name contains "Tov_LevelButton" (tag "TovLevelBtns", children "Text",
// "locked", "Pointer_"). The scene holds the first ten; at its first frame each one copies the strip template
// one page further on (its number + 10) until there is a button per level, so the strip grows page by page.
// The last ones tell StartGame how far the strip may scroll and let it move; the button of the current level
// tells StartGame where to move it. A frame later each shows its lock or, on the highest unlocked level, the
// pointer.
//
// Taps load "GameScene" with GameManager.CurrentLevel set (LoadLevel, LoadLevel_Tov, LoadNextLevel_Tov);
// locked buttons refuse, except strip buttons while every level is unlocked. A refused tap shakes the button
// (its Animator's state "LockedShake") and plays the scene's "LockedSound", so a locked level answers.
#pragma once

#include <vector>

#include "platform/assets/asset_types.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class Text;

class LevelButton final : public ComponentT<LevelButton> {
 public:
  LEAP_TYPE(LevelButton)

  // Where the strip puts the current level's button, in the strip's units from its left edge.
  static constexpr float kCurrentLevelX = 500;
  // How far one press of a scroll button moves the strip.
  static constexpr float kScrollStep = 400;

  // ---- set in the template or scene ----
  Ref<Entity> Tov_buttonPrefab;  // the strip button template the strip buttons copy
  Ref<Entity> textObject;        // shows the level number
  Ref<Entity> castleImage;       // shown instead of the number on every tenth level
  Ref<Entity> stars;             // carries the Image of the star rating
  const Sprite* lockedSprite = nullptr;
  std::vector<const Sprite*> starsSprites;  // pictures for 1, 2 and 3 stars
  bool locked = false;
  int lvl = 0;  // the level of a world-page button

  // ---- run-time state ----
  Ref<Text> text;  // the Text of textObject (or of the child "Text")
  int UnlockedLovels = 0;
  Vec3 NextLevelstpos;
  float ScrollMenuTo = 0;

  static void describe(TypeBuilder<LevelButton>& t);

  void start() override;

  // A world-page button: its level, place, number or castle, stars or locked picture.
  void InitButton(int level, Vec3 position);
  // A strip button, a frame after its start: the pointer on the highest unlocked level, the lock above it.
  void SetBtnVal();
  // Taps.
  void LoadLevel();
  void LoadLevel_Tov();
  void LoadNextLevel_Tov();
  void ScrolLevelBack();
  void ScrolLevelForwad();

  // A strip button's number, read from its "Text" child (0 when it has none).
  int stripNumber() const;
  // The horizontal step between one strip page and the next: the width the strip is laid out for (the canvas's
  // reference width W) less W / 11, so ten buttons fill one page.
  float stripPageStep() const;

 private:
  void growStrip();
  void refuse();
  Routine setBtnValNextFrame();
  Entity* lockedChild() const;
  bool lockedChildShown() const;
};

}  // namespace leap
