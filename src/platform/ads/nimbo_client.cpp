/*
 * Forwards each call to the ad networks object; without one, the queries answer false and the
 * other calls do nothing.
 */
#include "platform/ads/nimbo_client.h"

#include "platform/ads/ad_networks.h"

namespace leap {

bool NimboAdsClient::IsInitialized() const { return networks_ && networks_->nimboInitialized(); }

void NimboAdsClient::Initialize(const std::string& gameId) {
  if (networks_) networks_->nimboInitialize(gameId);
}

bool NimboAdsClient::IsReady(const std::string& placement) const {
  return networks_ && networks_->nimboReady(placement);
}

void NimboAdsClient::Show(const std::string& placement) {
  if (networks_) networks_->nimboShow(placement, nullptr);
}

void NimboAdsClient::Show(const std::string& placement, std::function<void(NimboShowResult)> resultCallback) {
  // Without a network the callback is dropped, not called with Failed.
  if (!networks_) return;
  networks_->nimboShow(placement, [cb = std::move(resultCallback)](AdEvent ev) {
    if (!cb) return;
    // Reward gives Finished, Closed gives Skipped, and whatever else arrives gives Failed.
    cb(ev == AdEvent::Reward ? NimboShowResult::Finished
                             : ev == AdEvent::Closed ? NimboShowResult::Skipped : NimboShowResult::Failed);
  });
}

}  // namespace leap
