/*
 * Builds the world the weapon tests run in: the constructor copies the game's data and then the
 * fixtures into the test's own folder, opens the preferences there and hands the services to the
 * world. A failure on the way is kept in setupError, because a constructor has no result, and
 * load() turns it into a test failure. load() must come before the lookups for the hero and the
 * recorders, which search the world afresh on each call and give null when the entity or its
 * component is absent.
 */
#include "player/weapons_fixture.h"

#include <filesystem>

#include "config/static_strings.h"
#include "state/game_manager.h"
#include "ui/rewarded_video_ready.h"

namespace leap::test {

LEAP_COMPONENT(RangeRecorder)

WeaponsEnv::WeaponsEnv() {
  namespace fs = std::filesystem;
  resetGameGlobals();
  const auto opts = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
  const fs::path data = tw.dataDir, game = LEAPLING_SOURCE_DATA_DIR;
  const fs::path fixtures = fs::path(LEAPLING_TEST_FIXTURES) / "player_weapons";
  std::error_code ec;
  // Each later copy runs only while ec is clear, so the message below belongs to the first copy
  // that failed. The fixtures go last and overwrite, so a fixture template with the same file name
  // replaces the game's.
  fs::copy(game / "templates", data / "templates", opts, ec);
  if (!ec) fs::copy(game / "project.xml", data / "project.xml", opts, ec);
  if (!ec) fs::copy(fixtures / "templates", data / "templates", opts, ec);
  if (!ec) fs::copy(fixtures / "scenes", data / "scenes", opts, ec);
  if (ec) setupError = "copying the fixtures: " + ec.message();
  std::string err;
  prefs = Prefs::open((data / "prefs").string(), &tw.log, &err);
  if (!prefs) setupError += err;
  world().services().assets = &assets;
  world().services().input = &input;
  world().services().prefs = prefs.get();
  if (setupError.empty()) world().loadProjectSettings((data / "project.xml").string(), &setupError);
}

WeaponsEnv::~WeaponsEnv() {
  // GameManager's references point into this world, and the statics must not leak into the next test.
  resetGameGlobals();
}

bool WeaponsEnv::load(const std::string& scene) {
  std::string err;
  if (!setupError.empty() || !world().loadSceneNow(scene, &err)) {
    ADD_FAILURE() << setupError << err;
    return false;
  }
  wireGameManager(world().find("Hud"), world().find("Music"), 200);
  return true;
}

PlayerController* WeaponsEnv::loadAndSettle() {
  if (!load()) return nullptr;
  frames(1);
  PlayerController* h = hero();
  if (!h) {
    ADD_FAILURE() << "the range has no hero";
    return nullptr;
  }
  seconds(0.5);
  return h;
}

PlayerController* WeaponsEnv::hero() {
  Entity* e = world().findWithTag("Player");
  return e ? e->getComponent<PlayerController>() : nullptr;
}

static RangeRecorder* recorderOn(World& w, const char* name) {
  Entity* e = w.find(name);
  return e ? e->getComponent<RangeRecorder>() : nullptr;
}

RangeRecorder* WeaponsEnv::hud() { return recorderOn(world(), "Hud"); }
RangeRecorder* WeaponsEnv::music() { return recorderOn(world(), "Music"); }
GameBackground* WeaponsEnv::background() {
  Entity* e = world().find("MainCamera");
  return e ? e->getComponent<GameBackground>() : nullptr;
}

std::string WeaponsEnv::nearBackground() {
  GameBackground* bg = background();
  return bg && bg->back1 ? bg->back1->name : std::string();
}

Entity* WeaponsEnv::spawn(const std::string& templateName, Vec3 at) {
  std::string err;
  Entity* tpl = world().loadTemplate(templateName, &err);
  if (!tpl) {
    ADD_FAILURE() << err;
    return nullptr;
  }
  return world().instantiate(*tpl, at, Quat::identity());
}

// Matches by the name a template's copy gets, such as Leaser(Clone), and looks at roots only, so a
// copy parented to another entity is not counted.
std::vector<Entity*> WeaponsEnv::copies(const std::string& templateName) {
  std::vector<Entity*> out;
  for (Entity* e : world().roots())
    if (e->name == templateName + "(Clone)" && !e->destroyed()) out.push_back(e);
  return out;
}

std::vector<std::string> WeaponsEnv::errors() const {
  std::vector<std::string> out;
  // rfind with position 0 can match only at the start, so a line that merely contains the text
  // further on is left out.
  for (auto& l : tw.log.lines())
    if (l.rfind("error: ", 0) == 0) out.push_back(l);
  return out;
}

}  // namespace leap::test
