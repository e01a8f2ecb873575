/*
 * Runs the level buttons: it builds the scrolling strip, marks which levels are open and starts
 * the chosen one. On the strip, each button's start() may create the button ten levels on, whose
 * own start() carries on until the level count is reached. Those buttons take their level from
 * their label, while InitButton sets up a button from an explicit level number kept in lvl.
 * Scrolling and the position of the current level are passed to the menu controller through its
 * NextLevelstpos.
 */
#include "ui/level_button.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "config/static_strings.h"
#include "platform/audio/audio_source.h"
#include "platform/render/animator.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "platform/scene/world.h"
#include "state/game_manager.h"
#include "ui/hud_helpers.h"
#include "ui/menu_helpers.h"
#include "ui/start_game.h"

namespace leap {

namespace {

constexpr const char* kTextChild = "Text";
constexpr const char* kLockedChild = "locked";
constexpr const char* kPointerChild = "Pointer_";

Text* textOf(Entity* e) { return e ? e->getComponent<Text>() : nullptr; }

}  // namespace

void LevelButton::describe(TypeBuilder<LevelButton>& t) {
  t.field("Tov_buttonPrefab", &LevelButton::Tov_buttonPrefab)
      .field("textObject", &LevelButton::textObject)
      .field("castleImage", &LevelButton::castleImage)
      .field("stars", &LevelButton::stars)
      .field("lockedSprite", &LevelButton::lockedSprite)
      .field("starsSprites", &LevelButton::starsSprites)
      .field("locked", &LevelButton::locked)
      .field("lvl", &LevelButton::lvl)
      .state("text", &LevelButton::text)
      .state("UnlockedLovels", &LevelButton::UnlockedLovels)
      .state("NextLevelstpos", &LevelButton::NextLevelstpos)
      .state("ScrollMenuTo", &LevelButton::ScrollMenuTo)
      .op("SetBtnVal", &LevelButton::SetBtnVal)
      .op("LoadLevel", &LevelButton::LoadLevel)
      .op("LoadLevel_Tov", &LevelButton::LoadLevel_Tov)
      .op("LoadNextLevel_Tov", &LevelButton::LoadNextLevel_Tov)
      .op("ScrolLevelBack", &LevelButton::ScrolLevelBack)
      .op("ScrolLevelForwad", &LevelButton::ScrolLevelForwad);
}

void LevelButton::start() {
  Text* t = textOf(textObject.get());
  // Falls back to the "Text" child when textObject is unset or has no Text.
  if (!t) t = textOf(entity().find(kTextChild));
  text = t;
  if (entity().name.find(menu::kStripButtonName) != std::string::npos) growStrip();
}

// Gives 0 for a missing or non-numeric label, which LoadLevel_Tov rejects as out of range.
int LevelButton::stripNumber() const {
  Text* t = textOf(entity().find(kTextChild));
  return t ? std::atoi(t->text.c_str()) : 0;
}

// The canvas width less a rounded-down eleventh of it: for 1280, 1280 / 11 is 116.36, so the step
// is 1280 - 116 = 1164.
float LevelButton::stripPageStep() const {
  const Canvas* canvas = Canvas::rootOf(entity());
  const float w = canvas ? canvas->referenceResolution.x : 1280.0f;
  return w - std::floor(w / 11.0f);
}

void LevelButton::growStrip() {
  World& w = world();
  GameManager& g = GameManager::Instance();
  UnlockedLovels = menu::storedInt(w, StaticStrings::PrefsMaxUnlockedLvl);
  StaticStrings::ShowAllLevels = true;
  hud::setShown(w.findWithTag(menu::kComingSoonTag), false);

  StartGame* menuCtl = menu::menuController(w);
  const int number = stripNumber();
  const float x = entity().localPosition().x;
  // Counts the strip buttons tagged so far, this one included if it has the tag. The count limits
  // the growth and numbers the copy's name.
  const int n = static_cast<int>(w.findAllWithTag(menu::kStripButtonTag).size());
  Entity* tpl = Tov_buttonPrefab.get();
  // The number test keeps a template that lost its tag from copying itself for ever.
  if (n < StaticStrings::LevelsCount && number + 10 <= StaticStrings::LevelsCount && tpl) {
    Entity* parent = w.findWithTag(menu::kStripParentTag);
    if (!parent) parent = entity().parent();
    Entity* copy = w.instantiate(*tpl, parent);
    // The name has to contain kStripButtonName, or the copy's start() would not continue the
    // strip.
    copy->name = std::string(menu::kStripButtonName) + "_" + std::to_string(n);
    const Vec3 p = entity().localPosition();
    // The copy stands one page to the right and ten levels on: button 3 produces button 13 at its
    // own height.
    copy->setLocalPosition({p.x + stripPageStep(), p.y, p.z});
    if (Text* t = textOf(copy->find(kTextChild))) t->text = std::to_string(number + 10);
    // Copies grow from the template too, never from a live button.
    if (auto* b = copy->getComponent<LevelButton>()) b->Tov_buttonPrefab = Tov_buttonPrefab;
  } else {
    // A button that makes no copy records its negated x as the scroll limit that ScrolLevelForwad
    // reads. The last such button to run decides the value.
    StaticStrings::LevelsMenuMaxScrollRight = -x;
    if (menuCtl) menuCtl->ScrollMenuToCurrentLevel = true;
  }
  if (StaticStrings::UnlockAllLevels && menuCtl) menuCtl->ScrollMenuToCurrentLevel = true;

  // SetBtnVal compares against UnlockedLovels, which is set at the top of this method.
  startRoutine(setBtnValNextFrame());

  if (number == g.CurrentLevel) {
    // The strip position that brings this button to kCurrentLevelX, since strip offset plus button
    // x then equals it.
    NextLevelstpos = {kCurrentLevelX - x, 0, 0};
    if (menuCtl) menuCtl->NextLevelstpos = NextLevelstpos;
  }
}

Routine LevelButton::setBtnValNextFrame() {
  co_await NextFrame{};
  SetBtnVal();
}

// With UnlockedLovels at 7, button 3 loses its lock picture, button 7 loses it and also shows the
// pointer, and button 8 becomes locked and keeps the picture.
void LevelButton::SetBtnVal() {
  const int number = stripNumber();
  if (number == UnlockedLovels) hud::setShown(entity().find(kPointerChild), true);
  if (number > UnlockedLovels)
    locked = true;
  else
    hud::setShown(lockedChild(), false);
}

void LevelButton::InitButton(int level, Vec3 position) {
  lvl = level;
  entity().setLocalPosition(position);
  World& w = world();
  const bool open = level < 2 || menu::storedInt(w, StaticStrings::LevelKey(StaticStrings::PrefsUnlockedLevels, level)) != 0 ||
                    StaticStrings::UnlockAllLevels;
  if (open) {
    // Every tenth level shows the castle in place of its number. The number is still written to
    // the hidden text below.
    if (level % 10 == 0) {
      hud::setShown(textObject.get(), false);
      hud::setShown(castleImage.get(), true);
    }
    if (Text* t = textOf(textObject.get())) t->text = std::to_string(level);
    locked = false;
    const int s = menu::storedInt(w, StaticStrings::LevelKey(StaticStrings::PrefsStars, level));
    Entity* st = stars.get();
    // Stored stars count from 1 and the pictures from 0, so 2 stars use starsSprites[1].
    if (s >= 1 && static_cast<size_t>(s) <= starsSprites.size()) {
      hud::setShown(st, true);
      if (auto* img = st ? st->getComponent<Image>() : nullptr) img->sprite = starsSprites[static_cast<size_t>(s - 1)];
    } else {
      // No stars yet, or a stored value no picture stands for.
      hud::setShown(st, false);
    }
  } else {
    hud::setShown(textObject.get(), false);
    if (auto* img = entity().getComponent<Image>()) img->sprite = lockedSprite;
    locked = true;
    hud::setShown(stars.get(), false);
  }
}

Entity* LevelButton::lockedChild() const { return entity().find(kLockedChild); }

// The lock picture blocks a press just as the locked flag does, so both have to be cleared before
// a level opens.
bool LevelButton::lockedChildShown() const {
  const Entity* l = lockedChild();
  return l && l->localScale().x != 0;
}

void LevelButton::refuse() {
  if (auto* a = getComponent<Animator>()) a->playFromStart("LockedShake");
  if (Entity* e = world().find("LockedSound"))
    if (auto* src = e->getComponent<AudioSource>()) src->play();
}

void LevelButton::LoadLevel() {
  if (locked || lockedChildShown()) return refuse();
  menu::startLevel(world(), lvl);
}

void LevelButton::LoadLevel_Tov() {
  // UnlockAllLevels is tested here because SetBtnVal sets the locks without looking at it.
  if ((locked || lockedChildShown()) && !StaticStrings::UnlockAllLevels) return refuse();
  // The label decides, not lvl: growStrip gives its copies a new label but leaves lvl alone.
  const int number = stripNumber();
  if (number < 1 || number > StaticStrings::LevelsCount) return;
  menu::startLevel(world(), number);
}

void LevelButton::LoadNextLevel_Tov() { menu::startLevel(world(), menu::highestUnlocked(world())); }

void LevelButton::ScrolLevelBack() {
  World& w = world();
  Entity* strip = w.findWithTag(menu::kStripParentTag);
  StartGame* menuCtl = menu::menuController(w);
  if (!strip || !menuCtl) return;
  const Vec3 p = strip->localPosition();
  // Never past the strip's start: a press near it stops there.
  const float target = std::min(0.0f, p.x + kScrollStep);
  // Sets the target alone; the strip itself is not moved here.
  menuCtl->NextLevelstpos = {target, p.y, p.z};
}

void LevelButton::ScrolLevelForwad() {
  World& w = world();
  Entity* strip = w.findWithTag(menu::kStripParentTag);
  StartGame* menuCtl = menu::menuController(w);
  if (!strip || !menuCtl) return;
  // The limit is negative when the last button lies right of the origin. With a limit of -3000,
  // the strip at -2900 and a step over 100, the max below stops the target at -3000.
  ScrollMenuTo = StaticStrings::LevelsMenuMaxScrollRight;
  const Vec3 p = strip->localPosition();
  // Never past the last button.
  const float target = std::max(ScrollMenuTo, p.x - kScrollStep);
  menuCtl->NextLevelstpos = {target, p.y, p.z};
}

LEAP_COMPONENT(LevelButton)

}  // namespace leap
