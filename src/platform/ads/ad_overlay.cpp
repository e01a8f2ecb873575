/*
 * Draws the running advert as a card and sends taps on it back to AdNetworks. open builds the card
 * and fills in its texts, progress refreshes it each frame, and close destroys it. The close
 * button does not remove the card itself: Close asks the networks, whose finish then calls the
 * presenter's close. card_ may be empty, and then progress draws nothing and close has nothing to
 * destroy.
 */
#include "platform/ads/ad_overlay.h"

#include <cmath>
#include <string>

#include "platform/assets/asset_library.h"
#include "platform/scene/entity.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace leap {

namespace {

constexpr const char* kTemplate = "AdOverlay";

const char* displayName(AdNetwork n) {
  switch (n) {
    case AdNetwork::Admob: return "AdMob";
    case AdNetwork::Facebook: return "Audience Network";
    case AdNetwork::Nimbo: return "Nimbo Ads";
  }
  return "";
}

void setText(Entity* root, const char* path, const std::string& s) {
  if (Entity* e = root->find(path))
    if (auto* t = e->getComponent<Text>()) t->text = s;
}

// Hidden elements are scaled to zero in x and y and stay part of the card, so a later call can
// bring them back.
void show(Entity* root, const char* path, bool on) {
  if (Entity* e = root->find(path)) e->setLocalScale(on ? Vec3{1, 1, 1} : Vec3{0, 0, 1});
}

}  // namespace

void AdOverlay::describe(TypeBuilder<AdOverlay>& t) {
  t.op("Close", &AdOverlay::Close).op("Click", &AdOverlay::Click);
}

void AdOverlay::Close() {
  if (AdNetworks* n = world().services().ads) n->closeByPlayer();
}

void AdOverlay::Click() {
  if (AdNetworks* n = world().services().ads) n->clickByPlayer();
}

LEAP_COMPONENT(AdOverlay)

void WorldAdPresenter::open(AdNetwork network, AdKind kind, int serial) {
  // Drops any card still up, so the presenter never holds two. It also leaves card_ empty if the
  // template fails to load below.
  close();
  kind_ = kind;
  std::string err;
  Entity* tmpl = world_.loadTemplate(kTemplate, &err);
  if (!tmpl) {
    // The advert still runs and closes; it is only not drawn.
    world_.error("adverts: " + err);
    return;
  }
  Entity* card = world_.instantiate(*tmpl);
  card->name = "AdOverlay";
  world_.dontDestroyOnLoad(card);
  card_ = card;

  // A different world of the game on each advert, the hero in front of it.
  const int worldNo = (serial - 1) % 4 + 1;
  // The serial counts from 1, so serials 1 to 4 show worlds 1 to 4 and 5 starts again at 1.
  if (Entity* pic = card->find("AdCard/Picture"))
    if (auto* img = pic->getComponent<Image>())
      if (AssetLibrary* lib = world_.services().assets) {
        std::string e2;
        if (const Sprite* s = lib->sprite("ui_menu/loading_world" + std::to_string(worldNo), e2)) img->sprite = s;
      }
  setText(card, "AdCard/Network", displayName(network));
  setText(card, "AdCard/Label", "Advertisement");
  const bool rewarded = kind == AdKind::Rewarded;
  setText(card, "AdCard/Title", rewarded ? "Rewarded video" : "Play Leapling: 80 levels, 4 worlds!");
  show(card, "AdCard/Progress", rewarded);
  show(card, "AdClose", rewarded);
  // Draws the first state at once: "Reward in 5 s" or "Close in 3". It needs card_ and kind_, both
  // set above.
  progress(0, rewarded ? AdNetworks::kRewardedSeconds : AdNetworks::kInterstitialSeconds, rewarded, false);
}

void WorldAdPresenter::progress(float played, float length, bool closable, bool completed) {
  Entity* card = card_.get();
  if (!card) return;
  if (kind_ == AdKind::Rewarded) {
    if (Entity* fill = card->find("AdCard/Progress/Fill"))
      if (auto* img = fill->getComponent<Image>()) img->fillAmount = length > 0 ? std::fmin(1.0f, played / length) : 1;
    // Rounds up, so 3.2 of 5 seconds played shows 2. The 1e-4 taken off keeps a hair over a whole
    // second from showing one more.
    const int left = static_cast<int>(std::ceil(std::fmax(0.0f, length - played) - 1e-4f));
    setText(card, "AdCard/Countdown", completed ? "Reward earned" : "Reward in " + std::to_string(left) + " s");
  } else {
    const int left = static_cast<int>(std::ceil(std::fmax(0.0f, AdNetworks::kInterstitialCloseAfter - played) - 1e-4f));
    setText(card, "AdCard/Countdown", closable ? "" : "Close in " + std::to_string(left));
  }
  show(card, "AdClose", closable);
}

void WorldAdPresenter::close() {
  if (Entity* card = card_.get()) world_.destroy(card);
  card_ = Ref<Entity>();
}

}  // namespace leap
