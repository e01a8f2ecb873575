/*
 * Turns the text form of the advert settings into an AdsBehaviour and answers whether a given load
 * fills. parseAdsSpec cuts the text at ';' into networks, then at ',' into options, and hands each
 * option to parseOption once per target network. Changes gather in a copy that replaces the
 * caller's settings only after the whole text has parsed. The first error stops the parse with its
 * message in err.
 */
#include "platform/ads/ad_behaviour.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "platform/base/printable.h"

namespace leap {

namespace {

// The parts are views into s, so they must not outlive its text. Empty parts are kept: "a,,b"
// gives three, and an empty s gives one.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  size_t from = 0;
  for (;;) {
    size_t at = s.find(sep, from);
    parts.push_back(s.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

bool parseOption(std::string_view opt, AdNetworkBehaviour& b, std::string& err) {
  size_t eq = opt.find('=');
  std::string_view key = opt.substr(0, eq);
  std::string_view value = eq == std::string_view::npos ? std::string_view{} : opt.substr(eq + 1);
  auto bad = [&](const char* why) {
    err = "\"" + printable(opt) + "\": " + why;
    return false;
  };
  // An option without '=' is a switch, and it can only turn a fault on. An empty option also lands
  // here and is refused, so a trailing comma fails the parse.
  if (eq == std::string_view::npos) {
    if (key == "reward-after-close") b.rewardAfterClose = true;
    else if (key == "reward-twice") b.rewardTwice = true;
    else if (key == "no-close") b.closeMissing = true;
    else if (key == "destroyed-before-close") b.destroyedBeforeClose = true;
    else if (key == "show-fails") b.showFails = true;
    else return bad("unknown option (fill=, msg=, latency=, reward-after-close, reward-twice, no-close, "
                    "destroyed-before-close, show-fails)");
    return true;
  }
  if (key == "fill") {
    if (value == "always") {
      b.fill = AdNetworkBehaviour::Fill::Always;
    } else if (value == "never") {
      b.fill = AdNetworkBehaviour::Fill::Never;
    } else {
      int n = 0;
      auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
      // from_chars stops at the first character it cannot use, so the end check refuses "3x"; "0"
      // fails the n < 1 test.
      if (ec != std::errc() || p != value.data() + value.size() || n < 1)
        return bad("fill is always, never or a whole number from 1");
      b.fill = AdNetworkBehaviour::Fill::EveryNth;
      b.every = n;
    }
  } else if (key == "msg") {
    if (value.empty()) return bad("the message is empty");
    b.failMessage = std::string(value);
  } else if (key == "latency") {
    double s = -1;
    auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), s);
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (ec != std::errc() || p != value.data() + value.size() || !(s >= 0 && s <= 60))
      return bad("latency is a number of seconds from 0 to 60");
    b.latencySeconds = static_cast<float>(s);
  } else {
    return bad("unknown option (fill=, msg=, latency=)");
  }
  return true;
}

}  // namespace

const char* adNetworkName(AdNetwork n) {
  switch (n) {
    case AdNetwork::Admob: return "Admob";
    case AdNetwork::Facebook: return "facebook";
    case AdNetwork::Nimbo: return "Nimbo";
  }
  return "?";
}

bool AdNetworkBehaviour::fills(int attempt) const {
  switch (fill) {
    case Fill::Always: return true;
    case Fill::Never: return false;
    // With every = 3, attempts 1 and 2 fail and 3 fills. The test for at least 1 comes first to
    // keep the modulo from dividing by zero.
    case Fill::EveryNth: return every >= 1 && attempt % every == 0;
  }
  return false;
}

bool parseAdsSpec(std::string_view spec, AdsBehaviour& out, std::string& err) {
  AdsBehaviour b = out;
  if (spec.empty()) {
    err = "empty (expected NETWORK:OPTION,...; networks admob, facebook, nimbo, all)";
    return false;
  }
  for (std::string_view part : split(spec, ';')) {
    if (part.empty()) continue;
    size_t colon = part.find(':');
    std::string_view name = part.substr(0, colon);
    std::vector<AdNetworkBehaviour*> targets;
    if (name == "admob") targets = {&b.of(AdNetwork::Admob)};
    else if (name == "facebook") targets = {&b.of(AdNetwork::Facebook)};
    else if (name == "nimbo") targets = {&b.of(AdNetwork::Nimbo)};
    else if (name == "all") targets = {&b.networks[0], &b.networks[1], &b.networks[2]};
    else {
      err = "\"" + printable(name) + "\": unknown network (admob, facebook, nimbo or all)";
      return false;
    }
    if (colon == std::string_view::npos || colon + 1 == part.size()) {
      err = "\"" + printable(part) + "\": no options after the network name";
      return false;
    }
    // Options apply in text order, so a later one wins: "all:fill=never;nimbo:fill=always" leaves
    // only Nimbo filling.
    for (std::string_view opt : split(part.substr(colon + 1), ',')) {
      for (AdNetworkBehaviour* t : targets)
        if (!parseOption(opt, *t, err)) return false;
    }
  }
  out = b;
  return true;
}

}  // namespace leap
