/*
 * Leads from the start-up scene to the menu, with a server check when the player asks for one.
 * awake() sets a shared break length from stored progress, and start() heads for the menu without
 * any request. The retry button starts a routine that looks at a shared reply once a frame and
 * hands the result to finishCheck(), where every outcome ends in CallMenuScene(). The decision
 * about showing all worlds travels to later scenes in StaticStrings::ShowAllLevels.
 */
#include "ads/load_game.h"

#include <cmath>
#include <memory>

#include "config/static_strings.h"
#include "platform/device/http.h"
#include "platform/base/log.h"
#include "platform/device/prefs.h"
#include "platform/ui/ui_text.h"
#include "platform/scene/world.h"
#include "state/game_manager.h"

namespace leap {

LEAP_COMPONENT(LoadGame)

namespace {

constexpr float kMenuDelaySeconds = 1;
constexpr float kDefaultTimeLimit = 10;
// A stored level at or above this lets level selection show every world after a check.
constexpr int kShowAllLevelsFrom = 8;

Prefs* prefsOf(World& w) { return w.services().prefs; }

// Without a preference store this gives 0, which awake() treats like any level up to 5.
int storedMaxUnlockedLevel(World& w) {
  Prefs* prefs = prefsOf(w);
  return prefs ? prefs->getInt(StaticStrings::PrefsMaxUnlockedLvl) : 0;
}

void logLine(World& w, const std::string& text) {
  if (Log* log = w.log()) log->line(text);
}

struct Reply {
  bool done = false;
  HttpResult result;
};

}  // namespace

void LoadGame::describe(TypeBuilder<LoadGame>& t) {
  t.field("ServerUrl", &LoadGame::ServerUrl)
      .field("TryAgainBtn", &LoadGame::TryAgainBtn)
      .field("JustTxt", &LoadGame::JustTxt)
      .field("requestTimeLimit", &LoadGame::requestTimeLimit)
      .state("requestRunning", &LoadGame::requestRunning)
      .op("Call_CheckForLma3loma", &LoadGame::Call_CheckForLma3loma)
      .op("CallMenuScene", &LoadGame::CallMenuScene)
      .op("CallMenuScenedelay", &LoadGame::CallMenuScenedelay);
}

// Drops every trailing slash, not just one, because kCheckPath brings its own: "host//" becomes
// "host/AppStore/Load.php?game=".
std::string LoadGame::ServerUrlFor(std::string_view server) {
  while (!server.empty() && server.back() == '/') server.remove_suffix(1);
  return std::string(server) + kCheckPath;
}

std::string LoadGame::PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Where char is signed, a byte above 127 would be negative and c >> 4 would index outside
    // kHex. As unsigned, a space (0x20) gives digits 2 and 0, so "%20".
    auto c = static_cast<unsigned char>(ch);
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '.' || c == '_' || c == '~';
    if (plain) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

void LoadGame::awake() {
  // The further the player got, the shorter the break before the game-over and level-complete screens.
  const int m = storedMaxUnlockedLevel(world());
  int& breakSeconds = StaticStrings::SetBreakBeforeShowingAdsForSeconds;
  // Tested from the highest limit down, and each limit is exclusive: level 41 gives 0 seconds,
  // level 40 gives 1. Level 5 or below leaves the value already set.
  if (m > 40)
    breakSeconds = 0;
  else if (m > 30)
    breakSeconds = 1;
  else if (m > 20)
    breakSeconds = 2;
  else if (m > 5)
    breakSeconds = 3;
}

void LoadGame::start() {
  StaticStrings::ShowAllLevels = true;
  CallMenuScene();
}

void LoadGame::CallMenuScene() { invoke("CallMenuScenedelay", kMenuDelaySeconds); }

void LoadGame::CallMenuScenedelay() { world().loadScene(kMenuScene); }

void LoadGame::Call_CheckForLma3loma() {
  if (requestRunning) return;
  // Zero scale hides the button without deactivating its entity. Nothing here scales it back, as
  // each outcome goes on to the menu.
  if (Entity* btn = TryAgainBtn.get()) btn->setLocalScale({0, 0, 0});
  if (Text* txt = JustTxt.get()) txt->text = kLoadingText;
  startRoutine(CheckForLma3loma(ServerUrl + PercentEncode(StaticStrings::GameName)));
}

Routine LoadGame::CheckForLma3loma(std::string url) {
  requestRunning = true;
  // Shared with the client's callback, which may come after this component is gone.
  auto reply = std::make_shared<Reply>();
  if (HttpClient* http = world().services().http) {
    HttpOptions options;
    float limit = requestTimeLimit;
    // Written as a negation so that NaN is caught as well; limit <= 0 would let it through.
    if (!(limit > 0)) {
      world().error("LoadGame: requestTimeLimit must be above 0 seconds, not " + std::to_string(limit) +
                    "; using " + std::to_string(kDefaultTimeLimit));
      limit = kDefaultTimeLimit;
    }
    // Seconds to whole milliseconds: 0.25 becomes 250. A tiny limit such as 0.0004 rounds to 0,
    // and the next line raises it to 1 to keep the timeout positive.
    options.timeoutMs = std::lround(static_cast<double>(limit) * 1000.0);
    if (options.timeoutMs < 1) options.timeoutMs = 1;
    http->get(url, options, [reply](const HttpResult& r) {
      reply->result = r;
      reply->done = true;
    });
    while (!reply->done) co_await NextFrame{};
  } else {
    reply->result.error = "no HTTP client to reach " + url;
  }
  requestRunning = false;
  finishCheck(reply->result);
}

void LoadGame::finishCheck(const HttpResult& result) {
  if (result.ok) {
    // An answer without the word is the one outcome that turns ShowAllLevels off. It returns here,
    // before the stored level could turn it on again and before any mark is written.
    if (result.body.find(kGoAfter) == std::string::npos) {
      StaticStrings::ShowAllLevels = false;
      CallMenuScene();
      return;
    }
    // GameName doubles as the preference key, so an empty one leaves nothing to store the mark
    // under. That is reported, and the menu still opens.
    if (StaticStrings::GameName.empty()) {
      world().error("LoadGame: the app has no package identifier to keep the settings server's answer under");
    } else if (Prefs* prefs = prefsOf(world())) {
      prefs->setString(StaticStrings::GameName, "1");
      prefs->flush();
    } else {
      world().error("LoadGame: no preference store to keep the settings server's answer in");
    }
  } else {
    // Unreachable, refused, too slow or an error status: go on as after a positive answer, without the mark.
    logLine(world(), "LoadGame: settings check failed: " + result.error);
  }
  // Reached after a positive answer and after a failed request alike. A stored level of 7 leaves
  // ShowAllLevels as it was; 8 turns it on.
  if (storedMaxUnlockedLevel(world()) >= kShowAllLevelsFrom) StaticStrings::ShowAllLevels = true;
  CallMenuScene();
}

}  // namespace leap
