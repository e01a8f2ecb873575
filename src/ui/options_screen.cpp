/*
 * Edits the player's settings and key bindings and puts each change into effect as it is made.
 * Settings and bindings are held as copies, loaded from the preference store at start and again on
 * Open; each step changes the copy, saves it, applies it where needed and ends in refresh(), which
 * redraws all labels from the current state. Rebinding spans several frames: startCapture() begins
 * a wait, update() looks for the answer, and finishCapture() ends it. The wait lives in capture_,
 * where Count means none, and every way out of it must also release MenuFocus::hold.
 */
#include "ui/options_screen.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/audio/audio_device.h"
#include "platform/device/gfx.h"
#include "platform/device/input.h"
#include "platform/device/window_fit.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_button.h"
#include "ui/hud_helpers.h"
#include "ui/menu_focus.h"

namespace leap {

namespace {
std::string upper(std::string_view s) {
  std::string out(s);
  // The cast matters: toupper is undefined for negative values, which a plain char may hold.
  for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}
std::string keyLabel(Key k) { return upper(keyName(k)); }
}  // namespace

void OptionsScreen::describe(TypeBuilder<OptionsScreen>& t) {
  using O = OptionsScreen;
  t.field("panel", &O::panel)
      .field("firstButton", &O::firstButton)
      .field("musicValue", &O::musicValue)
      .field("effectsValue", &O::effectsValue)
      .field("fullscreenValue", &O::fullscreenValue)
      .field("windowValue", &O::windowValue)
      .field("touchValue", &O::touchValue)
      .field("message", &O::message)
      .field("bindings", &O::bindings)
      .state("open", &O::open_);
  t.op("Open", &O::Open)
      .op("Close", &O::Close)
      .op("MusicDown", &O::MusicDown)
      .op("MusicUp", &O::MusicUp)
      .op("EffectsDown", &O::EffectsDown)
      .op("EffectsUp", &O::EffectsUp)
      .op("ToggleFullscreen", &O::ToggleFullscreen)
      .op("WindowSmaller", &O::WindowSmaller)
      .op("WindowLarger", &O::WindowLarger)
      .op("TouchPrev", &O::TouchPrev)
      .op("TouchNext", &O::TouchNext)
      .op("CaptureKey", &O::CaptureKey)
      .op("CapturePad", &O::CapturePad)
      .op("ResetKeys", &O::ResetKeys);
}

// Static, so callers need no reference to the screen; a disabled or inactive one does not count
// even if its open flag is set.
bool OptionsScreen::isOpenIn(World& w) {
  for (Component* c : w.componentsOfType(staticType()))
    if (c && c->isActiveAndEnabled() && static_cast<OptionsScreen*>(c)->open_) return true;
  return false;
}

void OptionsScreen::start() {
  hud::setShown(panel.get(), false);
  settings_ = GameSettings::load(world().services().prefs);
  keys_ = KeyBindings::load(world().services().prefs);
  refresh();
}

// Loads again because the store may have changed since start, and drops any old wait and message
// before the panel shows.
void OptionsScreen::Open() {
  settings_ = GameSettings::load(world().services().prefs);
  keys_ = KeyBindings::load(world().services().prefs);
  open_ = true;
  capture_ = GameAction::Count;
  setText(message, "");
  refresh();
  hud::setShown(panel.get(), true);
  if (Entity* e = firstButton.get())
    if (auto* b = e->getComponent<Button>()) b->focus();
}

// May come in the middle of a wait, so it ends the wait too; the hold flag is static and would
// otherwise stay set after the screen is gone.
void OptionsScreen::Close() {
  capture_ = GameAction::Count;
  MenuFocus::hold = false;
  open_ = false;
  hud::setShown(panel.get(), false);
}

void OptionsScreen::stepVolume(int& volume, int step) {
  // The integer division snaps odd stored values to tens: 75 goes up to 80 (85 cut down) and down
  // to 60 (65 cut down). volume refers into settings_, so the save below writes the new value.
  volume = std::clamp((volume + step) / 10 * 10, 0, 100);
  settings_.save(world().services().prefs);
  if (AudioDevice* a = world().services().audio) settings_.applyAudio(*a);
  refresh();
}

void OptionsScreen::ToggleFullscreen() {
  if (Gfx* g = world().services().gfx) g->setFullscreen(!g->fullscreen());
  refresh();
}

void OptionsScreen::stepWindow(int step) {
  Gfx* g = world().services().gfx;
  if (!g) return;
  if (g->fullscreen()) {
    setText(message, "LEAVE FULLSCREEN TO CHOOSE A WINDOW SIZE");
    return;
  }
  const std::vector<Vec2i> choices = windowSizeChoices(g->usableDesktop());
  const int w = g->windowPlacement().w;
  // The size nearest the window's own (a window the player dragged to any size steps from there).
  size_t at = 0;
  // The strict comparison keeps the earlier choice on a tie.
  for (size_t i = 1; i < choices.size(); ++i)
    if (std::abs(choices[i].x - w) < std::abs(choices[at].x - w)) at = i;
  // At either end of the list the step has no effect; sizes do not wrap round.
  const int next = std::clamp(int(at) + step, 0, int(choices.size()) - 1);
  g->resizeWindow(choices[size_t(next)]);
  refresh();
}

void OptionsScreen::stepTouch(int step) {
  // Wraps round the three modes; the added 3 keeps the sum from going negative: from 0, a step of
  // -1 gives 2, and from 2, a step of 1 gives 0.
  const int n = (int(settings_.touchControls) + step + 3) % 3;
  settings_.touchControls = static_cast<TouchControlsMode>(n);
  settings_.save(world().services().prefs);
  refresh();
}

void OptionsScreen::CaptureKey(int action) { startCapture(action, false); }
void OptionsScreen::CapturePad(int action) { startCapture(action, true); }

void OptionsScreen::startCapture(int action, bool pad) {
  // The action arrives as a plain int from the button's binding, so it is checked before the cast.
  if (action < 0 || action >= kGameActionCount) return;
  const auto a = static_cast<GameAction>(action);
  // The press that binds a gamepad's A also clicks the focused button, which is this one: not a new wait.
  if (capture_ == a && capturePad_ == pad) return;
  capture_ = a;
  capturePad_ = pad;
  // update() compares this with its own frame count to skip the press that started the wait.
  captureFrame_ = frame_;
  MenuFocus::hold = true;
  const std::string what = KeyBindings::info(a).label;
  setText(message, pad ? "PRESS A GAMEPAD BUTTON FOR " + what + " (ESCAPE: CANCEL)"
                       : "PRESS A KEY FOR " + what + " (ESCAPE: CANCEL)");
  refresh();
}

// swapped is the action that held the key before, or Count when none did. The wait is cleared
// before keysChanged(), whose refresh would otherwise still draw "..." in the row.
void OptionsScreen::finishCapture(GameAction swapped, const std::string& what) {
  if (swapped != GameAction::Count)
    setText(message, what + " WAS ON " + KeyBindings::info(swapped).label + ": SWAPPED");
  else
    setText(message, "");
  capture_ = GameAction::Count;
  MenuFocus::hold = false;
  keysChanged();
}

void OptionsScreen::ResetKeys() {
  keys_.reset();
  capture_ = GameAction::Count;
  MenuFocus::hold = false;
  setText(message, "KEYS AND BUTTONS ARE BACK TO THEIR DEFAULTS");
  keysChanged();
}

// Saves the bindings, hands them to the live input so they work at once, and redraws the rows.
void OptionsScreen::keysChanged() {
  keys_.save(world().services().prefs);
  if (Input* in = world().services().input) keys_.applyTo(*in);
  refresh();
}

void OptionsScreen::update() {
  // Counts even while closed, so frame numbers never repeat between one opening and the next.
  ++frame_;
  if (!open_) return;
  Input* in = world().services().input;
  if (!in) return;
  if (capture_ == GameAction::Count) {
    if (in->navPressed(Nav::Back)) Close();
    return;
  }
  // A wait begun at count 20 ignores update 21 and listens from 22.
  if (frame_ == captureFrame_ + 1) return;  // the press that began the wait is not its answer
  const Key k = in->physicalKeyDown();
  // Escape cancels either wait. Back from another source cancels only a key wait: in a gamepad
  // wait that button may be the answer, and a key that also means Back is bound, not taken as a
  // cancel.
  if (k == Key::Escape || (!capturePad_ && k == Key::None && in->navPressed(Nav::Back))) {
    capture_ = GameAction::Count;
    MenuFocus::hold = false;
    setText(message, "");
    refresh();
    return;
  }
  if (capturePad_) {
    const int b = in->padButtonDown();
    if (b >= 0) finishCapture(keys_.bindPad(capture_, b), std::string(KeyBindings::padButtonLabel(b)));
  } else if (k != Key::None) {
    // A key that cannot be bound leaves the wait running, so the player can simply press another.
    if (KeyBindings::bindableKey(k))
      finishCapture(keys_.bindKey(capture_, k), keyLabel(k));
    else
      setText(message, "ENTER AND F11 STAY WITH THE MENUS AND THE WINDOW: PRESS ANOTHER KEY");
  }
}

void OptionsScreen::setText(Ref<Text>& t, const std::string& s) {
  // Writes only when the text differs, so refresh() can be called freely; a missing label is
  // skipped.
  if (Text* text = t.get(); text && text->text != s) text->text = s;
}

void OptionsScreen::refresh() {
  setText(musicValue, std::to_string(settings_.musicVolume));
  setText(effectsValue, std::to_string(settings_.effectsVolume));
  setText(touchValue, std::string(GameSettings::touchLabel(settings_.touchControls)));
  const Gfx* g = world().services().gfx;
  const bool full = g && g->fullscreen();
  setText(fullscreenValue, full ? "ON" : "OFF");
  if (g) {
    const RectI r = g->windowPlacement();
    setText(windowValue, full ? "FULLSCREEN" : std::to_string(r.w) + " x " + std::to_string(r.h));
  }
  Entity* rows = bindings.get();
  if (!rows) return;
  for (int i = 0; i < kGameActionCount; ++i) {
    const auto a = static_cast<GameAction>(i);
    const std::string id = KeyBindings::info(a).id;
    const bool waiting = capture_ == a;
    // Only the waiting half of the row shows "..."; the other half keeps its current binding.
    hud::setChildText(rows, id + "/Key/Text", waiting && !capturePad_ ? "..." : keyLabel(keys_.key(a)));
    hud::setChildText(rows, id + "/Pad/Text",
                      waiting && capturePad_ ? "..." : std::string(KeyBindings::padButtonLabel(keys_.padButton(a))));
  }
}

LEAP_COMPONENT(OptionsScreen)

}  // namespace leap
