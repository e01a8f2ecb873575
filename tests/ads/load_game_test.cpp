// The start-up scene data/scenes/LoadGame.xml on a headless engine: the advert break from the stored progress,
// the menu one second after the first frame, and the retry button's check against a settings server that the
// test runs on 127.0.0.1 (answers with and without "GoAfter", an error status, a refused connection, a server
// that never answers, no HTTP client at all).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "ads/load_game.h"
#include "config/static_strings.h"
#include "platform/engine.h"
#include "platform/base/log.h"
#include "platform/device/prefs.h"
#include "platform/ui/all.h"
#include "platform/scene/world.h"
#include "platform/device/test_http_server.h"
#include "state/game_manager.h"
#include "support/headless_engine.h"
#include "support/test_world.h"

namespace leap {
namespace {

namespace fs = std::filesystem;

class LoadGameEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::ResetInstanceForTests();
    StaticStrings::ResetToDefaults();
    // The game's own start-up scene, art and templates (its alert and fade layers), with a menu scene of the
    // test's own (or none yet).
    data = test::freshDir("loadgame");
    const std::error_code ec = test::linkGameData(data, {"sprites", "fonts", "templates"}, "LoadGame");
    ASSERT_FALSE(ec) << "setting up " << data << ": " << ec.message();
    std::string err;
    engine = test::headlessEngine(data, data + "/save", &err);
    ASSERT_TRUE(engine) << err;
    world().onSceneLoaded = [this](const std::string& name) {
      if (name == LoadGame::kMenuScene) menuLoadedAt = world().time().time;
    };
  }
  void TearDown() override {
    engine.reset();
    GameManager::ResetInstanceForTests();
    StaticStrings::ResetToDefaults();
    std::error_code ec;
    fs::remove_all(data, ec);
  }

  World& world() { return engine->world(); }
  Prefs& prefs() { return *world().services().prefs; }

