/*
 * Builds a headless world from copied templates and fixture scenes, then drives it as a window
 * would. The constructor puts the null gfx, input, preferences and assets into the world's
 * services and gathers failures in setupError, which load() turns into a test failure. After that
 * frame() is the step that the timed helpers and the input helpers advance by. A scene has to be
 * loaded first, because the lookups search the loaded world and give null or a placeholder when
 * the HUD is absent.
 */
#include "ui/hud_env.h"

#include <filesystem>

#include "harness/ui_target.h"
#include "config/static_strings.h"
#include "state/game_manager.h"
#include "ui/rewarded_video_ready.h"

namespace leap::test {

void HudStandIn::describe(TypeBuilder<HudStandIn>& t) {
  t.op("SetTheback1Andback2", &HudStandIn::SetTheback1Andback2);
}

LEAP_COMPONENT(HudStandIn)

HudEnv::HudEnv() {
  namespace fs = std::filesystem;
  resetGameGlobals();
  const fs::path data = tw.dataDir, game = LEAPLING_SOURCE_DATA_DIR;
  const fs::path fixtures = fs::path(LEAPLING_TEST_FIXTURES) / "ui";
  std::error_code ec;
  // Each copy runs only if the one before succeeded, since a later success would clear the error
  // held in ec.
  fs::copy(game / "templates", data / "templates", fs::copy_options::recursive, ec);
  if (!ec) fs::copy_file(game / "project.xml", data / "project.xml", ec);
  if (!ec) fs::copy(fixtures / "scenes", data / "scenes", fs::copy_options::recursive, ec);
  if (ec) setupError = "copying the fixtures: " + ec.message();
  std::string err;
  prefs = Prefs::open((data / "prefs").string(), &tw.log, &err);
  if (!prefs) setupError += err;
  gfx.setWindowSize({1280, 740});
  Services& s = world().services();
  s.assets = &assets;
  s.input = &input;
  s.prefs = prefs.get();
  s.gfx = &gfx;
  GameManager::Instance().prefs = prefs.get();
  if (setupError.empty()) world().loadProjectSettings((data / "project.xml").string(), &setupError);
  events = std::make_unique<EventSystem>(world());
  // The stand-in music manager registers the way the real one does, in every load of the scene.
  world().onSceneLoaded = [this](const std::string&) {
    pointAt(GameManager::Instance().MusicManager, world().find("Music"));
    pointAt(GameManager::Instance().adsController, world().findWithTag("MainCamera"));
  };
}

HudEnv::~HudEnv() {
  // GameManager's references point into this world, and the statics must not leak into the next test.
  resetGameGlobals();
}

bool HudEnv::load(const std::string& scene) {
  std::string err;
  if (!setupError.empty() || !world().loadSceneNow(scene, &err)) {
    ADD_FAILURE() << setupError << err;
    return false;
  }
  // These are the same two references the scene-loaded hook in the constructor sets, so keep both
  // places in step.
  pointAt(GameManager::Instance().MusicManager, world().find("Music"));
  pointAt(GameManager::Instance().adsController, world().findWithTag("MainCamera"));
  return true;
}

bool HudEnv::loadAndPlay() {
  if (!load()) return false;
  // 32 frames of 1/60 s make about 0.533 s.
  frames(32);  // the intro's half second and a little
  if (!GameManager::Instance().gameStarted) {
    ADD_FAILURE() << "the level intro did not start play";
    return false;
  }
  return true;
}

// Pointer events go first so the world sees their effects in this same frame; the input's frame is
// closed only after both have run.
void HudEnv::frame() {
  events->process();
  world().frame(1.0f / 60.0f);
  input.endFrame();
}

void HudEnv::seconds(double s) {
  // The 1e-9 in the loop keeps a rounding error in the summed time from costing an extra frame.
  const double end = gameTime() + s;
  while (gameTime() + 1e-9 < end) frame();
}

void HudEnv::tapKey(Key k) {
  input.setKey(k, true);
  frame();
  input.setKey(k, false);
  frame();
}

// A failed assertion leaves only this function, and the calling test goes on.
void HudEnv::click(const std::string& path) {
  Entity* e = ui(path);
  ASSERT_NE(e, nullptr) << path;
  Vec2 at;
  std::string err;
  ASSERT_TRUE(uiElementScreenPoint(*e, nullptr, at, err)) << err;
  input.injectPointer(0, PointerEvent::Down, at);
  frame();
  input.injectPointer(0, PointerEvent::Up, at);
  frame();
}

GameMenusController* HudEnv::hud() {
  Entity* e = world().find("GameMenusController");
  return e ? e->getComponent<GameMenusController>() : nullptr;
}

Entity* HudEnv::ui(const std::string& path) {
  Entity* root = world().find("GameMenusController");
  return root ? root->find(path) : nullptr;
}

// Being active is not enough, because an element can also be hidden by an x scale of 0.
bool HudEnv::shown(const std::string& path) {
  Entity* e = ui(path);
  return e && e->activeInHierarchy() && e->localScale().x > 0;
}

std::string HudEnv::text(const std::string& path) {
  Entity* e = ui(path);
  Text* t = e ? e->getComponent<Text>() : nullptr;
  return t ? t->text : std::string("<no text at ") + path + ">";
}

HudStandIn* HudEnv::music() {
  Entity* e = world().find("Music");
  return e ? e->getComponent<HudStandIn>() : nullptr;
}

HudStandIn* HudEnv::camera() {
  Entity* e = world().findWithTag("MainCamera");
  return e ? e->getComponent<HudStandIn>() : nullptr;
}

}  // namespace leap::test
