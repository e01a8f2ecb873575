// The level builder on Tiled-written fixture maps (tests/fixtures/maps), with the game's real templates.
#include "level/map_loader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "enemies/enemy_controller_base.h"
#include "enemies/enemy_trigger_controller.h"
#include "level/level_env.h"
#include "objects/block_bonus.h"
#include "objects/block_bonus_hidden.h"
#include "objects/destroy_block.h"
#include "objects/moving_platform_horizontal.h"
#include "platform/physics/physics.h"
#include "platform/render/tile_layer_renderer.h"

namespace leap {
namespace {

using test::LevelEnv;

// Hands out the one shared instance, so a value preset here, such as maxScore in
// MissingMapForTheLevelIsReported, sits in the same object the builder writes to.
GameManager& gm() { return GameManager::Instance(); }

// A null entity ends this helper with a failure but not the calling test, so the result of a
// lookup can be passed straight in and the checks after it still run.
void expectAt(const Entity* e, Vec3 want, const char* what) {
  ASSERT_NE(e, nullptr) << what;
  const Vec3 p = e->position();
  EXPECT_NEAR(p.x, want.x, 1e-4) << what;
  EXPECT_NEAR(p.y, want.y, 1e-4) << what;
  EXPECT_NEAR(p.z, want.z, 1e-4) << what;
}

// Size and offset are the collider's own values, relative to the entity, so the entity's position
// needs a separate expectAt.
void expectBox(const Entity* e, Vec2 size, Vec2 offset, const char* what) {
  ASSERT_NE(e, nullptr) << what;
  auto* box = e->getComponent<BoxCollider2D>();
  ASSERT_NE(box, nullptr) << what;
  EXPECT_NEAR(box->size.x, size.x, 1e-4) << what;
  EXPECT_NEAR(box->size.y, size.y, 1e-4) << what;
  EXPECT_NEAR(box->offset.x, offset.x, 1e-4) << what;
  EXPECT_NEAR(box->offset.y, offset.y, 1e-4) << what;
}

TEST(MapLoaderScore, ReferenceLevelScoresCoinsEnemiesStarAndFlag) {
  // 20 coins (50), 10 enemies of scoring kinds (100), one "star" bonus block (250), one flag (2500).
  LevelEnv env;
  ASSERT_TRUE(env.build({"score.tmx"}));
  // 20 * 50 + 10 * 100 + 250 + 2500 = 4750. The counts below show that the objects were really
  // created, not just added to the score.
  EXPECT_EQ(gm().maxScore, 4750);
  EXPECT_EQ(env.copies("Coin").size(), 20u);
  auto blocks = env.copies("BonusBlock");
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0]->getComponent<Block_Bonus>()->type, Enums::Star);
  EXPECT_EQ(env.copies("LevelFinish").size(), 1u);
  int enemies = 0;
  // Looks for the common base component rather than names, so enemies of different kinds are
  // counted alike.
  for (Entity* e : env.world().roots()) enemies += e->getComponent<EnemyControllerBase>() ? 1 : 0;
  EXPECT_EQ(enemies, 10);
  // The streamed message is evaluated only when the expectation fails. The list then has an entry,
  // so front() is valid here although a passing run has no errors.
  EXPECT_TRUE(env.errors().empty()) << env.errors().front();
}

TEST(MapLoaderScore, ABonusDetourCountsOnceAsTheRicherWay) {
  // detour_pipe: a coin before the way in (x 10); three coins and a snail in the stretch the cave bypasses
  // (250) up to the way back (x 30); six coins in the cave (300); the flag. A run takes the cave or the stretch.
  // detour_clouds: the balloon block (x 10) is the way in, the clouds let down at x 30; a diamond block and two
  // coins bypassed (450), three coins in the clouds (150).
  struct Case {
    const char* map;
    int want;
  } cases[] = {
      {"detour_pipe.tmx", 50 + 300 + 2500},
      {"detour_clouds.tmx", 50 + 450 + 2500},
  };
  for (const Case& c : cases) {
    LevelEnv env;
    ASSERT_TRUE(env.build({c.map}));
    EXPECT_EQ(gm().maxScore, c.want) << c.map;
    EXPECT_TRUE(env.errors().empty()) << c.map << ": " << env.errors().front();
  }
}

