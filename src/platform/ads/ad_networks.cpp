/*
 * Runs each advert slot through Empty, Loading, Loaded and Showing and back to Empty. load adds a
 * timed entry, step counts it down and settles it, show puts a loaded slot into open_, and step or
 * the player ends the advert through finish. open_ is the single advert on screen, and while it is
 * set other shows are refused. Events leave through post and the main thread queue, so the order
 * of the post calls matters.
 */
#include "platform/ads/ad_networks.h"

#include <algorithm>

#include "platform/base/main_thread_queue.h"

namespace leap {

namespace {
constexpr const char* kNimboVideo = "video";
constexpr const char* kNimboRewarded = "rewardedVideo";
}  // namespace

AdNetworks::AdNetworks(MainThreadQueue& queue) : queue_(queue) {}

// The closure holds only a weak reference and checks again when it runs, so an event is dropped if
// the slot, its handler or its receiver has gone since it was posted.
void AdNetworks::post(const std::weak_ptr<AdSlot>& slot, AdEvent ev, std::string msg) {
  queue_.post([slot, ev, msg = std::move(msg)] {
    auto s = slot.lock();
    if (!s || !s->deliver) return;
    if (s->receiverAlive && !s->receiverAlive()) return;
    // A copy: the handler may release the ad object, and the function with it.
    auto deliver = s->deliver;
    deliver(ev, msg);
  });
}

void AdNetworks::load(const std::shared_ptr<AdSlot>& slot) {
  if (!slot || slot->state == AdSlot::State::Loading || slot->state == AdSlot::State::Loaded) return;
  if (slot->state == AdSlot::State::Showing) return;
  slot->state = AdSlot::State::Loading;
  // The latency is fixed here, while step reads the fill rule only when the load finishes, so a
  // change of behaviour in between affects the outcome but not the wait.
  pending_.push_back({slot, behaviour_.of(slot->network).latencySeconds});
  live_.erase(std::remove_if(live_.begin(), live_.end(), [](auto& w) { return w.expired(); }), live_.end());
  live_.push_back(slot);
}

bool AdNetworks::show(const std::shared_ptr<AdSlot>& slot) {
  if (!slot || slot->state != AdSlot::State::Loaded || open_) return false;
  slot->state = AdSlot::State::Showing;
  open_ = std::make_unique<Open>();
  open_->slot = slot;
  open_->network = slot->network;
  open_->kind = slot->kind;
  // Recorded before the presenter opens, as the list's size is the serial passed to it; the first
  // advert gets 1.
  shown_.push_back({slot->network, slot->kind, gameClock ? gameClock() : 0.0});
  if (slot->network == AdNetwork::Admob) post(slot, AdEvent::Opening);
  if (slot->network == AdNetwork::Facebook) post(slot, AdEvent::Impression);
  // A phone pauses the game under the advert once the current step is over (the screen that asked for it has
  // marked itself open by then).
  queue_.post([this] {
    if (onCover) onCover(true);
  });
  if (presenter_) presenter_->open(slot->network, slot->kind, static_cast<int>(shown_.size()));
  return true;
}

std::shared_ptr<AdSlot> AdNetworks::nimboSlot(const std::string& placement) const {
  if (placement == kNimboVideo) return nimboVideo_;
  if (placement == kNimboRewarded) return nimboRewarded_;
  return nullptr;
}

void AdNetworks::nimboInitialize(const std::string& gameId) {
  if (nimboInit_) return;
  nimboInit_ = true;
  auto make = [&](AdKind kind) {
    auto s = std::make_shared<AdSlot>();
    s->network = AdNetwork::Nimbo;
    s->kind = kind;
    s->unitId = gameId;
    return s;
  };
  nimboVideo_ = make(AdKind::Interstitial);
  nimboRewarded_ = make(AdKind::Rewarded);
  // Only the rewarded placement reports a result, to whoever asked for the current show.
  nimboRewarded_->deliver = [this](AdEvent ev, const std::string&) {
    if (ev == AdEvent::Reward || ev == AdEvent::Closed || ev == AdEvent::ShowFailed)
      if (nimboResult_) nimboResult_(ev);
  };
  load(nimboVideo_);
  load(nimboRewarded_);
}

bool AdNetworks::nimboReady(const std::string& placement) const {
  auto s = nimboSlot(placement);
  return s && s->state == AdSlot::State::Loaded;
}

void AdNetworks::nimboShow(const std::string& placement, std::function<void(AdEvent)> result) {
  auto s = nimboSlot(placement);
  if (!s) return;
  // Stored before the showFails test, since ShowFailed also reaches the caller through it. For the
  // "video" placement the result is neither stored nor called.
  if (s == nimboRewarded_) nimboResult_ = std::move(result);
  if (behaviour_.of(AdNetwork::Nimbo).showFails) {
    if (s == nimboRewarded_) post(s, AdEvent::ShowFailed);
    return;
  }
  // Nimbo shows whatever it has; with nothing ready the show is silently nothing.
  show(s);
}

void AdNetworks::closeByPlayer() {
  if (!open_) return;
  const bool closable = open_->kind == AdKind::Rewarded || open_->played >= kInterstitialCloseAfter;
  if (closable) finish(true);
}

void AdNetworks::clickByPlayer() {
  if (open_) post(open_->slot, AdEvent::Click);
}

void AdNetworks::finish(bool /*byPlayer*/) {
  // Taking open_ first ends covering(), and the slot must be Empty before the load below, which
  // ignores one that is Showing. The slot may have been released by now: its events are then
  // dropped, but the card and the cover still go.
  std::unique_ptr<Open> o = std::move(open_);
  const AdNetworkBehaviour& b = behaviour_.of(o->network);
  auto slot = o->slot.lock();
  if (slot) slot->state = AdSlot::State::Empty;
  if (presenter_) presenter_->close();

  auto rewards = [&] {
    post(o->slot, AdEvent::Reward);
    if (b.rewardTwice) post(o->slot, AdEvent::Reward);
  };
  if (o->network == AdNetwork::Nimbo) {
    // A finished Nimbo video reports Reward in place of Closed, so the two never both follow one
    // show.
    if (o->kind == AdKind::Rewarded && !b.closeMissing) {
      if (o->completed) rewards();
      else post(o->slot, AdEvent::Closed);
    }
    // The placement fills again for the next show.
    if (slot) load(slot);
  } else {
    // With destroyedBeforeClose set, Closed is withheld for both AdMob and Audience Network, but
    // ActivityDestroyed is sent for Audience Network alone.
    const bool destroyed = b.destroyedBeforeClose && o->network == AdNetwork::Facebook;
    if (destroyed) post(o->slot, AdEvent::ActivityDestroyed);
    if (!destroyed && !b.closeMissing && !b.destroyedBeforeClose) post(o->slot, AdEvent::Closed);
    if (o->kind == AdKind::Rewarded && o->completed && b.rewardAfterClose) rewards();
  }
  // The game comes back after the advert's last event.
  queue_.post([this] {
    if (onCover) onCover(false);
  });
}

void AdNetworks::step(float dt) {
  // Loads finish in the order they were started.
  for (size_t i = 0; i < pending_.size();) {
    Pending& p = pending_[i];
    p.left -= dt;
    auto slot = p.slot.lock();
    // A released slot, or one no longer loading, leaves without counting as an attempt. Erasing
    // shifts the next entry into place i, so i stays.
    if (!slot || slot->state != AdSlot::State::Loading) {
      pending_.erase(pending_.begin() + static_cast<long>(i));
      continue;
    }
    // The small margin absorbs float error from repeated subtraction, which could otherwise cost a
    // load one more frame.
    if (p.left > 1e-6f) {
      ++i;
      continue;
    }
    const AdNetworkBehaviour& b = behaviour_.of(slot->network);
    // Attempts are counted per network across both kinds: with fill=2, if an interstitial load
    // finishes first and a rewarded one second, only the rewarded one fills.
    int attempt = ++attempts_[static_cast<int>(slot->network)];
    if (b.fills(attempt)) {
      slot->state = AdSlot::State::Loaded;
      post(slot, AdEvent::Loaded);
    } else {
      slot->state = AdSlot::State::Empty;
      post(slot, AdEvent::FailedToLoad, b.failMessage);
    }
    pending_.erase(pending_.begin() + static_cast<long>(i));
  }

  if (!open_) return;
  open_->played += dt;
  const float length = open_->kind == AdKind::Rewarded ? kRewardedSeconds : kInterstitialSeconds;
  if (open_->kind == AdKind::Rewarded && !open_->completed && open_->played >= length - 1e-4f) {
    open_->completed = true;
    const AdNetworkBehaviour& b = behaviour_.of(open_->network);
    // AdMob and Audience Network tell of the reward while the advert is still up; Nimbo only in its result.
    if (open_->network != AdNetwork::Nimbo && !b.rewardAfterClose) {
      post(open_->slot, AdEvent::Reward);
      if (b.rewardTwice) post(open_->slot, AdEvent::Reward);
    }
  }
  const bool closable = open_->kind == AdKind::Rewarded || open_->played >= kInterstitialCloseAfter;
  if (presenter_) presenter_->progress(open_->played, length, closable, open_->completed);
  // When self-closing, an interstitial ends at 5 s and a rewarded video at 5.5 s, after completed
  // was set at 5. finish comes last because it empties open_.
  const float selfClose = open_->kind == AdKind::Rewarded ? length + kHeadlessCloseDelay : length;
  if (selfClosing_ && open_->played >= selfClose - 1e-4f) finish(false);
}

bool AdNetworks::anyLoaded(AdNetwork n, AdKind k) const {
  if (n == AdNetwork::Nimbo) return nimboReady(k == AdKind::Rewarded ? kNimboRewarded : kNimboVideo);
  for (const auto& w : live_)
    if (auto s = w.lock())
      if (s->network == n && s->kind == k && s->state == AdSlot::State::Loaded) return true;
  return false;
}

}  // namespace leap
