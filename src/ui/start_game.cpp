/*
 * Turns the stored progress into the menu's opening state, then keeps the level strip gliding to
 * its target. awake settles CurrentLevel first, because the strip's easing and
 * TovUnlockOrLockAllLovels read it; start then picks the view and builds the pages. Progress
 * passes through the preference store, while the first-visit flag, the pending notice and the
 * loading overlay pass through GameManager. LevelSelectGUI is switched by activation and
 * Tov_LevelSelectGUI through hud::setShown, so code that changes the open view must handle both.
 */
#include "ui/start_game.h"

#include <algorithm>
#include <string>

#include "audio/sound_switch.h"
#include "config/static_strings.h"
#include "platform/base/log.h"
#include "platform/device/input.h"
#include "platform/device/prefs.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect_transform.h"
#include "state/game_context.h"
#include "state/game_manager.h"
#include "ui/hud_helpers.h"
#include "ui/level_select_world_view.h"
#include "ui/menu_helpers.h"
#include "ui/toast_controller.h"

namespace leap {

namespace {

void logLine(World& w, const std::string& text) {
  if (Log* l = w.log()) l->line(text);
}

}  // namespace

void StartGame::describe(TypeBuilder<StartGame>& t) {
  t.field("LoadingGUI", &StartGame::LoadingGUI)
      .field("MenuGUI", &StartGame::MenuGUI)
      .field("DialogGUI", &StartGame::DialogGUI)
      .field("CookiesGUI", &StartGame::CookiesGUI)
      .field("SoundButton", &StartGame::SoundButton)
      .field("soundSprites", &StartGame::soundSprites)
      .field("Levels", &StartGame::Levels)
      .field("LevelSelectGUI", &StartGame::LevelSelectGUI)
      .field("Tov_LevelSelectGUI", &StartGame::Tov_LevelSelectGUI)
      .field("ButtonsGUI", &StartGame::ButtonsGUI)
      .field("levelSelectWorldView", &StartGame::levelSelectWorldView)
      .field("noticeToastPrefab", &StartGame::noticeToastPrefab)
      .state("ShiftClicked", &StartGame::ShiftClicked)
      .state("Levelsinitpos", &StartGame::Levelsinitpos)
      .state("NextLevelstpos", &StartGame::NextLevelstpos)
      .state("ScrollMenuToCurrentLevel", &StartGame::ScrollMenuToCurrentLevel)
      .op("MuteSounds", &StartGame::MuteSounds)
      .op("RateButton", &StartGame::RateButton)
      .op("privacyOpen_", &StartGame::privacyOpen_)
      .op("privacyClose_", &StartGame::privacyClose_)
      .op("TovUnlockOrLockAllLovels", &StartGame::TovUnlockOrLockAllLovels)
      .op("InitWorldsGUI", &StartGame::InitWorldsGUI)
      .op("ShowLevelSelectGUI", &StartGame::ShowLevelSelectGUI)
      .op("ShowMainMenuGUI", &StartGame::ShowMainMenuGUI);
}

void StartGame::awake() {
  World& w = world();
  GameManager& g = GameManager::Instance();
  int level = menu::storedInt(w, StaticStrings::PrefsMaxUnlockedLvl);
  Prefs* prefs = menu::prefsOf(w);
  // Zero or a negative number counts as no progress. Without a preference store the corrections
  // here still apply to this visit, they are just not saved.
  if (level <= 0) {
    level = 1;
    if (prefs) prefs->setInt(StaticStrings::PrefsMaxUnlockedLvl, 1);
  } else if (level == 49) {
    level = 50;
    if (prefs) prefs->setInt(StaticStrings::PrefsMaxUnlockedLvl, 50);
  }
  // A damaged value above the last level must not send the player to a map that does not exist.
  g.CurrentLevel = std::min(level, menu::highestUnlocked(w));
  // The developer unlock lasts only until the next menu is created, since it lives in this flag
  // and not in the stored progress.
  StaticStrings::UnlockAllLevels = false;
}

void StartGame::start() {
  World& w = world();
  GameManager& g = GameManager::Instance();
  // Taken before update can move the strip, because ShowMainMenuGUI puts the strip back to this
  // position.
  if (Entity* lv = Levels.get()) Levelsinitpos = lv->localPosition();
  w.setTimeScale(1);
  if (Entity* d = DialogGUI.get()) d->setActive(true);

  // Only the off state needs work here: when the sound is on, the button keeps the picture the
  // scene gave it.
  if (SoundSwitch::IsOff(w)) {
    showSoundSprite(1);
    SoundSwitch::ApplyStored(w);
  }

  if (w.services().requestFrameRate) w.services().requestFrameRate(StaticStrings::TargetFrameRate);

  if (Entity* m = MenuGUI.get()) m->setActive(true);
  // A level the builder could not build comes back here with its message, on the level selection it was
  // chosen from (or would have been).
  const std::string notice = std::move(g.unbuildableLevelMessage);
  // A moved-from string has no guaranteed content, so it is cleared explicitly; otherwise an old
  // message could appear again on the next visit to the menu.
  g.unbuildableLevelMessage.clear();
  // A waiting notice takes precedence over the first visit, so the player reads it on the level
  // selection and not on the main menu.
  if (g.firstStart && notice.empty()) {
    // The run's first visit opens on the main menu; every later one on the level selection.
    g.firstStart = false;
    if (Entity* ls = LevelSelectGUI.get()) ls->setActive(false);
    hud::setShown(Tov_LevelSelectGUI.get(), false);
  } else {
    if (Entity* ls = LevelSelectGUI.get()) ls->setActive(true);
    ShowLevelSelectGUI();
  }

  g.loadingGUIMenu = LoadingGUI;

  hud::setShown(CookiesGUI.get(), false);
  // The panel is marked as displayed when it goes up, not when it is answered. If the scene has no
  // panel, nothing is stored.
  if (StaticStrings::showCookiesDialog && menu::storedInt(w, StaticStrings::PrefsCookiesDialogDisplayed) == 0) {
    if (Entity* c = CookiesGUI.get()) {
      hud::setShown(c, true);
      if (Prefs* p = menu::prefsOf(w)) p->setInt(StaticStrings::PrefsCookiesDialogDisplayed, 1);
    }
  }

  InitWorldsGUI();
  if (!notice.empty()) ShowNotice(notice);
}

void StartGame::ShowNotice(const std::string& message) {
  ToastController::Show(world(), noticeToastPrefab.get(), message);
}

void StartGame::update() {
  World& w = world();
  if (GameContext::of(w).developerMode)
    if (Input* in = w.services().input) {
      if (in->getKeyDown(Key::LShift)) ShiftClicked = true;
      if (in->getKeyUp(Key::LShift)) ShiftClicked = false;
      // ShiftClicked carries the held key across frames, so U may follow Shift by any number of
      // frames. The release is handled before this test, so a Shift let go in the same frame no
      // longer counts.
      if (ShiftClicked && in->getKeyDown(Key::U)) {
        logLine(w, "unlocking..");
        StaticStrings::UnlockAllLevels = true;
      }
    }

  if (!ScrollMenuToCurrentLevel) return;
  Entity* lv = Levels.get();
  if (!lv) return;
  // The strip's view is hidden by scale, so a parent with zero x scale means nobody sees the strip
  // move. UnlockAllLevels below skips this test.
  const bool stripShown = lv->parent() && lv->parent()->localScale().x > 0;
  if (!((stripShown && GameManager::Instance().CurrentLevel > 1) || StaticStrings::UnlockAllLevels)) return;
  const Vec3 p = lv->localPosition();
  // Each frame covers a share of the remaining way equal to the frame time: with 100 units left
  // and a 0.02 s frame the strip moves 2 units, so it slows down as it nears the target. The clamp
  // keeps a very long frame from overshooting. Only x changes.
  const float k = std::clamp(w.time().deltaTime, 0.0f, 1.0f);
  lv->setLocalPosition(lerp(p, Vec3{NextLevelstpos.x, p.y, p.z}, k));
}

void StartGame::showSoundSprite(int index) {
  Entity* b = SoundButton.get();
  if (!b || index < 0 || static_cast<size_t>(index) >= soundSprites.size()) return;
  if (auto* img = b->getComponent<Image>()) img->sprite = soundSprites[static_cast<size_t>(index)];
}

// Toggle's result is true when the sound is now on, which selects picture 0.
void StartGame::MuteSounds() { showSoundSprite(SoundSwitch::Toggle(world()) ? 0 : 1); }

void StartGame::RateButton() { menu::openOutsideUrl(world(), menu::storePageUrl(world())); }

void StartGame::privacyOpen_() {
  logLine(world(), "privacyOpen_...");
  if (Entity* p = world().find(menu::kPrivacyPanel)) p->setLocalScale({1, 1, 1});
}

void StartGame::privacyClose_() {
  logLine(world(), "privacyClose_...");
  if (Entity* p = world().find(menu::kPrivacyPanel)) p->setLocalScale({0, 0, 1});
}

void StartGame::TovUnlockOrLockAllLovels() {
  World& w = world();
  Prefs* prefs = menu::prefsOf(w);
  // The direction is decided by CurrentLevel, not by the stored value. The scene load afterwards
  // is what makes the change visible, as the menu reads the store only when it is set up.
  if (GameManager::Instance().CurrentLevel < StaticStrings::LevelsCount) {
    logLine(w, "UnLock All");
    if (prefs) prefs->setInt(StaticStrings::PrefsMaxUnlockedLvl, StaticStrings::LevelsCount);
  } else {
    logLine(w, "Lock All");
    if (prefs) prefs->setInt(StaticStrings::PrefsMaxUnlockedLvl, 1);
  }
  w.loadScene(menu::kLoadGameScene);
}

// The shift and the pages are both added to what the container already has, so this belongs to one
// call per menu, made by start. A second call would move the container again and add a second set
// of pages.
void StartGame::InitWorldsGUI() {
  World& w = world();
  Entity* container = ButtonsGUI.get();
  if (!container) return;
  // Levels count from 1 and pages from 0, hence the minus one: level 20 gives 19 / 20 = 0, level
  // 21 gives page 1, and level 45 gives page 2, a shift of 1600 at scale 1.
  const int page = (menu::highestUnlocked(w) - 1) / kLevelsPerPage;
  if (auto* rt = container->getComponent<RectTransform>()) {
    const float shift = kPageWidth * container->localScale().x * static_cast<float>(page);
    Vec2 lo = rt->offsetMin(), hi = rt->offsetMax();
    // Both offsets move by the same amount, so the container slides left without changing its
    // width.
    rt->setOffsetMin({lo.x - shift, lo.y});
    rt->setOffsetMax({hi.x - shift, hi.y});
  }
  Entity* tpl = levelSelectWorldView.get();
  if (!tpl) return;
  const int pages = LevelSelectWorldView::pageCount();
  for (int index = 0; index < pages; ++index) {
    Entity* p = w.instantiate(*tpl, container);
    if (auto* view = p->getComponent<LevelSelectWorldView>()) view->Init(index);
  }
}

void StartGame::ShowLevelSelectGUI() {
  hud::setShown(Tov_LevelSelectGUI.get(), true);
  if (Entity* ls = LevelSelectGUI.get()) ls->setActive(true);
}

void StartGame::ShowMainMenuGUI() {
  if (Entity* ls = LevelSelectGUI.get()) ls->setActive(false);
  hud::setShown(Tov_LevelSelectGUI.get(), false);
  if (Entity* lv = Levels.get()) lv->setLocalPosition(Levelsinitpos);
}

LEAP_COMPONENT(StartGame)

}  // namespace leap