TEST(MapLoaderScore, OneRunMaximumTakesTheRicherOfDetourAndStretch) {
  const std::vector<ScoredObject> objects{
      {5, 50}, {10, 70}, {12, 100}, {29, 200}, {30, 400}, {35, 2500}, {40, 1000}, {45, 30}};
  struct Case {
    std::optional<BonusDetour> detour;
    int want;
    const char* what;
  } cases[] = {
      {std::nullopt, 4350, "no bonus area: every object"},
      {BonusDetour{40, 10, 30}, 4350 - 300, "the area (1030) pays more than the stretch (12 and 29; not 10, 30)"},
      {BonusDetour{40, 4, 35}, 4350 - 820, "the stretch (820) pays less than the area"},
      {BonusDetour{40, 31, 50}, 4350 - 1030, "the area is never counted as bypassed main course (only 35)"},
      {BonusDetour{44, 4, 35}, 4350 - 30, "an area poorer than its stretch counts itself"},
      {BonusDetour{40, 30, 10}, 4350, "a way back left of the way in is no detour"},
      {BonusDetour{40, 30, 30}, 4350, "nor one that comes back where it left"},
  };
  for (const Case& c : cases) EXPECT_EQ(oneRunMaximum(objects, c.detour), c.want) << c.what;
}

TEST(MapLoaderScore, PlayerLandsOnTheDrawnGround) {
  // score.tmx has no "physics" layer: only the tiles' own collision (rows 10 and 11) holds the player up, so
  // the drawn tiles and the placed objects must agree on where map row 10 is (5.5 - 10).
  LevelEnv env;
  ASSERT_TRUE(env.build({"score.tmx"}));
  Entity* player = gm().player.get();
  ASSERT_NE(player, nullptr);
  // The start at -2.5 is two units above the ground's top edge at -4.5. The player has to fall and
  // be stopped there, so staying put or falling through both fail.
  EXPECT_FLOAT_EQ(player->position().y, 5.5f - 8);
  env.tw.seconds(1.5);
  EXPECT_NEAR(player->position().y, 5.5f - 10, 0.05f);
  EXPECT_TRUE(env.errors().empty()) << env.errors().front();
}

// Every layer of level_csv.tmx, built with the main camera's size 5 (so map y turns into 5 - y).
class MapLoaderLevel : public testing::Test {
 protected:
  // load() returns before the level is built, which leaves room to change the templates and the
  // level number. The single frame then runs the build, so a template edit placed after it would
  // miss the copies made from it. A failed assertion here keeps gtest from running the test body,
  // which is why the tests use loader unchecked.
  void SetUp() override {
    MapLoader* l = env.load({"level_csv.tmx"}, 5.0f);
    ASSERT_NE(l, nullptr);
    // Template values the map must leave alone where it names nothing the builder knows.
    l->bonusBlockPrefab->getComponent<Block_Bonus>()->type = Enums::Star;
    l->destroyBlockPrefab->getComponent<DestroyBlock>()->type = Enums::Diamond;
    gm().CurrentLevel = 1;
    env.tw.frames(1);
    loader = l;
  }
  LevelEnv env;
  MapLoader* loader = nullptr;
};

TEST_F(MapLoaderLevel, BuildsCleanlyWithTheLevelFacts) {
  EXPECT_TRUE(env.errors().empty()) << env.errors().front();
  EXPECT_FLOAT_EQ(loader->cameraSize, 5.0f);
  // snail 100, saw 0, two skeletons 7000 each (the one with boss "9" too), bonus coin 50 and diamond 350,
  // hidden mush 100, breakable coin 350 (the seven coins it can pay), two loose coins 50, the flag 2500. The
  // water area's way in and back (x 8 and 9) bypass nothing.
  EXPECT_EQ(gm().maxScore, 100 + 0 + 7000 + 7000 + 50 + 350 + 100 + 350 + 2 * 50 + 2500);
  EXPECT_FLOAT_EQ(gm().mapWidth, 40);
  ASSERT_TRUE(loader->TiledMap);
  EXPECT_EQ(loader->TiledMap->file(), "maps/level_csv.tmx");
  // Every collider of the level is one the physics accepts.
  env.tw.seconds(0.2);
  EXPECT_TRUE(env.errors().empty()) << env.errors().front();
}

