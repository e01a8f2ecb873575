/*
 * Builds a fresh game world for each enemy test, fills it with copies of templates and takes it
 * down again. Templates have to be in the data folder before anything is spawned, so the
 * constructor copies them first, then connects preferences and settings, and creates the HUD and
 * camera last. Enemies and the hero both come from spawn(), which turns a template name into a
 * placed copy. A failed load is recorded as a test failure and returned as null, which callers
 * have to check.
 */
#include "enemy_world.h"

#include <filesystem>

#include "config/static_strings.h"
#include "platform/physics/physics.h"
#include "state/game_manager.h"
#include "support/test_world.h"

namespace leap::test {

namespace fs = std::filesystem;

EnemyWorld::EnemyWorld()
    : TestWorld(TestWorldOptions{.dirTag = "enemies", .seed = 7, .assetsDir = LEAPLING_SOURCE_DATA_DIR}),
      prefsDir(dataDir + "/prefs") {
  resetGameGlobals();
  const fs::path data = dataDir, game = LEAPLING_SOURCE_DATA_DIR, fixtures = LEAPLING_TEST_FIXTURES;
  // The copying steps share this error code and run only while it is clear, so the first failure
  // skips the rest and is the one reported below.
  std::error_code ec;
  fs::create_directories(data / "templates", ec);
  // The game's own templates, so the tests see the values the levels play with.
  for (const char* t : {"Snail", "Turtle", "Hedgehog", "Worm", "Gorble", "Crab", "EnemyObstacle", "Bullet",
                        "Fire_flame", "Leaser", "Bee", "Bird", "VerticalBird", "Cactus", "SeaFish", "FlyingFish",
                        "Frog", "Ghost", "Octopus", "SeaBomb", "Spider", "CactusThorn", "Chain", "ChainLong", "Fireball",
                        "Saw", "FallingBlock", "Cannon", "CannonBall"})
    if (!ec) {
      const std::string file = std::string(t) + ".xml";
      fs::copy_file(game / "templates" / file, data / "templates" / file, ec);
    }
  // The fixtures are copied after the game's templates and may overwrite them, so a fixture wins
  // over a game template of the same file name.
  for (const char* dir : {"player/templates", "enemies/templates"})
    if (!ec)
      fs::copy(fixtures / dir, data / "templates", fs::copy_options::overwrite_existing | fs::copy_options::recursive,
               ec);
  EXPECT_FALSE(ec) << "copying the templates: " << ec.message();
  std::string err;
  prefs = Prefs::open(prefsDir, &log, &err);
  EXPECT_TRUE(prefs) << err;
  Services& s = world->services();
  s.input = &input;
  // The services get a plain pointer while this object keeps ownership, which is why the
  // destructor drops the world before the preferences.
  s.prefs = prefs.get();
  EXPECT_TRUE(world->loadProjectSettings((game / "project.xml").string(), &err)) << err;

  Entity* hud = world->create("Hud");
  probe = hud->addComponent<EnemyCallProbe>();
  wireGameManager(hud, hud, 500);

  camera = world->create("Main Camera");
  camera->tag = Camera::kMainTag;
  camera->addComponent<Camera>()->setProjection(9.5f, 5.5f);
  cameraAt(0);
}

EnemyWorld::~EnemyWorld() {
  world.reset();
  resetGameGlobals();
  prefs.reset();  // the data folder goes with the TestWorld
}

Entity* EnemyWorld::spawn(const std::string& templ, float x, float y) {
  std::string err;
  Entity* tpl = world->loadTemplate(templ, &err);
  EXPECT_NE(tpl, nullptr) << err;
  if (!tpl) return nullptr;
  return world->instantiate(*tpl, Vec3{x, y, 0}, Quat{});
}

EnemyControllerBase* EnemyWorld::stillHazard(const std::string& templ, float x, float y) {
  EnemyControllerBase* e = enemy(templ, x, y);
  if (!e) return nullptr;
  steps(1);
  for (auto& c : e->entity().components())
    if (c.get() != e && !dynamic_cast<Collider2D*>(c.get()) && !dynamic_cast<Rigidbody2D*>(c.get()))
      c->setEnabled(false);
  if (auto* rb = e->getComponent<Rigidbody2D>()) {
    // A kinematic body ignores gravity but still moves by its velocity, so both lines are needed
    // to hold the hazard still.
    rb->bodyType = BodyType::Kinematic;
    rb->setVelocity({0, 0});
  }
  e->entity().setPosition({x, y, 0});
  return e;
}

Entity* EnemyWorld::wall(float x0, float x1, float y0, float y1) {
  // Needs x0 below x1 and y0 below y1: wall(0, 4, -1, 1) becomes a box centred at (2, 0), 4 wide
  // and 2 high.
  return solidBox(*world, {(x0 + x1) / 2, (y0 + y1) / 2}, {x1 - x0, y1 - y0});
}

Entity* EnemyWorld::ground(float x0, float x1, float top, float depth) { return wall(x0, x1, top - depth, top); }

Entity* EnemyWorld::zone(const std::string& tag, float x, float y, Vec2 size) {
  return triggerZone(*world, tag, x, y, size);
}

PlayerController* EnemyWorld::hero(float x, float y) {
  Entity* e = spawn("Hero", x, y);
  if (!e) return nullptr;
  world->frame(0.02f);
  return e->getComponent<PlayerController>();
}

PlayerController* EnemyWorld::stomp(EnemyControllerBase* e, float dx) {
  const Vec3 p = e->entity().position();
  PlayerController* hero = this->hero(p.x + dx, p.y + 1.5f);
  if (!hero) return nullptr;
  hero->lifes = 2;  // so that a hurt hero shrinks instead of dying
  const int heroLifes = hero->lifes;
  // An upward velocity means a bounce, a changed life count a hurt. The result is not checked, so
  // after 100 steps (2 s) the hero is returned even if neither happened.
  stepUntil([&] { return hero->GetYVelocity() > 0 || hero->lifes != heroLifes; }, 100);
  moveAway(hero);
  return hero;
}

void EnemyWorld::moveAway(PlayerController* hero) {
  hero->entity().setPosition({hero->entity().position().x + 30, 0.1f, 0});
  steps(1);
}

const Sprite* EnemyWorld::sprite(const std::string& name) {
  std::string err;
  const Sprite* s = assets->sprite(name, err);
  EXPECT_NE(s, nullptr) << err;
  return s;
}

std::string EnemyWorld::shown(const EnemyControllerBase* e) {
  const SpriteRenderer* r = e->renderer();
  return r && r->sprite ? r->sprite->name : std::string("(none)");
}

}  // namespace leap::test
