// RewardedVideoReady: what the game-over screen asks the advert side before it offers the skip-level video: is an
// AdMob rewarded video loaded, is the Nimbo Ads placement "rewardedVideo" ready? The advert components install
// the two answers when they start; until they do, both are no, so a build without adverts never shows the
// skip-level button. The Audience Network video is deliberately not asked: that screen never offers it.
//
// Game thread only. An installed function must not change the world; it is asked once per game-over screen.
#pragma once

#include <functional>

#include "config/static_strings.h"

namespace leap {

class World;

struct RewardedVideoReady {
  static inline std::function<bool(World&)> admobLoaded;
  static inline std::function<bool(World&)> nimboReady;

  // The offer rule of the game-over screen: an enabled AdMob video that is loaded, or an enabled Nimbo Ads
  // video that is ready.
  static bool CanOfferSkipLevel(World& w) {
    return (StaticStrings::EnableGoogleRewardedVideo_id1 && admobLoaded && admobLoaded(w)) ||
           (StaticStrings::EnableNimboRewardedVideo_id3 && nimboReady && nimboReady(w));
  }
};

}  // namespace leap