// Objects keep their map x and take 5 - y for their height: the coin at map row 3 comes out at y
// 2. The flag is the exception, with a fixed height.
TEST_F(MapLoaderLevel, AnchorsObjectsAtTheirMapRectangle) {
  // A rectangle at map (12, 3) and a tile object whose rectangle is at (13, 3) (Tiled stores its bottom).
  expectAt(env.copyAt("Coin", 12), {12, 2, 0}, "coin at (12, 3)");
  expectAt(env.copyAt("Coin", 13), {13, 2, 0}, "tile object coin");
  expectAt(env.copyAt("StandBlock", 23), {23, -1, 0}, "stand block");
  expectAt(env.copyAt("Trampoline", 25), {25, -4, 0}, "trampoline");
  expectAt(env.copyAt("Checkpoint", 27), {27, -4, 0}, "checkpoint");
  // The flag stands at y 0.8 whatever its map y (2.25).
  expectAt(env.copyAt("LevelFinish", 34), {34, 0.8f, 0}, "flag");
  for (Entity* e : env.world().roots())
    if (e->name.find("(Clone)") != std::string::npos) {
      EXPECT_EQ(e->parent(), nullptr);
    }
}

// An entity stands at the top left corner of its rectangle, so its box is shifted by half the
// width to the right and half the height down. The first ground block is 26 by 2 at (0, -5):
// offset (13, -1) makes it cover x 0 to 26 and y -7 to -5.
TEST_F(MapLoaderLevel, SizesCollidersToTheirMapRectangle) {
  auto ground = env.copies("GroundBlock");
  // Has to be fatal, because both elements are indexed below.
  ASSERT_EQ(ground.size(), 2u);
  expectAt(ground[0], {0, -5, 0}, "ground");
  expectBox(ground[0], {26, 2}, {13, -1}, "ground");
  // Turn markers half a unit outside its top corners.
  expectAt(ground[0]->find("Left"), {-0.5f, -4.5f, 0}, "left marker");
  expectAt(ground[0]->find("Right"), {26.5f, -4.5f, 0}, "right marker");
  // Half a unit left of the block's edge means that this block starts at x 28. The first one ends
  // at 26, and the trap checked below, two units wide from x 26, fills the gap between them.
  expectAt(ground[1]->find("Left"), {27.5f, -4.5f, 0}, "second block's left marker");

  expectBox(env.copyAt("EnemyObstacle", 6), {1, 1}, {0.5f, -0.5f}, "turn marker");
  Entity* trap = env.copyAt("Trap", 26);
  expectAt(trap, {26, -6, 0}, "trap");
  expectBox(trap, {2, 1}, {1, -0.5f}, "trap");
  expectBox(env.copyAt("BonusCloudsExit", 37), {2, 1}, {1, -0.5f}, "clouds exit");
}

TEST_F(MapLoaderLevel, PlayerIsTheFirstObjectOfItsLayer) {
  auto players = env.copies("Player");
  ASSERT_EQ(players.size(), 1u);
  // The manager must refer to the copy in the world, not to the template it was made from.
  EXPECT_EQ(gm().player.get(), players[0]);
  expectAt(players[0], {2, -3, 0}, "player");
}