  void writeMenuScene() {
    std::ofstream(fs::path(data) / "scenes" / "MenuScene.xml") << "<scene><entity name=\"MenuStandIn\"/></scene>\n";
  }
  // Loads the start-up scene over a store holding `storedMax` as the highest unlocked level (none when empty).
  LoadGame* open(std::optional<int> storedMax) {
    if (storedMax)
      prefs().setInt(StaticStrings::PrefsMaxUnlockedLvl, *storedMax);
    else
      prefs().deleteKey(StaticStrings::PrefsMaxUnlockedLvl);
    std::string err;
    EXPECT_TRUE(world().loadSceneNow("LoadGame", &err)) << err;
    return world().findObjectOfType<LoadGame>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->frame(1.0f / 60.0f);
  }
  // Steps frames, letting real time pass for the HTTP worker, until the menu scene has loaded (the cap is
  // only there so that a broken build ends).
  bool waitForMenu() {
    auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!menuLoadedAt && std::chrono::steady_clock::now() < cap) {
      engine->frame(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return menuLoadedAt.has_value();
  }

  std::string data;
  std::unique_ptr<Engine> engine;
  std::optional<double> menuLoadedAt;
};

TEST_F(LoadGameEnv, TheAdvertBreakShortensWithTheStoredProgress) {
  struct Case {
    std::optional<int> stored;
    int breakSeconds;
  };
  for (Case c : {Case{std::nullopt, 4}, Case{5, 4}, Case{6, 3}, Case{20, 3}, Case{21, 2}, Case{30, 2}, Case{31, 1},
                 Case{40, 1}, Case{41, 0}, Case{80, 0}}) {
    SCOPED_TRACE(c.stored ? "stored " + std::to_string(*c.stored) : "nothing stored");
    StaticStrings::SetBreakBeforeShowingAdsForSeconds = 4;
    ASSERT_TRUE(open(c.stored));
    EXPECT_EQ(StaticStrings::SetBreakBeforeShowingAdsForSeconds, c.breakSeconds) << "set at creation";
  }
}

TEST_F(LoadGameEnv, WithNoProgressTheMenuOpensOneSecondAfterTheFirstFrameShowingAllLevels) {
  writeMenuScene();
  ASSERT_TRUE(open(std::nullopt));
  EXPECT_FALSE(StaticStrings::ShowAllLevels);
  frames(1);
  const double firstFrame = world().time().time;
  EXPECT_TRUE(StaticStrings::ShowAllLevels);
  frames(54);
  EXPECT_FALSE(menuLoadedAt) << "not before 1 s";
  frames(8);
  ASSERT_TRUE(menuLoadedAt);
  EXPECT_NEAR(*menuLoadedAt - firstFrame, 1.0, 1.5 / 60.0);
  EXPECT_EQ(world().sceneName(), "MenuScene");
}

TEST_F(LoadGameEnv, WithoutAMenuSceneTheStartUpSceneStaysAndSaysWhy) {
  ASSERT_TRUE(open(1));
  frames(70);
  EXPECT_EQ(world().sceneName(), "LoadGame");
  EXPECT_TRUE(world().findObjectOfType<LoadGame>());
  bool named = false;
  for (auto& l : engine->log().lines()) named = named || l.find("MenuScene") != std::string::npos;
  EXPECT_TRUE(named);
}

// ---- the retry button's settings check

enum class Server { Answers, Silent, Refused, NoClient };

struct CheckCase {
  const char* name;
  Server server;
  int status;
  const char* body;
  int stored;           // highest unlocked level in the store
  bool showBefore;      // ShowAllLevels when the button is pressed
  bool mark;            // "1" stored under GameName afterwards
  bool showAfter;       // ShowAllLevels when the menu opens
};

void PrintTo(const CheckCase& c, std::ostream* os) {
  switch (c.server) {
    case Server::Answers: *os << "server answers " << c.status << ", body " << (*c.body ? c.body : "empty"); break;
    case Server::Silent: *os << "server silent"; break;
    case Server::Refused: *os << "connection refused"; break;
    case Server::NoClient: *os << "no http client"; break;
  }
  *os << ", level " << c.stored << (c.mark ? ", marks the game" : "") << ", show all levels "
      << (c.showBefore ? "on" : "off") << " then " << (c.showAfter ? "on" : "off");
}

class SettingsCheck : public LoadGameEnv, public ::testing::WithParamInterface<CheckCase> {};

// Spaces, '&', '=', '/' and a non-ASCII letter must not break the query or reach the server raw.
constexpr const char* kOddGameName = "my game&x=1/\xC3\xA9";
constexpr const char* kEncodedPath = "/AppStore/Load.php?game=my%20game%26x%3D1%2F%C3%A9";

TEST_P(SettingsCheck, TheMenuOpensAfterTheCheckWhateverTheServerDoes) {
  const CheckCase& c = GetParam();
  std::optional<test::TestHttpServer> server;
  std::optional<test::RefusingPort> refusing;
  if (c.server == Server::Answers || c.server == Server::Silent) {
    server.emplace([&c](const std::string&) {
      test::TestResponse r;
      r.status = c.status;
      r.body = c.body;
      r.silent = c.server == Server::Silent;
      return r;
    });
    ASSERT_TRUE(server->running());
  }
  if (c.server == Server::Refused) refusing.emplace();

  // The scheduled menu finds no menu scene yet, so the start-up scene is still there for the button.
  LoadGame* lg = open(c.stored);
  ASSERT_TRUE(lg);
  frames(70);
  ASSERT_FALSE(menuLoadedAt);
  writeMenuScene();

  if (server) lg->ServerUrl = LoadGame::ServerUrlFor(server->url(""));
  if (refusing) lg->ServerUrl = LoadGame::ServerUrlFor("http://127.0.0.1:" + std::to_string(refusing->port()) + "/");
  if (c.server == Server::NoClient) world().services().http = nullptr;
  lg->requestTimeLimit = 0.3f;  // the silent server is given up on after this
  StaticStrings::GameName = kOddGameName;
  StaticStrings::ShowAllLevels = c.showBefore;

  Entity* btn = world().find("Canvas/TryAgainBtn");
  ASSERT_TRUE(btn && btn->getComponent<Button>());
  ASSERT_TRUE(btn->getComponent<Button>()->click()) << "the scene binds the button to the check";
  if (c.server != Server::NoClient) {
    EXPECT_EQ(btn->localScale().x, 0.0f) << "the button hides while the check runs";
    ASSERT_TRUE(lg->JustTxt);
    EXPECT_EQ(lg->JustTxt->text, "Loading...");
    lg->Call_CheckForLma3loma();  // a second press while the first check runs
  }

  ASSERT_TRUE(waitForMenu()) << "the menu opens after the check";
  EXPECT_EQ(prefs().hasKey(kOddGameName), c.mark);
  if (c.mark) {
    EXPECT_EQ(prefs().getString(kOddGameName), "1");
  }
  EXPECT_EQ(StaticStrings::ShowAllLevels, c.showAfter);
  if (server) {
    server->stop();
    EXPECT_EQ(server->paths(), std::vector<std::string>{kEncodedPath}) << "one request, for this app";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Start, SettingsCheck,
    ::testing::Values(CheckCase{"GoAfterAnswer", Server::Answers, 200, "status=GoAfter;", 3, false, true, false},
                      CheckCase{"GoAfterAnswerAtLevel8", Server::Answers, 200, "GoAfter", 8, false, true, true},
                      CheckCase{"AnswerWithoutGoAfter", Server::Answers, 200, "Wait", 8, true, false, false},
                      CheckCase{"ErrorStatus", Server::Answers, 500, "GoAfter", 8, false, false, true},
                      CheckCase{"Refused", Server::Refused, 0, "", 8, false, false, true},
                      CheckCase{"RefusedBelowLevel8", Server::Refused, 0, "", 7, false, false, false},
                      CheckCase{"NeverAnswers", Server::Silent, 0, "", 8, false, false, true},
                      CheckCase{"NoHttpClient", Server::NoClient, 0, "", 8, false, false, true}),
    [](const ::testing::TestParamInfo<CheckCase>& p) { return std::string(p.param.name); });

TEST(LoadGameUrl, PercentEncodesTheQueryAndKeepsTheFixedPath) {
  EXPECT_EQ(LoadGame::PercentEncode("com.leapling.game"), "com.leapling.game");
  EXPECT_EQ(LoadGame::PercentEncode("a b+c?d#e%"), "a%20b%2Bc%3Fd%23e%25");
  EXPECT_EQ(LoadGame::ServerUrlFor("http://settings.example:81/"), "http://settings.example:81/AppStore/Load.php?game=");
  EXPECT_EQ(LoadGame().ServerUrl, "http://127.0.0.1:8080/AppStore/Load.php?game=");
}

}  // namespace
}  // namespace leap
