/*
 * Builds the device services, hands them to the World in one Services struct and drives the game
 * loop. create() makes them in order of dependence, with null or headless versions when no window
 * is wanted, and returns null if a required one fails. run() then calls frame() until a quit is
 * requested. Each frame polls events, steps the systems and the world, drains the main thread
 * queue and draws if drawNext_ is set; run() chooses that flag for the following frame, so an idle
 * game draws seldom.
 */
#include "platform/engine.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "platform/assets/asset_library.h"
#include "platform/audio/audio_device.h"
#include "platform/device/gfx.h"
#include "platform/device/http.h"
#include "platform/device/input.h"
#include "platform/base/log.h"
#include "platform/base/main_thread_queue.h"
#include "platform/device/prefs.h"
#include "platform/device/url_service.h"
#include "platform/device/window_events.h"
#include "platform/device/window_memory.h"
#include "platform/base/random.h"
#include "platform/scene/world.h"

namespace leap {

namespace fs = std::filesystem;

// Four quiet waits of 250 ms make one redraw a second.
constexpr int kIdleFrameMs = 250;
constexpr int kIdleFramesPerDraw = 4;

// For a program at /opt/g/bin/leapling this tries /opt/g/bin/data, /opt/g/data and
// /opt/g/share/leapling/data. A folder counts only if it holds project.xml. The built-in fallback
// is returned unchecked; create() tests that the folder exists.
std::string Engine::findDataDir() {
  // Installed layout first (data/ beside the program), then the source tree the program was built from.
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Installed: <prefix>/bin/leapling with <prefix>/share/leapling/data.
    for (fs::path p : {exe.parent_path() / "data", exe.parent_path().parent_path() / "data",
                       exe.parent_path().parent_path() / "share" / "leapling" / "data"})
      if (fs::is_regular_file(p / "project.xml", ec)) return p.string();
  }
  return LEAPLING_SOURCE_DATA_DIR;
}

std::unique_ptr<Engine> Engine::create(const EngineConfig& config, std::string* err) {
  std::unique_ptr<Engine> e(new Engine());
  e->config_ = config;
  e->log_ = std::make_unique<Log>(config.echoLog);
  std::string dataDir = config.dataDir.empty() ? findDataDir() : config.dataDir;
  std::error_code ec;
  if (!fs::is_directory(dataDir, ec)) {
    if (err) *err = "data folder " + dataDir + " does not exist";
    return nullptr;
  }

  // The store opens before the window, which may open where the last run left it.
  std::string saveDir = config.saveDir.empty() ? Prefs::defaultFolder() : config.saveDir;
  std::string perr;
  e->prefs_ = Prefs::open(saveDir, e->log_.get(), &perr);
  if (!e->prefs_) {
    if (err) *err = "cannot open the save folder: " + perr;
    return nullptr;
  }

  if (config.headless) {
    // Both sides must be given; a width alone still yields the default size.
    const bool sized = config.windowWidth > 0 && config.windowHeight > 0;
    e->gfx_ = makeNullGfx(sized ? Vec2i{config.windowWidth, config.windowHeight} : Vec2i{1280, 740});
    e->events_ = makeNullWindowEvents();
    e->audio_ = makeNullAudio();
  } else {
    GfxConfig gc;
    gc.width = config.windowWidth;
    gc.height = config.windowHeight;
    gc.fullscreen = config.fullscreen;
    // A remembered size or place replaces the configured one, but fullscreen applies if either
    // asks for it.
    if (config.rememberWindow) {
      const WindowMemory m = WindowMemory::load(*e->prefs_);
      if (m.sizeKnown) {
        gc.width = m.rect.w;
        gc.height = m.rect.h;
      }
      if (m.placeKnown) {
        gc.x = m.rect.x;
        gc.y = m.rect.y;
      }
      gc.fullscreen = gc.fullscreen || m.fullscreen;
    }
    gc.keepLastFrame = config.keepLastFrame;
    std::string gerr;
    SdlWindow window = openSdlWindow(gc, &gerr);
    if (!window.gfx) {
      if (err) *err = "cannot open the game window: " + gerr;
      return nullptr;
    }
    e->gfx_ = std::move(window.gfx);
    e->events_ = std::move(window.events);
    std::string aerr;
    e->audio_ = makeSdlAudio(&aerr);
    if (!e->audio_) {
      // No sound card is no reason not to play.
      e->log_->line("audio: " + aerr + "; the game goes on without sound");
      e->audio_ = makeNullAudio();
    }
  }
  e->input_ = std::make_unique<Input>();
  e->queue_ = std::make_unique<MainThreadQueue>();
  e->http_ = std::make_unique<HttpClient>(*e->queue_, e->log_.get());
  uint64_t seed = config.seed;
  // Seed 0 means none was chosen: headless runs then use 1 and so start from the same seed each
  // time, while windowed runs take one from the clock.
  if (seed == 0)
    seed = config.headless ? 1 : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  e->random_ = std::make_unique<Random>(seed);
  e->assets_ = std::make_unique<AssetLibrary>(dataDir, e->gfx_.get(), e->audio_.get(), e->log_.get());
  if (config.headless)
    e->urls_ = std::make_unique<HeadlessUrlService>(e->log_.get(), config.storeWebPage);
  else
    e->urls_ = std::make_unique<DesktopUrlService>(e->log_.get(), config.storeWebPage);

  Services& s = e->services_;
  s.gfx = e->gfx_.get();
  s.audio = e->audio_.get();
  s.input = e->input_.get();
  s.prefs = e->prefs_.get();
  s.http = e->http_.get();
  s.log = e->log_.get();
  s.random = e->random_.get();
  s.queue = e->queue_.get();
  s.assets = e->assets_.get();
  s.urls = e->urls_.get();
  s.dataDir = dataDir;
  s.app = config.app;
  // These callbacks keep a bare pointer to the engine, so they must not be called after it is
  // destroyed.
  s.requestFrameRate = [self = e.get()](int fps) { self->setTargetFrameRate(fps); };
  s.requestQuit = [self = e.get()] { self->quit(); };
  if (config.headless) {
    // Headless runs see a fixed date that advances with the frames they step.
    Engine* self = e.get();
    // Copied into the callback, so later changes to the config do not move the date. After 90
    // seconds of frames, now() gives the epoch plus 90 seconds.
    int64_t epoch = config.headlessEpochSeconds;
    s.now = [self, epoch] {
      return std::chrono::system_clock::time_point(std::chrono::seconds(epoch)) +
             std::chrono::duration_cast<std::chrono::system_clock::duration>(
                 std::chrono::duration<double>(self->headlessClock_));
    };
  }
  // The world is built from the services, so every field above has to be filled in first.
  e->world_ = std::make_unique<World>(s);
  std::string projErr;
  std::string project = dataDir + "/project.xml";
  // A missing project.xml is accepted; one that exists but fails to load stops the start.
  if (fs::is_regular_file(project, ec) && !e->world_->loadProjectSettings(project, &projErr)) {
    if (err) *err = projErr;
    return nullptr;
  }
  return e;
}