TEST_F(MapLoaderLevel, EnemiesFollowTheKindTable) {
  // Raised by the template's adjustYPos, at the player's depth.
  Entity* snail = env.copyAt("Snail", 10);
  ASSERT_NE(snail, nullptr);
  // Read from the copy instead of being written as a number, so tuning the template's raise does
  // not break the test.
  const float adjust = snail->getComponent<EnemyControllerBase>()->adjustYPos;
  expectAt(snail, {10, 5 - 9 + adjust, gm().player->position().z}, "snail");
  EXPECT_NE(env.copyAt("Saw", 14), nullptr) << "a kind without score is still created";
  // "skeleton" with "2" = "3" is boss 3; with "9" nothing is made; an unknown kind is skipped.
  EXPECT_NE(env.copyAt("Boss3", 30), nullptr);
  // The half unit of slack on both sides of columns 32 and 33 also catches an enemy placed
  // slightly off its column. Roots without the enemy component may stand there.
  for (Entity* e : env.world().roots()) {
    const float x = e->position().x;
    EXPECT_FALSE(x > 31.5f && x < 33.5f && e->getComponent<EnemyControllerBase>()) << e->name;
  }
  // Summing over Boss1 to Boss8 shows that the Boss3 found above is the sole boss. The skeleton
  // with boss "9" adds its 7000 to maxScore in BuildsCleanlyWithTheLevelFacts, yet creates no
  // entity.
  int bosses = 0;
  for (int i = 1; i <= 8; ++i) bosses += static_cast<int>(env.copies("Boss" + std::to_string(i)).size());
  EXPECT_EQ(bosses, 1);
}

TEST_F(MapLoaderLevel, BlocksTakeTheirContentFromTheMap) {
  EXPECT_EQ(env.copyAt("BonusBlock", 15)->getComponent<Block_Bonus>()->type, Enums::Coin);
  EXPECT_EQ(env.copyAt("BonusBlock", 16)->getComponent<Block_Bonus>()->type, Enums::Diamond);
  EXPECT_EQ(env.copyAt("BonusBlock", 17)->getComponent<Block_Bonus>()->type, Enums::Star) << "unknown: template's";
  EXPECT_EQ(env.copyAt("HiddenBlock", 18)->getComponent<Block_Bonus_Hidden>()->type, Enums::Mushroom);

  struct Case {
    float x;
    int spriteType;
    bool hasBonus;
    Enums::BonusType type;
  } cases[] = {
      {20, 2, true, Enums::Coin},     // "1" = "2", "2" = "coin": 350 points
      {21, 1, false, Enums::Diamond},  // "2" empty: no bonus, type as the template has it
      {22, 0, true, Enums::Diamond},   // "2" = "banana": a bonus of the template's type
  };
  for (const Case& c : cases) {
    Entity* e = env.copyAt("DestroyBlock", c.x);
    ASSERT_NE(e, nullptr) << c.x;
    auto* b = e->getComponent<DestroyBlock>();
    EXPECT_EQ(b->spriteType, c.spriteType) << c.x;
    EXPECT_EQ(b->hasBonus, c.hasBonus) << c.x;
    EXPECT_EQ(b->type, c.type) << c.x;
  }
}

TEST_F(MapLoaderLevel, HiddenBonusAreaFacts) {
  // The main course ends where the bonus area begins: both values are 35 although the map is 40
  // wide.
  EXPECT_FLOAT_EQ(gm().bonusMapPosition, 35);
  EXPECT_FLOAT_EQ(gm().mapBoundsMax, 35);
  EXPECT_EQ(gm().BonusLevelType, Enums::Water);
  EXPECT_EQ(gm().bonusFallPosition, (Vec2{36, 3}));
  EXPECT_EQ(gm().bonusSpawnPosition, (Vec2{9, -3}));
  EXPECT_EQ(gm().bonusCloudsSpawn, (Vec2{39, 4.5f}));
  expectAt(env.copyAt("BonusEnter", 8), {8, -4, 0}, "enter");
  expectAt(env.copyAt("BonusExit", 38), {38, -4, 0}, "exit");
}

