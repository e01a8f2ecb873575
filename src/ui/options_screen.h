// OptionsScreen: the player's options, reached from the main menu and the pause panel (OpenOptions): music and
// effects volume (0 to 100 in steps of 10, heard at once), fullscreen, window size, when the on-screen
// controls show, and the keys and gamepad buttons of every action of the key map.
//
// A binding button waits for the next key (or gamepad button) and gives it to its action; a key already used
// by another action is swapped with it and the message line says so, so no key is ever bound twice. Escape
// cancels the wait. "RESET KEYS" brings back the default keys and buttons. Everything is saved in the
// preference store as it changes (GameSettings, KeyBindings; the window is remembered by the engine).
//
// It sits on the root of the OptionsGUI template, whose canvas draws over everything else; open, it is the
// only screen the menus' keys act on (isOpenIn).
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"
#include "platform/ui/ui_text.h"
#include "ui/game_settings.h"
#include "ui/key_bindings.h"

namespace leap {

class OptionsScreen final : public ComponentT<OptionsScreen> {
 public:
  LEAP_TYPE(OptionsScreen)

  Ref<Entity> panel;         // shown by scale while open
  Ref<Entity> firstButton;   // focused on opening
  Ref<Text> musicValue, effectsValue, fullscreenValue, windowValue, touchValue, message;
  // The binding rows: children "<action id>/Key/Text" and "<action id>/Pad/Text" of this entity.
  Ref<Entity> bindings;

  static void describe(TypeBuilder<OptionsScreen>& t);
  static bool isOpenIn(World& w);

  void start() override;
  void update() override;

  void Open();
  void Close();
  void MusicDown() { stepVolume(settings_.musicVolume, -10); }
  void MusicUp() { stepVolume(settings_.musicVolume, 10); }
  void EffectsDown() { stepVolume(settings_.effectsVolume, -10); }
  void EffectsUp() { stepVolume(settings_.effectsVolume, 10); }
  void ToggleFullscreen();
  void WindowSmaller() { stepWindow(-1); }
  void WindowLarger() { stepWindow(1); }
  void TouchPrev() { stepTouch(-1); }
  void TouchNext() { stepTouch(1); }
  void CaptureKey(int action);
  void CapturePad(int action);
  void ResetKeys();

  bool open() const { return open_; }
  // The action waiting for a key (Count: none) and whether it waits for a gamepad button instead.
  GameAction capturing() const { return capture_; }
  const KeyBindings& keys() const { return keys_; }
  const GameSettings& settings() const { return settings_; }

 private:
  void stepVolume(int& volume, int step);
  void stepWindow(int step);
  void stepTouch(int step);
  void startCapture(int action, bool pad);
  void finishCapture(GameAction swapped, const std::string& what);
  void keysChanged();
  void refresh();
  void setText(Ref<Text>& t, const std::string& s);

  GameSettings settings_;
  KeyBindings keys_;
  bool open_ = false;
  GameAction capture_ = GameAction::Count;
  bool capturePad_ = false;
  int captureFrame_ = -1;
  int frame_ = 0;
};

}  // namespace leap