// The window state is saved first, while gfx and prefs still exist. Systems, world, HTTP client
// and assets then go before the remaining members, because they were handed pointers or references
// to things such as the gfx, the log and the queue.
Engine::~Engine() {
  rememberWindow();
  systems_.clear();
  world_.reset();
  http_.reset();
  assets_.reset();
}

void Engine::rememberWindow() {
  // The null checks matter because a create() that fails early still runs the destructor, possibly
  // before there is a store or a window.
  if (!config_.rememberWindow || config_.headless || !gfx_ || !prefs_) return;
  WindowMemory::save(*prefs_, gfx_->windowPlacement(), gfx_->fullscreen());
}

bool Engine::idle() const { return paused_ || world_->timeScale() == 0; }

// Acts on changes only, so losing the focus and then being minimized pauses audio and world once.
void Engine::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  audio_->pauseAll(paused);
  world_->setApplicationPaused(paused);
}

void Engine::frame(float dt) {
  PlatformEvents ev = events_->poll(*input_);
  if (ev.quit) quitRequested_ = true;
  // If one poll reports both a loss and a return, the engine ends up running.
  if (ev.paused || ev.focusLost) setPaused(true);
  if (ev.resumed || ev.focusGained) setPaused(false);
  if (input_->getKeyDown(Key::F11)) gfx_->setFullscreen(!gfx_->fullscreen());

  for (auto& s : systems_) s->beforeFrame();
  world_->frame(dt);
  queue_->drain();
  // Saves that met another process's lock are tried again here, never waited for.
  if (prefs_ && prefs_->pending()) prefs_->retryPending(world_->time().unscaledTime);
  // Advances by the same dt as the world, which keeps the headless date in step with the frames.
  headlessClock_ += dt;
  audio_->advance(dt);

  // Only drawing is skipped on quiet idle frames; events, world, queue and audio have already
  // advanced.
  if (drawNext_) {
    gfx_->beginFrame();
    for (auto& s : systems_) s->render(world_->time().fixedAlpha);
    gfx_->present();
  }
  // Must come last, after the systems and the world have read this frame's input.
  input_->endFrame();
}

int Engine::run() {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  while (!quitRequested_) {
    auto now = clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    // A long stall (a breakpoint, a dragged window) is not a jump in game time.
    if (dt > 0.1f) dt = 0.1f;
    frame(dt);
    // Idle, the loop steps four times a second or at once on input, and draws only after input or once a
    // second: drawing a large window is most of a frame's cost.
    if (idle() && !quitRequested_) {
      // With a null event SDL only waits and leaves the event queued for the next frame's poll.
      const bool input = SDL_WaitEventTimeout(nullptr, kIdleFrameMs) == 1;
      // The count rises only when no input came, because || stops at the first true; any draw
      // resets it.
      drawNext_ = input || ++quietIdleFrames_ >= kIdleFramesPerDraw;
      if (drawNext_) quietIdleFrames_ = 0;
      // The wait has already paced this round, so the frame rate sleep is passed over.
      continue;
    }
    drawNext_ = true;
    if (targetFrameRate_ > 0) {
      // Measured from the start of the frame, so work counts towards the interval: at 50 frames a
      // second a frame that took 12 ms sleeps about 7 ms, up to 1 ms before the 20 ms mark.
      auto due = now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate_));
      // Leave a little slack for the scheduler; vsync, where there is one, does the fine part.
      if (clock::now() + std::chrono::milliseconds(1) < due) std::this_thread::sleep_until(due - std::chrono::milliseconds(1));
    }
  }
  return 0;
}

}  // namespace leap