TEST_F(MapLoaderLevel, PlatformsInLayerOrder) {
  std::vector<std::string> order;
  // rfind with start position 0 can match only at the beginning of the name, so this is a prefix
  // test. Child entities are left out, as only the platforms' roots matter for the order.
  for (Entity* e : env.world().entities())
    if (e->parent() == nullptr && e->name.rfind("Platform", 0) == 0) order.push_back(e->name);
  EXPECT_EQ(order, (std::vector<std::string>{"PlatformQuad(Clone)", "PlatformJoint(Clone)", "PlatformZigZag(Clone)",
                                             "PlatformGravity(Clone)", "PlatformVertical(Clone)",
                                             "PlatformVerticalMultiple(Clone)", "PlatformHorizontal(Clone)"}));
  // The 7 comes from the map. EachProblemIsReportedAndTheRestIsBuilt expects 10 where the map's
  // text is not a number, so the two cases cannot be confused.
  EXPECT_EQ(env.copies("PlatformHorizontal")[0]->getComponent<MovingPlatformHorizontal>()->distance, 7);
}

TEST_F(MapLoaderLevel, TilesHangUnderTheBuilderWithTheirTopEdgeAtCameraSize) {
  Entity& map = loader->entity();
  // The builder's own entity is raised to the camera size, so its tile layers can count rows
  // downwards from a top edge at y 5.
  expectAt(&map, {0, 5, 0}, "builder");
  Entity* ground = map.find("ground");
  ASSERT_NE(ground, nullptr);
  auto* tiles = ground->getComponent<TileLayerRenderer>();
  ASSERT_NE(tiles, nullptr);
  EXPECT_EQ(tiles->width(), 40);
  // Arguments are column, then row, both counted from zero. Row 9 has its top edge at 5 - 9 = -4.
  EXPECT_EQ(tiles->gid(30, 9), 4u);
  EXPECT_TRUE(tiles->flip(31, 9).horizontal);
  EXPECT_EQ(tiles->sortingLayer, "Tiles");
  EXPECT_NE(map.find("deco"), nullptr);
  EXPECT_EQ(map.find("hidden"), nullptr) << "hidden layers are not drawn";

  // Ground collision: two ground stretches and the half-height platform pair, solid on the tiles' top edges.
  Entity* solid = map.find("ground collision");
  ASSERT_NE(solid, nullptr);
  EXPECT_EQ(solid->tag, "Physics");
  auto chains = solid->getComponents<ChainCollider2D>();
  ASSERT_EQ(chains.size(), 3u);
  float top = -1e9f;
  for (auto* c : chains) {
    EXPECT_TRUE(c->loop);
    // Collider points are local to their entity, so they are turned into world positions before
    // the highest is taken. The start value lies far below any point of the level, so the first
    // point replaces it.
    for (Vec2 p : c->points) top = std::max(top, solid->transformPoint({p.x, p.y, 0}).y);
  }
  EXPECT_NEAR(top, 5 - 9, 1e-3) << "the platform tiles' top edge, row 9";
  EXPECT_EQ(map.find("deco collision"), nullptr) << "water has no collision";
  EXPECT_EQ(loader->TiledMap->collisionOutlines(), 3);
}

TEST_F(MapLoaderLevel, LoadingAgainReplacesTheTiles) {
  std::vector<Ref<Entity>> before;
  for (Entity* c : loader->entity().children()) before.push_back(c);
  // With no children before the reload, the loop below would check nothing and the test would
  // prove little.
  ASSERT_FALSE(before.empty());
  loader->LoadMap();
  env.tw.frames(1);
  // A Ref turns false once its entity is destroyed, so it can still be asked afterwards, where a
  // plain pointer would dangle.
  for (auto& r : before) EXPECT_FALSE(r) << "old tile layer still there";
  EXPECT_EQ(loader->entity().childCount(), before.size());
}

