// LoadGame: the controller of the start-up scene "LoadGame". At its creation it sets the length of the advert
// break from the stored progress; at its first frame it lets level selection show every world and opens
// "MenuScene" one second later. Its retry button asks the game's settings server about this app (an HTTP GET
// of ServerUrl + the percent-encoded StaticStrings::GameName) before opening the menu.
//
// The request runs off the game thread (HttpClient); its answer comes back on the game thread and resumes the
// routine CheckForLma3loma. A request that has not ended after requestTimeLimit seconds counts as failed, so the
// menu always opens. The routine belongs to this component: if the scene goes first, the answer is dropped.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

namespace leap {

class Entity;
class Text;
struct HttpResult;

class LoadGame final : public ComponentT<LoadGame> {
 public:
  LEAP_TYPE(LoadGame)

  // The settings server the game asks unless the scene names another (a setting of the scene file).
  static constexpr const char* kDefaultServer = "http://127.0.0.1:8080";
  // Path and query key of the check request; the app's identifier follows.
  static constexpr const char* kCheckPath = "/AppStore/Load.php?game=";
  // What a positive answer's body contains.
  static constexpr const char* kGoAfter = "GoAfter";
  static constexpr const char* kMenuScene = "MenuScene";
  static constexpr const char* kLoadingText = "Loading...";

  std::string ServerUrl = std::string(kDefaultServer) + kCheckPath;  // prefix of the check request
  Ref<Entity> TryAgainBtn;                                            // the retry button
  Ref<Text> JustTxt;                                                  // the scene's status line
  float requestTimeLimit = 10;  // seconds a check request may take before it counts as failed

  // Run-time state: a check request is on its way.
  bool requestRunning = false;

  static void describe(TypeBuilder<LoadGame>& t);

  // The check address of a server given as "scheme://host[:port]" (a trailing '/' is dropped).
  static std::string ServerUrlFor(std::string_view server);
  // RFC 3986 percent-encoding of a query value: everything but letters, digits and "-._~" becomes %XX.
  static std::string PercentEncode(std::string_view text);

  // Creation: SetBreakBeforeShowingAdsForSeconds from the stored highest unlocked level.
  void awake() override;
  // First frame: ShowAllLevels on, then CallMenuScene().
  void start() override;

  // Bound to the retry button: hides it, shows "Loading..." and starts the check. Ignored while one runs.
  void Call_CheckForLma3loma();
  // The check: waits for one GET of `url`, then stores the server's mark and opens the menu.
  Routine CheckForLma3loma(std::string url);
  // Opens "MenuScene" after 1 s (CallMenuScenedelay).
  void CallMenuScene();
  void CallMenuScenedelay();

 private:
  // What the answer means for the level selection and the stored mark; opens the menu.
  void finishCheck(const HttpResult& result);
};

}  // namespace leap
