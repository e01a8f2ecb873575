// The Nimbo Ads client: initialise with a game id, then show placements by name. Placement "video" is an
// interstitial with no result; "rewardedVideo" is asked whether it is ready and reports Failed, Skipped or
// Finished to the callback given to Show, on the game thread between frames.
#pragma once

#include <functional>
#include <string>

namespace leap {

class AdNetworks;

enum class NimboShowResult { Failed, Skipped, Finished };

class NimboAdsClient {
 public:
  explicit NimboAdsClient(AdNetworks* networks) : networks_(networks) {}

  bool IsSupported() const { return networks_ != nullptr; }
  bool IsInitialized() const;
  void Initialize(const std::string& gameId);
  bool IsReady(const std::string& placement) const;
  void Show(const std::string& placement);
  void Show(const std::string& placement, std::function<void(NimboShowResult)> resultCallback);

 private:
  AdNetworks* networks_;
};

}  // namespace leap