// What a level reads from a map does not depend on how Tiled stored its tile layers.
TEST(MapLoaderEncodings, EveryEncodingBuildsTheSameLevel) {
  // Builds one file in its own environment and writes the outcome as text: names, positions, tile
  // and chain point counts, then the level facts and the number of errors. Comparing two strings
  // thus compares two whole levels, including the order of their entities.
  auto describe = [](const char* file) {
    LevelEnv env;
    std::ostringstream s;
    if (!env.build({file}, 1, 5.0f)) return std::string("not built");
    for (Entity* e : env.world().entities()) {
      // Templates are entities of the world too, but not part of what the map built.
      if (e->isTemplate()) continue;
      const Vec3 p = e->position();
      s << e->name << " " << p.x << " " << p.y << " " << p.z;
      if (auto* t = e->getComponent<TileLayerRenderer>()) s << " tiles " << t->nonEmptyTiles();
      if (auto* c = e->getComponent<ChainCollider2D>()) s << " chain " << c->points.size();
      s << "\n";
    }
    s << gm().maxScore << " " << gm().mapBoundsMax << " " << gm().mapWidth << " " << gm().bonusMapPosition << " "
      << gm().BonusLevelType << " " << env.errors().size();
    return s.str();
  };
  const std::string csv = describe("level_csv.tmx");
  // Guards the comparison: if no file could be built, each description would be "not built" and
  // they would agree.
  EXPECT_NE(csv.find("ground collision"), std::string::npos);
  for (const char* f : {"level_base64.tmx", "level_zlib.tmx", "level_gzip.tmx", "level_zstd.tmx"})
    EXPECT_EQ(describe(f), csv) << f;
}

TEST(MapLoaderMaps, LevelNumberPicksItsEntry) {
  LevelEnv env;
  ASSERT_TRUE(env.build({"score.tmx", "level_csv.tmx"}, 2));
  // Levels count from 1 and map entries from 0, so level 2 uses entry 1. The width of 40 confirms
  // it, since score.tmx is 30 wide.
  EXPECT_EQ(env.world().findObjectOfType<MapLoader>()->CurrentMap, 1);
  EXPECT_FLOAT_EQ(gm().mapWidth, 40);
}

TEST(MapLoaderMaps, MissingMapForTheLevelIsReported) {
  LevelEnv env;
  // A marker value: any build, even of an empty level, that wrote the score would replace it.
  gm().maxScore = 123;
  MapLoader* loader = env.build({"score.tmx", "level_csv.tmx"}, 3);
  ASSERT_TRUE(loader);
  EXPECT_TRUE(env.logHas({"error: ", "no map for level 3", "holds 2 maps"}));
  EXPECT_EQ(loader->entity().childCount(), 0u);
  EXPECT_TRUE(env.copies("Player").empty());
  EXPECT_EQ(gm().maxScore, 123) << "nothing was built";
}

// The report has to name the file that could not be read. For broken_tileset.tmx that is the
// tileset it refers to, not the map itself. The loader survives in each case, but without
// children.
TEST(MapLoaderMaps, UnreadableMapsAreReportedWithTheirFile) {
  struct Case {
    const char* file;
    const char* says;
  } cases[] = {
      {"broken_truncated.tmx", "maps/broken_truncated.tmx"},
      {"broken_tileset.tmx", "missing.tsx"},
      {"absent.tmx", "maps/absent.tmx"},
  };
  for (const Case& c : cases) {
    LevelEnv env;
    MapLoader* loader = env.build({c.file});
    ASSERT_TRUE(loader) << c.file;
    EXPECT_TRUE(env.logHas({"error: ", c.says, "level 1"})) << c.file;
    EXPECT_EQ(loader->entity().childCount(), 0u) << c.file;
    EXPECT_TRUE(env.copies("Player").empty()) << c.file;
  }
}

TEST(MapLoaderBonus, NoBonusLayerKeepsTheEarlierLevelsBonusFacts) {
  LevelEnv env;
  // Set after the environment exists and before the build, with values that differ from one
  // another, so that a reset or a mix-up of two fields would show.
  gm().bonusMapPosition = 99;
  gm().BonusLevelType = Enums::Clouds;
  gm().bonusFallPosition = {1, 2};
  gm().bonusSpawnPosition = {3, 4};
  gm().bonusCloudsSpawn = {5, 6};
  ASSERT_TRUE(env.build({"score.tmx"}));
  EXPECT_FLOAT_EQ(gm().mapBoundsMax, 30) << "the map width";
  EXPECT_FLOAT_EQ(gm().bonusMapPosition, 99);
  EXPECT_EQ(gm().BonusLevelType, Enums::Clouds);
  EXPECT_EQ(gm().bonusFallPosition, (Vec2{1, 2}));
  EXPECT_EQ(gm().bonusSpawnPosition, (Vec2{3, 4}));
  EXPECT_EQ(gm().bonusCloudsSpawn, (Vec2{5, 6}));
}

