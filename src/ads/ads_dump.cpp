// The "ads" part of the state dump: the advert requests, every advert shown (network, kind, game time), the
// network whose turn it is, what each network has loaded, and the rewarded videos' grants.
#include "ads/ads_controller.h"
#include "platform/ads/ad_networks.h"
#include "platform/base/json_out.h"
#include "platform/scene/dump_sections.h"
#include "platform/scene/world.h"

namespace leap {
namespace {

bool dumpAds(World& w, JsonOut& out) {
  AdNetworks* n = w.services().ads;
  auto* ads = w.findObjectOfType<AdsController>();
  if (!n && !ads) return false;
  out.beginObject();
  out.key("requests");
  out.value(ads ? ads->requests : 0);
  out.key("shown");
  out.beginArray();
  if (n)
    for (const AdNetworks::Shown& s : n->shown()) {
      out.beginObject();
      out.key("network");
      out.value(adNetworkName(s.network));
      out.key("kind");
      out.value(s.kind == AdKind::Rewarded ? "rewarded" : "interstitial");
      out.key("gameTime");
      out.value(s.gameTime);
      out.endObject();
    }
  out.endArray();
  out.key("currentNetwork");
  if (ads)
    out.value(ads->CurrentNetwork);
  else
    out.null();
  out.key("loaded");
  out.beginObject();
  for (AdNetwork net : {AdNetwork::Admob, AdNetwork::Facebook, AdNetwork::Nimbo}) {
    out.key(adNetworkName(net));
    out.beginObject();
    out.key("interstitial");
    out.value(n && n->anyLoaded(net, AdKind::Interstitial));
    out.key("rewarded");
    out.value(n && n->anyLoaded(net, AdKind::Rewarded));
    out.endObject();
  }
  out.endObject();
  out.key("grants");
  out.beginArray();
  if (ads)
    for (const AdsController::Grant& g : ads->grants) {
      out.beginObject();
      out.key("for");
      out.value(g.For);
      out.key("weapon");
      out.value(g.weapon);
      out.key("amount");
      out.value(g.amount);
      out.endObject();
    }
  out.endArray();
  out.endObject();
  return true;
}

}  // namespace

LEAP_DUMP_SECTION("ads", dumpAds)

}  // namespace leap
