// How each simulated advert network behaves: whether its loads fill, how long they take, and the faults in the
// order of its events. The headless runner and tests set these so that every case a real network can produce
// can be met on purpose; the window uses the defaults (every load fills after half a second, no faults).
//
// The text form (the runner's --ads SPEC) is a list of networks separated by ';', each "NAME:OPTION,OPTION...":
//   NAME     admob | facebook | nimbo | all
//   fill=always | fill=never | fill=N   (N >= 1: every N-th load fills, the others fail)
//   msg=TEXT                            the failure message of a load that does not fill
//   latency=SECONDS                     how long a load takes (0 to 60)
//   reward-after-close, reward-twice, no-close, destroyed-before-close, show-fails   (faults)
// for example "admob:fill=never,msg=No fill;nimbo:show-fails".
#pragma once

#include <string>
#include <string_view>

namespace leap {

enum class AdNetwork { Admob, Facebook, Nimbo };
inline constexpr int kAdNetworkCount = 3;

// The names the game uses for the networks ("Admob", "facebook", "Nimbo").
const char* adNetworkName(AdNetwork n);

struct AdNetworkBehaviour {
  enum class Fill { Always, Never, EveryNth };
  Fill fill = Fill::Always;
  int every = 1;                          // EveryNth: loads 1 .. N-1 fail, load N fills, and so on
  std::string failMessage = "No fill";
  float latencySeconds = 0.5f;
  // Faults in the order of events.
  bool rewardAfterClose = false;       // the reward event arrives after the close event
  bool rewardTwice = false;            // the reward event arrives twice
  bool closeMissing = false;           // no close event at all
  bool destroyedBeforeClose = false;   // the advert's activity goes away before it closes (no close event)
  bool showFails = false;              // a Nimbo Ads show reports Failed at once and shows nothing

  // Whether load number `attempt` (from 1) of this network fills.
  bool fills(int attempt) const;
};

struct AdsBehaviour {
  AdNetworkBehaviour networks[kAdNetworkCount];
  AdNetworkBehaviour& of(AdNetwork n) { return networks[static_cast<int>(n)]; }
  const AdNetworkBehaviour& of(AdNetwork n) const { return networks[static_cast<int>(n)]; }
};

// Reads the text form above into `out` (starting from the defaults). False with one line in `err` naming the
// part of the text that is wrong.
bool parseAdsSpec(std::string_view spec, AdsBehaviour& out, std::string& err);

}  // namespace leap