// Three cases set the right bound differently: no bonus layer gives the map width, a marker gives
// its x (35 in level_csv.tmx), and a layer without the marker leaves the old value, here 77.
TEST(MapLoaderBonus, BonusLayerWithoutItsMarkerLeavesTheRightBound) {
  // no_player.tmx: "enter" and "spawn" but no "isHiddenBonus"; and enemies without a player layer.
  LevelEnv env;
  gm().mapBoundsMax = 77;
  ASSERT_TRUE(env.build({"no_player.tmx"}));
  EXPECT_FLOAT_EQ(gm().mapBoundsMax, 77);
  EXPECT_EQ(gm().bonusSpawnPosition, (Vec2{6, 5.5f - 8}));
  EXPECT_EQ(env.copies("BonusEnter").size(), 1u);
  EXPECT_TRUE(env.logHas({"error: ", "maps/no_player.tmx", "layer 'enemies'", "no 'player' layer"}));
  Entity* worm = env.copyAt("Worm", 3);
  ASSERT_NE(worm, nullptr) << "built all the same";
  // Enemies normally take the player's depth; with no player, 0 is used.
  EXPECT_FLOAT_EQ(worm->position().z, 0);
}

TEST(MapLoaderBadData, EachProblemIsReportedAndTheRestIsBuilt) {
  LevelEnv env;
  // Problems in the map's data do not make the build fail, unlike an unreadable file, which leaves
  // the loader with nothing built.
  ASSERT_TRUE(env.build({"bad_data.tmx"}));
  EXPECT_TRUE(env.logHas({"error: maps/bad_data.tmx", "layer 'player'", "no object"}));
  EXPECT_TRUE(env.logHas({"error: maps/bad_data.tmx", "layer 'destroyable_blocks', object", "\"abc\""}));
  EXPECT_TRUE(env.logHas({"error: maps/bad_data.tmx", "layer 'platform_horizontal', object", "\"far\""}));
  EXPECT_TRUE(env.logHas({"error: maps/bad_data.tmx", "layer 'trap', object", "no area"}));

  EXPECT_TRUE(env.copies("Player").empty());
  EXPECT_FALSE(gm().player);
  EXPECT_NE(env.copyAt("Snail", 5), nullptr);
  // The unreadable "abc" affects the look alone; the same object's bonus is still read and scored.
  auto* block = env.copyAt("DestroyBlock", 6)->getComponent<DestroyBlock>();
  EXPECT_EQ(block->spriteType, 0) << "the template's look";
  EXPECT_TRUE(block->hasBonus);
  EXPECT_EQ(block->type, Enums::Star);
  EXPECT_EQ(env.copyAt("PlatformHorizontal", 8)->getComponent<MovingPlatformHorizontal>()->distance, 10);
  // The snail's 100 and the star block's 250.
  EXPECT_EQ(gm().maxScore, 100 + 250);
  EXPECT_FLOAT_EQ(gm().mapBoundsMax, 20) << "an empty bonus layer counts as none";
}

TEST(MapLoaderBadData, EnemyTemplateWithoutTheEnemyComponent) {
  LevelEnv env;
  MapLoader* loader = env.load({"level_csv.tmx"}, 5.0f);
  ASSERT_TRUE(loader);
  // Must come before the frame that builds the level. A coin has no enemy component and so no
  // adjustYPos, which is why the copy is expected at exactly 5 - 9 = -4.
  loader->snailPrefab = loader->coinPrefab;
  env.tw.frames(1);
  EXPECT_TRUE(env.logHas({"error: maps/level_csv.tmx", "snailPrefab", "EnemyControllerBase",
                          "layer 'enemies', object"}));
  // Placed without the raise; the rest of the level is there.
  expectAt(env.copyAt("Coin", 10), {10, 5 - 9, 0}, "the snail stand-in");
  EXPECT_NE(env.copyAt("Boss3", 30), nullptr);
  EXPECT_EQ(env.copies("LevelFinish").size(), 1u);
}

