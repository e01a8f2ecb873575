// The outside services a world reaches: devices, storage, network, log and
// randomness. The application owns them; tests and the headless runner give
// headless ones. Any pointer may be null where a world does not need it.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace leap {

class Gfx;
class AudioDevice;
class Input;
class Prefs;
class HttpClient;
class Log;
class Random;
class MainThreadQueue;
class AssetLibrary;
class UrlService;

// What the application itself decides for a run (the game's command-line choices), handed to the scenes with
// the services. The engine only carries it; the game defines what it holds.
struct AppContext {
  virtual ~AppContext() = default;
};

struct Services {
  Gfx* gfx = nullptr;
  AudioDevice* audio = nullptr;
  Input* input = nullptr;
  Prefs* prefs = nullptr;
  HttpClient* http = nullptr;
  Log* log = nullptr;
  Random* random = nullptr;
  MainThreadQueue* queue = nullptr;
  AssetLibrary* assets = nullptr;
  UrlService* urls = nullptr;  // opening outside addresses (store page, privacy policy)
  // Folder with scenes/, templates/, sprites/, maps/ ...
  std::string dataDir;
  // The local date-time; injectable so that tests and headless runs are repeatable.
  std::function<std::chrono::system_clock::time_point()> now;
  // Identifier of the application package.
  std::string packageId = "com.leapling.game";
  // Asks the main loop for this many frames per second. Empty where no loop listens (tests); game thread.
  std::function<void(int)> requestFrameRate;
  // Ends the program after this frame (the menu's Quit). Empty where no loop listens (tests); game thread.
  std::function<void()> requestQuit;
  // The application's context for this run; null in tests and tools that make none. Not owned.
  const AppContext* app = nullptr;
};

}  // namespace leap
