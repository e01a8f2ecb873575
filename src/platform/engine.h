// Engine: owns the services (window or headless devices, preference store,
// HTTP, log, random, asset library) and the world, and runs the main loop.
//
// One frame, in order: window events into Input (and application pause on
// focus loss or minimise), the systems' beforeFrame (the UI event system), the
// world's frame (fixed steps, per-frame calls, timed calls, routines, tweens,
// late calls, deferred destruction and scene loads), work handed over from
// other threads, the systems' render (world, then UI), present.
//
// Headless engines step fixed 1/60 s frames and never open a window or a sound
// device; everything else is the same code.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/services.h"

namespace leap {

class World;
class Gfx;
class WindowEvents;
class AudioDevice;
class Input;
class Prefs;
class HttpClient;
class Log;
class Random;
class MainThreadQueue;
class AssetLibrary;
class UrlService;

// A per-frame system around the world (rendering, UI input). Owned by the engine.
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  // Before the world's frame: turn this frame's input into events.
  virtual void beforeFrame() {}
  // After the world's frame: draw. `alpha` lies between the last two physics steps.
  virtual void render(float /*alpha*/) {}
};

struct EngineConfig {
  bool headless = false;
  std::string dataDir;  // empty: the data folder beside the program, else the source tree's
  std::string saveDir;  // empty: the user data folder
  bool memoryPrefs = false;  // a throw-away store (tests)
  uint64_t seed = 0;         // 0: from the clock (windowed) / 1 (headless)
  // 0 x 0: the size remembered from the last run, else one that fits the desktop (headless: 1280 x 740).
  int windowWidth = 1280, windowHeight = 740;
  bool fullscreen = false;
  // Open the window where the last run left it and remember where this one ends (size, place, fullscreen).
  // Off for windows whose size the command line chose (tests, screenshots).
  bool rememberWindow = false;
  bool keepLastFrame = false;  // for screenshots of a GPU-rendered window
  bool echoLog = false;
  // The local date-time of headless runs: fixed, so that runs repeat exactly.
  int64_t headlessEpochSeconds = 1'800'000'000;
  // Where the game's store link ("market://details?id=...") leads on the desktop: this page + "id=<package>".
  std::string storeWebPage = "https://play.google.com/store/apps/details?";
  // The application's context, put into the services as they are (not owned; it must outlive the engine).
  const AppContext* app = nullptr;
};

class Engine {
 public:
  // Null with an error naming what failed (data folder, save folder, window...).
  static std::unique_ptr<Engine> create(const EngineConfig& config, std::string* err);
  ~Engine();

  World& world() { return *world_; }
  Services& services() { return services_; }
  Gfx& gfx() { return *gfx_; }
  Input& input() { return *input_; }
  Log& log() { return *log_; }
  AudioDevice& audio() { return *audio_; }
  const EngineConfig& config() const { return config_; }
  bool headless() const { return config_.headless; }

  void addSystem(std::unique_ptr<FrameSystem> s) { systems_.push_back(std::move(s)); }

  // One frame of `dt` real seconds (headless callers pass 1/60).
  void frame(float dt);
  // Runs windowed frames until the window closes or quit() is called.
  int run();
  void quit() { quitRequested_ = true; }
  // Frames per second the windowed loop aims at (it sleeps when a frame is early).
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  bool quitRequested() const { return quitRequested_; }
  // Sends the application to the background and back (focus, minimise, scripts).
  void setPaused(bool paused);

  // Where the data folder is when none is given.
  static std::string findDataDir();

 private:
  Engine() = default;
  EngineConfig config_;
  std::unique_ptr<Log> log_;
  std::unique_ptr<Gfx> gfx_;
  std::unique_ptr<WindowEvents> events_;  // reads the window: destroyed before gfx_
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<MainThreadQueue> queue_;
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<AssetLibrary> assets_;
  std::unique_ptr<UrlService> urls_;
  Services services_;
  std::unique_ptr<World> world_;
  std::vector<std::unique_ptr<FrameSystem>> systems_;
  void rememberWindow();
  // In the background, minimised, or with the game stopped by a panel: the loop waits for input instead of
  // drawing at full rate.
  bool idle() const;

  bool quitRequested_ = false;
  bool paused_ = false;
  bool drawNext_ = true;
  int quietIdleFrames_ = 0;
  double headlessClock_ = 0;
  int targetFrameRate_ = 60;
};

}  // namespace leap
