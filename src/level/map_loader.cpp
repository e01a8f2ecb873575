/*
 * Turns a level map into live entities by copying template entities to the places of the map's
 * objects. start() picks the map and the camera height, LoadMap() clears the old level and hands
 * the map text to TmxScene::load(), and OnMapLoaded() then runs the build steps in a numbered
 * order. The steps share the current map in TiledMap, the placed player, and a record of scored
 * points and bonus positions from which the maximum score is worked out at the end. A template
 * that is unset or lacks a needed component is reported through templateProblem(), and building
 * goes on.
 */
#include "level/map_loader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <typeinfo>
#include <vector>


#include "enemies/enemy_controller_base.h"
#include "level/map_check.h"
#include "objects/block_bonus.h"
#include "objects/block_bonus_hidden.h"
#include "objects/destroy_block.h"
#include "objects/moving_platform_horizontal.h"
#include "objects/physics_collider_object.h"
#include "platform/render/camera.h"
#include "platform/physics/physics.h"
#include "platform/render/tile_layer_renderer.h"
#include "platform/scene/world.h"
#include "state/game_context.h"
#include "state/game_manager.h"

namespace leap {
namespace {

using T = EnemyTemplate;
using Slot = Ref<Entity> MapLoader::*;

// Ties an enemy template to its member and to the field name used in messages. tpl is there only
// so that the order of the table can be checked at compile time.
struct EnemyField {
  EnemyTemplate tpl;
  const char* name;
  Slot member;
};

// Indexed by EnemyTemplate.
constexpr EnemyField kEnemyFields[] = {
    {T::Cactus, "cactusPrefab", &MapLoader::cactusPrefab},
    {T::Cannon, "cannonPrefab", &MapLoader::cannonPrefab},
    {T::Mushroom, "mushroomPrefab", &MapLoader::mushroomPrefab},
    {T::Tova, "TovaPrefab", &MapLoader::TovaPrefab},
    {T::Snail, "snailPrefab", &MapLoader::snailPrefab},
    {T::Turtle, "turtlePrefab", &MapLoader::turtlePrefab},
    {T::Frog, "frogPrefab", &MapLoader::frogPrefab},
    {T::Hedgehog, "hedgehogPrefab", &MapLoader::hedgehogPrefab},
    {T::Spider, "spiderPrefab", &MapLoader::spiderPrefab},
    {T::Bird, "birdPrefab", &MapLoader::birdPrefab},
    {T::VerticalBird, "verticalBirdPrefab", &MapLoader::verticalBirdPrefab},
    {T::Bee, "beePrefab", &MapLoader::beePrefab},
    {T::Chain, "chainPrefab", &MapLoader::chainPrefab},
    {T::ChainLong, "chainLongPrefab", &MapLoader::chainLongPrefab},
    {T::Fireball, "fireballPrefab", &MapLoader::fireballPrefab},
    {T::Saw, "sawPrefab", &MapLoader::sawPrefab},
    {T::FlyingFish, "flyingFishPrefab", &MapLoader::flyingFishPrefab},
    {T::FallingBlock, "fallingBlockPrefab", &MapLoader::fallingBlockPrefab},
    {T::SeaBomb, "seaBombPrefab", &MapLoader::seaBombPrefab},
    {T::SeaFish, "seaFishPrefab", &MapLoader::seaFishPrefab},
    {T::Octopus, "octopusPrefab", &MapLoader::octopusPrefab},
    {T::Crab, "crabPrefab", &MapLoader::crabPrefab},
    {T::Ghost, "ghostPrefab", &MapLoader::ghostPrefab},
    {T::StoneBird, "stoneBirdPrefab", &MapLoader::stoneBirdPrefab},
};
// Each row must sit at the index of its enum value, and the row count must reach just past
// StoneBird, the last value. enemyTemplate() and buildEnemies() index the table by enum without a
// check, so a swapped or forgotten row would copy the wrong enemy or read past the end.
constexpr bool enemyFieldsInOrder() {
  int i = 0;
  for (const auto& f : kEnemyFields)
    if (static_cast<int>(f.tpl) != i++) return false;
  return i == static_cast<int>(T::StoneBird) + 1;
}
static_assert(enemyFieldsInOrder(), "kEnemyFields must list every EnemyTemplate in order");

struct NamedSlot {
  const char* name;
  Slot member;
};
// Boss n sits at index n - 1, so the order of the rows is what links a map's boss number to its
// template.
constexpr NamedSlot kBossFields[kBossCount] = {
    {"boss1Prefab", &MapLoader::boss1Prefab}, {"boss2Prefab", &MapLoader::boss2Prefab},
    {"boss3Prefab", &MapLoader::boss3Prefab}, {"boss4Prefab", &MapLoader::boss4Prefab},
    {"boss5Prefab", &MapLoader::boss5Prefab}, {"boss6Prefab", &MapLoader::boss6Prefab},
    {"boss7Prefab", &MapLoader::boss7Prefab}, {"boss8Prefab", &MapLoader::boss8Prefab},
};

// One map layer and the template copied for each of its objects; these layers need nothing beyond
// placement, so a table and one loop build them.
struct PlatformLayer {
  std::string_view layer;
  NamedSlot slot;
};
// Step 16, in this order.
constexpr PlatformLayer kPlatformLayers[] = {
    {MapLayer::PlatformMotorBig, {"quadPlatofrmPrefab", &MapLoader::quadPlatofrmPrefab}},
    {MapLayer::PlatformMotor, {"jointPlatofrmPrefab", &MapLoader::jointPlatofrmPrefab}},
    {MapLayer::PlatformZigZag, {"zigZagPlatofrmPrefab", &MapLoader::zigZagPlatofrmPrefab}},
    {MapLayer::PlatformGravity, {"gravityPlatofrmPrefab", &MapLoader::gravityPlatofrmPrefab}},
    {MapLayer::PlatformVertical, {"verticalPlatofrmPrefab", &MapLoader::verticalPlatofrmPrefab}},
    {MapLayer::PlatformVerticalMultiple,
     {"verticalMultiplePlatofrmPrefab", &MapLoader::verticalMultiplePlatofrmPrefab}},
};

// `c` as a C, or null: the same answer as dynamic_cast, remembered per dynamic type, since the loader asks it of
// hundreds of copies of a few templates and dynamic_cast compares type names.
template <class C>
C* asA(Component* c) {
  struct Seen {
    const std::type_info* type;
    bool is;
  };
  // Each C has its own list on each thread, so no lock is needed. It gains one entry per dynamic
  // type met, which keeps the linear search short.
  thread_local std::vector<Seen> seen;
  // typeid on a dereferenced null pointer throws, so c must not be null. The address is kept
  // because type_info objects live as long as the program.
  const std::type_info* t = &typeid(*c);
  // Types are compared by address only. Should one type have two type_info objects, the second
  // merely gets its own entry and the answer stays right.
  for (const Seen& s : seen)
    if (s.type == t) return s.is ? static_cast<C*>(c) : nullptr;
  C* r = dynamic_cast<C*>(c);
  seen.push_back({t, r != nullptr});
  return r;
}

// Entity::getComponent<C>.
template <class C>
C* firstOn(const Entity& e) {
  // Components already marked destroyed are passed over, so a live one further down the list can
  // still be found.
  for (const auto& c : e.components())
    if (!c->destroyed())
      if (C* r = asA<C>(c.get())) return r;
  return nullptr;
}

// Entity::getComponentInChildren<C>(true): the entity first, then its children depth first.
template <class C>
C* firstBelow(const Entity& e) {
  if (C* r = firstOn<C>(e)) return r;
  for (const Entity* ch : e.children())
    if (C* r = firstBelow<C>(*ch)) return r;
  return nullptr;
}

}  // namespace

// The names given here for templates are repeated in kEnemyFields, kPlatformLayers and the build
// steps, where they go into messages. A rename has to reach both places, or a message will name a
// field that is not registered. The boss fields avoid this by being registered straight from
// kBossFields.
void MapLoader::describe(TypeBuilder<MapLoader>& t) {
  using M = MapLoader;
  t.field("mushroomPrefab", &M::mushroomPrefab)
      .field("TovaPrefab", &M::TovaPrefab)
      .field("snailPrefab", &M::snailPrefab)
      .field("turtlePrefab", &M::turtlePrefab)
      .field("frogPrefab", &M::frogPrefab)
      .field("hedgehogPrefab", &M::hedgehogPrefab)
      .field("spiderPrefab", &M::spiderPrefab)
      .field("birdPrefab", &M::birdPrefab)
      .field("verticalBirdPrefab", &M::verticalBirdPrefab)
      .field("beePrefab", &M::beePrefab)
      .field("chainPrefab", &M::chainPrefab)
      .field("chainLongPrefab", &M::chainLongPrefab)
      .field("fireballPrefab", &M::fireballPrefab)
      .field("sawPrefab", &M::sawPrefab)
      .field("flyingFishPrefab", &M::flyingFishPrefab)
      .field("fallingBlockPrefab", &M::fallingBlockPrefab)
      .field("seaBombPrefab", &M::seaBombPrefab)
      .field("seaFishPrefab", &M::seaFishPrefab)
      .field("octopusPrefab", &M::octopusPrefab)
      .field("crabPrefab", &M::crabPrefab)
      .field("ghostPrefab", &M::ghostPrefab)
      .field("stoneBirdPrefab", &M::stoneBirdPrefab)
      .field("cactusPrefab", &M::cactusPrefab)
      .field("cannonPrefab", &M::cannonPrefab);
  for (const NamedSlot& b : kBossFields) t.field(b.name, b.member);
  t.field("verticalPlatofrmPrefab", &M::verticalPlatofrmPrefab)
      .field("horizontalPlatofrmPrefab", &M::horizontalPlatofrmPrefab)
      .field("gravityPlatofrmPrefab", &M::gravityPlatofrmPrefab)
      .field("jointPlatofrmPrefab", &M::jointPlatofrmPrefab)
      .field("zigZagPlatofrmPrefab", &M::zigZagPlatofrmPrefab)
      .field("quadPlatofrmPrefab", &M::quadPlatofrmPrefab)
      .field("verticalMultiplePlatofrmPrefab", &M::verticalMultiplePlatofrmPrefab)
      .field("physicsPrefab", &M::physicsPrefab)
      .field("coinPrefab", &M::coinPrefab)
      .field("enemyObstaclePrefab", &M::enemyObstaclePrefab)
      .field("bonusBlockPrefab", &M::bonusBlockPrefab)
      .field("destroyBlockPrefab", &M::destroyBlockPrefab)
      .field("standBlockPrefab", &M::standBlockPrefab)
      .field("hiddenBlockPrefab", &M::hiddenBlockPrefab)
      .field("trampolinePrefab", &M::trampolinePrefab)
      .field("trapPrefab", &M::trapPrefab)
      .field("checkpointPrefab", &M::checkpointPrefab)
      .field("bonusEnterPrefab", &M::bonusEnterPrefab)
      .field("bonusExitPrefab", &M::bonusExitPrefab)
      .field("bonusCloudsExitPrefab", &M::bonusCloudsExitPrefab)
      .field("levelFinishPrefab", &M::levelFinishPrefab)
      .field("playerPrefab", &M::playerPrefab)
      .field("defaultMaterial", &M::defaultMaterial)
      .field("sortingOrder", &M::sortingOrder)
      .field("Maps", &M::Maps)
      .field("CurrentMap", &M::CurrentMap)
      .field("MapsPath", &M::MapsPath)
      .field("tileObjectEllipsePrecision", &M::tileObjectEllipsePrecision)
      .field("simpleTileObjectCalculation", &M::simpleTileObjectCalculation)
      .field("clipperArcTolerance", &M::clipperArcTolerance)
      .field("clipperMiterLimit", &M::clipperMiterLimit)
      .field("clipperJoinType", &M::clipperJoinType)
      .field("clipperEndType", &M::clipperEndType)
      .field("clipperDeltaOffset", &M::clipperDeltaOffset)
      .field("cameraSize", &M::cameraSize)
      .op("LoadMap", &M::LoadMap)
      .op("UnloadCurrentMap", &M::UnloadCurrentMap);
}

Ref<Entity>& MapLoader::enemyTemplate(EnemyTemplate t) { return this->*kEnemyFields[static_cast<int>(t)].member; }

// Boss numbers start at 1; a number outside 1 to kBossCount gives null instead of reading outside
// the table.
Ref<Entity>* MapLoader::bossTemplate(int number) {
  if (number < 1 || number > kBossCount) return nullptr;
  return &(this->*kBossFields[number - 1].member);
}

// ---------------------------------------------------------------- loading

void MapLoader::start() {
  // Levels count from 1 and the map list from 0, so level 3 uses entry 2.
  CurrentMap = GameManager::Instance().CurrentLevel - 1;
  // Has to come before LoadMap(), since object heights are measured from cameraSize. Without a
  // main camera the field keeps the value it had.
  if (Camera* cam = Camera::findMain(world())) cameraSize = cam->orthographicSize;
  LoadMap();
}

void MapLoader::LoadMap() {
  UnloadCurrentMap();
  // Raises the map's origin to the height that anchor() and point() measure from, so drawn tiles
  // and copied objects line up.
  entity().setPosition({0, cameraSize, 0});
  const std::string level = "level " + std::to_string(CurrentMap + 1);
  // The negative test comes first because the cast would turn -1 into a huge index. The check also
  // applies when a map override is set: the level number must still be in the list.
  if (CurrentMap < 0 || static_cast<size_t>(CurrentMap) >= Maps.size()) {
    world().error("MapLoader on \"" + entity().name + "\": no map for " + level + " (the list holds " +
                  std::to_string(Maps.size()) + " maps); the level is not built");
    return;
  }
  std::string text, label, err;
  std::string folder = MapsPath;
  if (const std::string& mapOverride = GameContext::of(world()).mapOverride; !mapOverride.empty()) {
    // The map named on the command line stands in for the level's own.
    label = mapOverride;
    // The override is opened by its own path, not through the map list, so the folder passed on is
    // the one that file lies in rather than MapsPath.
    folder = std::filesystem::path(label).parent_path().string();
    std::ifstream in(label, std::ios::binary);
    if (!in) {
      world().error(label + ": cannot open the map; the level is not built");
      return;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
  } else if (!Maps.read(static_cast<size_t>(CurrentMap), world().services().dataDir, MapsPath, text, label, err)) {
    world().error(err + " (" + level + "); the level is not built");
    return;
  }
  TmxSceneSettings s;
  s.ellipsePrecision = tileObjectEllipsePrecision;
  s.simpleCalculation = simpleTileObjectCalculation;
  s.arcTolerance = clipperArcTolerance;
  s.miterLimit = clipperMiterLimit;
  s.joinType = clipperJoinType;
  s.endType = clipperEndType;
  s.deltaOffset = clipperDeltaOffset;
  // The callback holds a bare this, so the loader has to exist still when the scene calls it.
  auto done = [this](const std::shared_ptr<TmxScene>& map) { OnMapLoaded(map); };
  if (!TmxScene::load(world(), text, label, folder, &entity(), defaultMaterial, sortingOrder, done, s, &err))
    world().error(err + " (" + level + "); the level is not built");
}

void MapLoader::UnloadCurrentMap() {
  // Kept as a separate list so that destroying a child cannot disturb the loop.
  const EntityList children = entity().children();
  for (Entity* c : children) world().destroy(c);
  if (auto* tiles = getComponent<TileLayerRenderer>()) world().destroyComponent(tiles);
}

// ---------------------------------------------------------------- helpers

Vec3 MapLoader::anchor(const TmxObject& o) const {
  // Tile rows count downwards and world y upwards, so the row is subtracted: with cameraSize 5, an
  // object at column 12, row 3 lands at (12, 2).
  const TmxRect r = o.tileRect();
  return {r.x, cameraSize - r.y, 0};
}

// The same conversion as anchor() without the depth, for positions stored in the game manager
// rather than given to a copy.
Vec2 MapLoader::point(const TmxObject& o) const {
  const TmxRect r = o.tileRect();
  return {r.x, cameraSize - r.y};
}

// Keeps a plain running total and also notes where the points lie. The places matter at the end,
// when oneRunMaximum() weighs them against the bonus detour and its result replaces the total.
void MapLoader::addToMax(float x, int points) {
  GameManager::Instance().maxScore += points;
  scored_.push_back({x, points});
}

// Remembers the leftmost balloon: balloons at 40 and then 25 leave 25, whatever their order in the
// map.
void MapLoader::noteBalloon(float x) { detour_.balloonX = detour_.balloonX ? std::min(*detour_.balloonX, x) : x; }

std::optional<BonusDetour> MapLoader::Detour::resolve() const {
  // Without a marked bonus area there is no detour, even if entrances were found.
  if (!areaX) return std::nullopt;
  // The area's kind says which way in counts; a map that names no kind is taken by the way it draws.
  auto pipe = [&]() -> std::optional<BonusDetour> {
    // An entrance counts only together with its spawn point; one without the other gives no pipe
    // detour.
    if (enterX && spawnX) return BonusDetour{*areaX, *enterX, *spawnX};
    return std::nullopt;
  };
  auto balloon = [&]() -> std::optional<BonusDetour> {
    // The balloon way likewise needs both ends: a balloon to take and a cloud finish to come back
    // at.
    if (balloonX && cloudsFinishX) return BonusDetour{*areaX, *balloonX, *cloudsFinishX};
    return std::nullopt;
  };
  // The preferred way is tried first and the other is the fallback. With the area at 200, a
  // balloon at 50, a cloud finish at 120, an entrance at 80 and a spawn at 95, a cloud area gives
  // {200, 50, 120} and another kind gives {200, 80, 95}.
  if (clouds) return *clouds ? (balloon() ? balloon() : pipe()) : (pipe() ? pipe() : balloon());
  return pipe() ? pipe() : balloon();
}

void MapLoader::templateProblem(const char* field, const std::string& what) {
  // insert() reports false for a name already in the set, so each field speaks once per map even
  // if hundreds of objects use it. A second, different problem with the same field is silent too.
  if (!reported_.insert(field).second) return;
  world().error((TiledMap ? TiledMap->file() : std::string("map")) + ": MapLoader template " + field + " " + what);
}

Entity* MapLoader::copyAt(Ref<Entity>& tpl, const char* field, Vec3 position) {
  Entity* t = tpl.get();
  // Callers must be ready for null: an unset template leaves out its objects and the build carries
  // on.
  if (!t) {
    templateProblem(field, "is not set, so its map objects are left out");
    return nullptr;
  }
  return world().instantiate(*t, position, Quat::identity());
}

Entity* MapLoader::copyAtAnchor(Ref<Entity>& tpl, const char* field, const TmxObject& o) {
  return copyAt(tpl, field, anchor(o));
}

void MapLoader::sizeCollider(Entity* copy, const char* field, const TmxObject& o) {
  // Looks on the copy itself and not on its children, unlike componentOf().
  auto* box = firstOn<BoxCollider2D>(*copy);
  if (!box) {
    templateProblem(field, "has no BoxCollider2D to size to its map objects");
    return;
  }
  const TmxRect r = o.tileRect();
  box->size = {r.width, r.height};
  // The copy stands at the object's top left corner while a box is placed by its centre, so the
  // offset goes half the width right and half the height down: a 4 by 2 object gets (2, -1).
  box->offset = {r.width / 2, -r.height / 2};
}

template <class C>
C* MapLoader::componentOf(Entity* copy, const char* field, const TmxObjectGroup& layer, const TmxObject& o) {
  // Lets callers pass the result of copyAt() straight in; the missing template has been reported
  // there already.
  if (!copy) return nullptr;
  C* c = firstBelow<C>(*copy);
  if (!c)
    templateProblem(field, std::string("has no ") + C::staticType().name + " component to configure (first met at " +
                               describeMapObject(layer, o) + "); such objects keep their template values");
  return c;
}

// ---------------------------------------------------------------- building

void MapLoader::OnMapLoaded(const std::shared_ptr<TmxScene>& map) {
  GameManager& gm = GameManager::Instance();
  // Cleared for each map, so a template fault is reported again for the next map instead of
  // staying silent.
  reported_.clear();
  // The state of the previous map is dropped before the null test below, so a failed load leaves
  // no old player, scores or detour behind.
  player_ = nullptr;
  gm.maxScore = 0;  // step 1
  scored_.clear();
  detour_ = {};
  TiledMap = map;
  if (!map) return;
  // Errors alone go to the log during play; warnings are left to the map check command.
  for (const MapProblem& p : checkLevelObjects(map->map()))
    if (p.severity == MapProblem::Error) world().error(p.text);

  buildPhysics();                                                                              // 2
  buildEachAtAnchor(MapLayer::EnemiesObstacles, enemyObstaclePrefab, "enemyObstaclePrefab", true);  // 3
  // Must come before buildEnemies(), which takes the player's depth.
  buildPlayer();                                                                               // 4
  buildEnemies();                                                                              // 5
  buildBonusBlocks(MapLayer::BonusBlocks, false);                                              // 6
  buildBonusBlocks(MapLayer::HiddenBlocks, true);                                              // 7
  buildDestroyBlocks();                                                                        // 8
  buildEachAtAnchor(MapLayer::StandDestroyBlocks, standBlockPrefab, "standBlockPrefab", false);  // 9
  buildCoins();                                                                                // 10
  buildEachAtAnchor(MapLayer::Trampoline, trampolinePrefab, "trampolinePrefab", false);         // 11
  buildEachAtAnchor(MapLayer::Trap, trapPrefab, "trapPrefab", true);                           // 12
  buildEachAtAnchor(MapLayer::Checkpoint, checkpointPrefab, "checkpointPrefab", false);        // 13
  buildHiddenBonus();                                                                          // 14
  buildFinish();                                                                               // 15
  for (const PlatformLayer& p : kPlatformLayers)                                               // 16
    buildEachAtAnchor(p.layer, this->*p.slot.member, p.slot.name, false);
  buildHorizontalPlatforms();                                 // 17
  // Has to follow the building of blocks, coins, enemies, bonus area and finish, because they fill
  // scored_ and detour_. It overwrites the plain total with what a single run can reach.
  gm.maxScore = oneRunMaximum(scored_, detour_.resolve());
  gm.mapWidth = static_cast<float>(map->width());             // 18
}

// A layer the map lacks is simply skipped. sized is for templates whose box must take the area
// drawn in the map.
void MapLoader::buildEachAtAnchor(std::string_view layer, Ref<Entity>& tpl, const char* field, bool sized) {
  const TmxObjectGroup* l = TiledMap->objectLayer(layer);
  if (!l) return;
  for (const TmxObject& o : l->objects) {
    Entity* e = copyAtAnchor(tpl, field, o);
    if (e && sized) sizeCollider(e, field, o);
  }
}

void MapLoader::buildPhysics() {
  const TmxObjectGroup* l = TiledMap->objectLayer(MapLayer::Physics);
  if (!l) return;
  for (const TmxObject& o : l->objects) {
    Entity* e = copyAtAnchor(physicsPrefab, "physicsPrefab", o);
    if (!e) continue;
    sizeCollider(e, "physicsPrefab", o);
    // Called after sizeCollider(), so the ground piece already has its final box when it sets its
    // obstacles.
    if (auto* ground = componentOf<PhysicsColliderObject>(e, "physicsPrefab", *l, o)) ground->setEnemyObstaclesPositions();
  }
}

void MapLoader::buildPlayer() {
  const TmxObjectGroup* l = TiledMap->objectLayer(MapLayer::Player);
  if (!l || l->objects.empty()) return;  // an empty layer is reported by the map check
  // Only the first object places a player; further ones are ignored. With playerPrefab unset the
  // result is null, and that null is also stored in the game manager.
  player_ = copyAtAnchor(playerPrefab, "playerPrefab", l->objects.front());
  GameManager::Instance().player = player_;
}

void MapLoader::buildEnemies() {
  const TmxObjectGroup* l = TiledMap->objectLayer(MapLayer::Enemies);
  if (!l) return;
  // Enemies share the player's depth, or 0 when no player was placed.
  const float z = player_ ? player_->position().z : 0.0f;
  for (const TmxObject& o : l->objects) {
    const std::string kind = o.property(kKindProperty);
    Ref<Entity>* tpl = nullptr;
    const char* field = nullptr;
    if (kind == kBossKind) {
      // Counted before the boss number is looked at, so a boss with a bad number still adds its
      // points although nothing is created. An unknown enemy kind, in contrast, adds none.
      addToMax(o.tileRect().x, kBossScore);
      const int n = bossNumber(o.property(kSecondProperty));
      // Zero stands for no such boss. Leaving here keeps the table lookups below inside their
      // range and tpl non-null.
      if (!n) continue;
      tpl = bossTemplate(n);
      field = kBossFields[n - 1].name;
    } else {
      const EnemyKind* k = findEnemyKind(kind);
      if (!k) continue;
      addToMax(o.tileRect().x, k->score);
      tpl = &enemyTemplate(k->tpl);
      field = kEnemyFields[static_cast<int>(k->tpl)].name;
    }
    Entity* t = tpl->get();
    if (!t) {
      templateProblem(field, "is not set, so its map objects are left out");
      continue;
    }
    // Copied where the template stands, so its creation logic sees the template position; placed after.
    Entity* e = world().instantiate(*t);
    // Stays 0 when the copy has no EnemyControllerBase. With cameraSize 5, row 3 and an adjustment
    // of 0.5, the enemy stands at y 2.5.
    float adjust = 0;
    if (auto* enemy = componentOf<EnemyControllerBase>(e, field, *l, o)) adjust = enemy->adjustYPos;
    const TmxRect r = o.tileRect();
    e->setPosition({r.x, cameraSize - r.y + adjust, z});
  }
}

void MapLoader::buildBonusBlocks(std::string_view layer, bool hidden) {
  const TmxObjectGroup* l = TiledMap->objectLayer(layer);
  if (!l) return;
  const char* field = hidden ? "hiddenBlockPrefab" : "bonusBlockPrefab";
  Ref<Entity>& tpl = hidden ? hiddenBlockPrefab : bonusBlockPrefab;
  for (const TmxObject& o : l->objects) {
    Entity* e = copyAtAnchor(tpl, field, o);
    // Looked up even when the copy is null, so the score is counted whether or not the template is
    // set; componentOf() then passes the null on harmlessly.
    const BlockContent* content = findBlockContent(o.property(kKindProperty));
    if (!content) continue;  // the template's content stays
    addToMax(o.tileRect().x, content->score);
    // A balloon in a block can be the way into a cloud area, so its place is noted for the detour.
    if (content->type == Enums::Baloon) noteBalloon(o.tileRect().x);
    if (hidden) {
      // The two block classes are configured apart because each has its own type field.
      if (auto* b = componentOf<Block_Bonus_Hidden>(e, field, *l, o)) b->type = content->type;
    } else {
      if (auto* b = componentOf<Block_Bonus>(e, field, *l, o)) b->type = content->type;
    }
  }
}

void MapLoader::buildDestroyBlocks() {
  const TmxObjectGroup* l = TiledMap->objectLayer(MapLayer::DestroyableBlocks);
  if (!l) return;
  for (const TmxObject& o : l->objects) {
    Entity* e = copyAtAnchor(destroyBlockPrefab, "destroyBlockPrefab", o);
    DestroyBlock* block = componentOf<DestroyBlock>(e, "destroyBlockPrefab", *l, o);
    int look = 0;
    // The parsed number goes through a local so that bad text leaves the template's look
    // untouched.
    if (block && parseMapNumber(o.property(kKindProperty), look)) block->spriteType = look;
    const std::string second = o.property(kSecondProperty);
    // Written in both cases, so an empty property switches off a bonus the template may have. Text
    // that names no known content still sets it, and the block then gives the template's type.
    if (block) block->hasBonus = !second.empty();
    if (second.empty()) continue;
    if (const BlockContent* content = findBlockContent(second)) {
      // Breakable blocks use their own score for the same content, not the one used in
      // buildBonusBlocks().
      addToMax(o.tileRect().x, content->breakableScore);
      if (content->type == Enums::Baloon) noteBalloon(o.tileRect().x);
      if (block) block->type = content->type;
    }
  }
}

void MapLoader::buildCoins() {
  const TmxObjectGroup* l = TiledMap->objectLayer(MapLayer::Coins);
  if (!l) return;
  for (const TmxObject& o : l->objects) {
    // The points count even if coinPrefab is unset and no coin appears.
    addToMax(o.tileRect().x, kCoinScore);
    copyAtAnchor(coinPrefab, "coinPrefab", o);
  }
}

void MapLoader::buildHiddenBonus() {
  GameManager& gm = GameManager::Instance();
  const TmxObjectGroup* l = TiledMap->objectLayer(MapLayer::HiddenBonusLevel);
  if (!l || l->objects.empty()) {
    // With no bonus area the playable part runs to the map's full width; otherwise the marker
    // object below sets the right edge where the area begins.
    gm.mapBoundsMax = static_cast<float>(TiledMap->width());
    return;
  }
  using namespace BonusObject;
  for (const TmxObject& o : l->objects) {
    const std::string kind = o.property(kKindProperty);
    if (kind == HiddenBonus) {
      const float x = o.tileRect().x;
      gm.bonusMapPosition = x;
      gm.mapBoundsMax = x;
      detour_.areaX = x;
      Enums::BonusLevelType type;
      // An unknown kind changes neither value: the game manager keeps the kind it had, and clouds
      // stays unset, so resolve() tries the pipe first and then the balloon.
      if (bonusLevelTypeOf(o.property(kSecondProperty), type)) {
        gm.BonusLevelType = type;
        detour_.clouds = type == Enums::Clouds;
      }
    } else if (kind == Enter) {
      copyAtAnchor(bonusEnterPrefab, "bonusEnterPrefab", o);
      // The leftmost entrance is kept, as with balloons, while each entrance still gets its own
      // copy.
      detour_.enterX = detour_.enterX ? std::min(*detour_.enterX, o.tileRect().x) : o.tileRect().x;
    } else if (kind == Fall || kind == CloudsEnter) {
      // Both kinds write the same position, so if a map holds several, the last in object order
      // wins.
      gm.bonusFallPosition = point(o);
    } else if (kind == Exit) {
      copyAtAnchor(bonusExitPrefab, "bonusExitPrefab", o);
    } else if (kind == Spawn) {
      gm.bonusSpawnPosition = point(o);
      // A later spawn replaces an earlier one, in step with bonusSpawnPosition, so the detour uses
      // the same point as the game.
      detour_.spawnX = o.tileRect().x;
    } else if (kind == CloudsExit) {
      if (Entity* e = copyAtAnchor(bonusCloudsExitPrefab, "bonusCloudsExitPrefab", o))
        sizeCollider(e, "bonusCloudsExitPrefab", o);
    } else if (kind == CloudsFinish) {
      gm.bonusCloudsSpawn = point(o);
      // Only the x is needed for the detour; the full point goes to the game manager.
      detour_.cloudsFinishX = o.tileRect().x;
    }
  }
}

void MapLoader::buildFinish() {
  const TmxObjectGroup* l = TiledMap->objectLayer(MapLayer::Finish);
  if (!l) return;
  for (const TmxObject& o : l->objects) {
    addToMax(o.tileRect().x, kFinishScore);
    // Only x comes from the map; the flag's height is fixed, so the object's row has no effect.
    copyAt(levelFinishPrefab, "levelFinishPrefab", {o.tileRect().x, kFinishFlagY, 0});
  }
}

void MapLoader::buildHorizontalPlatforms() {
  const TmxObjectGroup* l = TiledMap->objectLayer(MapLayer::PlatformHorizontal);
  if (!l) return;
  for (const TmxObject& o : l->objects) {
    Entity* e = copyAtAnchor(horizontalPlatofrmPrefab, "horizontalPlatofrmPrefab", o);
    auto* platform = componentOf<MovingPlatformHorizontal>(e, "horizontalPlatofrmPrefab", *l, o);
    int distance = 0;
    // The distance is replaced only by a whole number; other text keeps the template's, which the
    // map check reports as an error.
    if (platform && parseMapNumber(o.property(kKindProperty), distance)) platform->distance = distance;
  }
}

LEAP_COMPONENT(MapLoader)

}  // namespace leap