TEST(MapLoaderBadData, UnsetTemplateIsReportedOnce) {
  LevelEnv env;
  MapLoader* loader = env.load({"score.tmx"});
  ASSERT_TRUE(loader);
  loader->coinPrefab = nullptr;
  env.tw.frames(1);
  int reports = 0;
  // Each comparison adds 0 or 1. score.tmx has 20 coins that need this template, so reporting per
  // object would give 20 instead of 1.
  for (auto& e : env.errors()) reports += e.find("coinPrefab is not set") != std::string::npos;
  EXPECT_EQ(reports, 1);
  // The score follows the map's objects, not the copies made, so it stays the same with no coin in
  // the world.
  EXPECT_EQ(gm().maxScore, 4750) << "the map's coins still count";
}

TEST(GameTemplates, EveryTemplateLoads) {
  LevelEnv env;
  ASSERT_EQ(env.setupError, "");
  int n = 0;
  for (auto& f : std::filesystem::directory_iterator(std::string(LEAPLING_SOURCE_DATA_DIR) + "/templates")) {
    if (f.path().extension() != ".xml") continue;
    // Declared inside the loop so that a failure shows its own template's message and not an
    // earlier one's.
    std::string err;
    EXPECT_NE(env.world().loadTemplate(f.path().stem().string(), &err), nullptr) << f.path() << ": " << err;
    ++n;
  }
  // A lower bound lets templates be added freely, while an empty or partly filled directory still
  // fails.
  EXPECT_GE(n, 52);
}

TEST(GameTemplates, EveryEnemyHasAWorkingSensor) {
  // Every creature, hazard and boss meets walkers, shells, shots and bumped blocks through a trigger child on
  // layer Sensor whose controller passes the contacts on to it; only enemy projectiles (layer EnemyBullet)
  // fly without one. Built in a world, so the sensor has also taken the body's box.
  LevelEnv env;
  ASSERT_EQ(env.setupError, "");
  World& w = env.world();
  const int sensorLayer = w.layerIndex("Sensor"), shotLayer = w.layerIndex("EnemyBullet");
  ASSERT_GE(sensorLayer, 0);
  int enemies = 0;
  for (auto& f : std::filesystem::directory_iterator(std::string(LEAPLING_SOURCE_DATA_DIR) + "/templates")) {
    if (f.path().extension() != ".xml") continue;
    const std::string name = f.path().stem().string();
    std::string err;
    Entity* tpl = w.loadTemplate(name, &err);
    ASSERT_NE(tpl, nullptr) << name << ": " << err;
    if (!tpl->getComponent<EnemyControllerBase>() || tpl->layer == shotLayer) continue;
    ++enemies;
    Entity* e = w.instantiate(*tpl, {0, 100, 0}, Quat::identity());
    const auto* body = e->getComponent<BoxCollider2D>();
    int sensors = 0;
    for (Entity* c : e->children()) {
      auto* ctl = c->getComponent<EnemyTriggerController>();
      if (!ctl) continue;
      ++sensors;
      EXPECT_EQ(c->layer, sensorLayer) << name << ": the sensor " << c->name << " is not on layer Sensor";
      EXPECT_EQ(ctl->enemy.get(), e) << name << ": the sensor passes its contacts to another entity";
      const auto* box = c->getComponent<BoxCollider2D>();
      ASSERT_NE(box, nullptr) << name << ": the sensor has no box";
      EXPECT_TRUE(box->isTrigger) << name;
      if (body) {
        EXPECT_EQ(box->size, body->size) << name << ": the sensor does not cover the body";
        EXPECT_EQ(box->offset, body->offset) << name;
      }
    }
    EXPECT_EQ(sensors, 1) << name << " has " << sensors << " sensors with a controller";
  }
  EXPECT_GE(enemies, 30);
}

}  // namespace
}  // namespace leap
