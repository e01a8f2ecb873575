// The simulated adverts as the player sees them: a full-screen card put into the world's UI over everything
// else, from the template "AdOverlay" (data/templates/AdOverlay.xml). An interstitial is an advert card (one of
// the game's worlds with the hero, the network's name and "Advertisement") with a close button that works
// after a short countdown; a rewarded video is a panel that plays for a few seconds with a progress bar and
// can be closed at any time (before its end, the video is not completed).
//
// The card's elements have names an input script can tap: "AdClose" (close or skip) and "AdCard" (a click on
// the advert). The card survives scene loads while it is up and is removed when the advert closes.
#pragma once

#include "platform/ads/ad_networks.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace leap {

class World;
class Entity;

// On the card's root: its buttons' operations.
class AdOverlay final : public ComponentT<AdOverlay> {
 public:
  LEAP_TYPE(AdOverlay)
  static void describe(TypeBuilder<AdOverlay>& t);

  // Bound to "AdClose": closes the advert when it may be closed.
  void Close();
  // Bound to "AdCard": the player tapped the advert.
  void Click();
};

// Puts the card into a world. Game thread only.
class WorldAdPresenter final : public AdPresenter {
 public:
  explicit WorldAdPresenter(World& world) : world_(world) {}
  void open(AdNetwork network, AdKind kind, int serial) override;
  void progress(float played, float length, bool closable, bool completed) override;
  void close() override;

 private:
  World& world_;
  Ref<Entity> card_;
  AdKind kind_ = AdKind::Interstitial;
};

}  // namespace leap
