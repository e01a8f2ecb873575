// AdNetworks: the three advert networks as this platform has them, simulated in the engine in place of the
// phone client libraries. The clients (admob_client.h, audience_network_client.h, nimbo_client.h) hold ad
// objects (AdSlot) and call load and show here; this class plays the network's side: a load fills or fails after
// its latency, a show puts an advert over the game (through the presenter) and, when it ends, sends that
// network's events in that network's order, with the faults its behaviour asks for (ad_behaviour.h).
//
// Threads: everything here runs on the game thread, and every event reaches the game through the
// MainThreadQueue, so handlers run between frames like a real network's would. step() is called once per frame
// by the engine with the real frame time; the adverts run in real time, whatever the game's time scale.
//
// While an advert is on screen `covering()` is true and the engine keeps the game paused beneath it (see
// Engine::frame); the cover ends through the queue after the advert's last event, so handlers see the events
// first and then the return of the game.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_behaviour.h"

namespace leap {

class MainThreadQueue;

enum class AdKind { Interstitial, Rewarded };

// Everything a network tells its client, as one vocabulary; each client turns these into its own callbacks.
enum class AdEvent {
  Loaded,
  FailedToLoad,       // with the failure message
  Opening,            // AdMob: the advert opens
  Impression,         // Audience Network
  Click,
  Reward,             // AdMob reward earned, Audience Network complete, Nimbo Finished
  Closed,             // AdMob closed, Audience Network did close, Nimbo Skipped (not finished)
  ActivityDestroyed,  // Audience Network: the advert's activity went away
  Validated,          // Audience Network rewarded: server validation
  ShowFailed,         // Nimbo: Failed
};

// One advert object of a client library (an AdMob interstitial, an Audience Network rewarded video, a Nimbo Ads
// placement). Owned by its client; the networks hold it weakly, so events of a released object are dropped.
struct AdSlot {
  enum class State { Empty, Loading, Loaded, Showing };
  AdNetwork network = AdNetwork::Admob;
  AdKind kind = AdKind::Interstitial;
  std::string unitId;
  State state = State::Empty;
  // Called on the game thread for each event of this object.
  std::function<void(AdEvent, const std::string&)> deliver;
  // Audience Network delivers only while the object it was registered with lives; empty: always.
  std::function<bool()> receiverAlive;
};

// What the window shows of an advert. The engine gives one that puts a card into the world's UI.
class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  virtual void open(AdNetwork network, AdKind kind, int serial) = 0;
  // Each frame while open: seconds played, the advert's length, whether its close button works yet.
  virtual void progress(float played, float length, bool closable, bool completed) = 0;
  virtual void close() = 0;
};

class AdNetworks {
 public:
  static constexpr float kInterstitialSeconds = 5;  // closes itself after this long in headless runs
  static constexpr float kInterstitialCloseAfter = 3;  // the close button works after this long
  static constexpr float kRewardedSeconds = 5;      // the video's length; closing earlier forfeits the reward
  static constexpr float kHeadlessCloseDelay = 0.5f;  // after a finished video, before it closes itself

  struct Shown {
    AdNetwork network;
    AdKind kind;
    double gameTime;
  };

  explicit AdNetworks(MainThreadQueue& queue);
  AdNetworks(const AdNetworks&) = delete;
  AdNetworks& operator=(const AdNetworks&) = delete;

  void setBehaviour(const AdsBehaviour& b) { behaviour_ = b; }
  const AdsBehaviour& behaviour() const { return behaviour_; }
  // Headless runs have nobody to close an advert: it closes itself after its length.
  void setSelfClosing(bool on) { selfClosing_ = on; }
  void setPresenter(AdPresenter* p) { presenter_ = p; }
  // Game time for the record of shows; set by the engine.
  std::function<double()> gameClock;
  // Called with true when an advert starts covering the game and false (through the queue, after the
  // advert's events) when it has gone.
  std::function<void(bool)> onCover;

  // ---- for the clients ----
  // Starts a load (a slot already loaded stays loaded; one loading is left alone).
  void load(const std::shared_ptr<AdSlot>& slot);
  // Shows a loaded slot. False, and nothing happens, when it is not loaded or another advert is on screen.
  bool show(const std::shared_ptr<AdSlot>& slot);
  // Nimbo Ads keeps its own placements; they load after initialise and again after each show.
  bool nimboInitialized() const { return nimboInit_; }
  void nimboInitialize(const std::string& gameId);
  bool nimboReady(const std::string& placement) const;
  // Shows a placement; `result` gets the Nimbo event (Reward, Closed or ShowFailed) on the game thread.
  void nimboShow(const std::string& placement, std::function<void(AdEvent)> result);

  // ---- for the window and the input script ----
  bool covering() const { return open_ != nullptr; }
  // The player closes the advert (or skips the video): allowed once closable.
  void closeByPlayer();
  void clickByPlayer();

  // One frame of real time: loads progress, the open advert plays.
  void step(float dt);

  // ---- record (for the state dump) ----
  const std::vector<Shown>& shown() const { return shown_; }
  // Whether some object of that network and kind is loaded (Nimbo: its placement is ready).
  bool anyLoaded(AdNetwork n, AdKind k) const;

 private:
  struct Pending {
    std::weak_ptr<AdSlot> slot;
    float left;
  };
  struct Open {
    std::weak_ptr<AdSlot> slot;
    AdNetwork network;
    AdKind kind;
    float played = 0;
    bool completed = false;
  };

  void post(const std::weak_ptr<AdSlot>& slot, AdEvent ev, std::string msg = {});
  void finish(bool byPlayer);
  std::shared_ptr<AdSlot> nimboSlot(const std::string& placement) const;

  MainThreadQueue& queue_;
  AdsBehaviour behaviour_;
  bool selfClosing_ = false;
  AdPresenter* presenter_ = nullptr;
  std::vector<Pending> pending_;
  std::vector<std::weak_ptr<AdSlot>> live_;  // every slot ever loaded, for anyLoaded
  std::unique_ptr<Open> open_;
  int attempts_[kAdNetworkCount] = {};
  std::vector<Shown> shown_;
  bool nimboInit_ = false;
  std::shared_ptr<AdSlot> nimboVideo_, nimboRewarded_;
  std::function<void(AdEvent)> nimboResult_;
};

}  // namespace leap
