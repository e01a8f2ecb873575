// AdRequests: what the screens ask of the advert controller. AdsController is the one implementation in play;
// tests put a recording stand-in in its place.
//
// Reach it through GameManager::Instance().ads(world()): null when the world has none (a build or a test without
// adverts simply shows none).
#pragma once

namespace leap {

class AdRequests {
 public:
  // An advert occasion (Enums::AdLocation as an int): the controller decides whether one is shown.
  virtual void loadAd(int location) = 0;

 protected:
  ~AdRequests() = default;
};

}  // namespace leap
