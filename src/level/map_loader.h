// MapLoader: builds the playable level from the current level's Tiled map. At the game scene's start it picks
// map CurrentLevel - 1, has the map reader draw the tile layers under its own entity and build the ground
// collision, then walks the named object layers: every map object becomes a copy of one of the templates the
// scene sets here, placed at the object's map position and configured from its properties "1" and "2". While
// doing so it publishes the level facts in GameManager: the player, maxScore, the playable bounds, the hidden
// bonus area's kind and points, and the map width.
//
// Placement: a map rectangle (x, y, w, h) in tiles is anchored at world (x, cameraSize - y, 0), so the map's
// top edge lies at world y = cameraSize. The builder moves its own entity to (0, cameraSize, 0), where the
// drawn tiles line up with that rule; keep the entity unscaled and unrotated.
//
// Copies are made at the top level of the scene and are not touched again; only the tile graphics and the
// ground collision hang under the builder. The builder does nothing per frame.
//
// Bad data is reported (World::error, naming the map file and the object) and building goes on around it:
// no map for the level, a map that cannot be read, an empty "player" layer, a property that should be a whole
// number and is not, a template that is not set or lacks the component the builder configures.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "level/level_score.h"
#include "level/level_vocabulary.h"
#include "level/map_list.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"
#include "platform/mapscene/tmx_scene.h"

namespace leap {

class MapLoader final : public ComponentT<MapLoader> {
 public:
  LEAP_TYPE(MapLoader)

  // Enemy and hazard templates, chosen by the enemy kind table.
  Ref<Entity> mushroomPrefab, TovaPrefab, snailPrefab, turtlePrefab, frogPrefab, hedgehogPrefab, spiderPrefab,
      birdPrefab, verticalBirdPrefab, beePrefab, chainPrefab, chainLongPrefab, fireballPrefab, sawPrefab,
      flyingFishPrefab, fallingBlockPrefab, seaBombPrefab, seaFishPrefab, octopusPrefab, crabPrefab, cactusPrefab,
      cannonPrefab, ghostPrefab, stoneBirdPrefab;
  Ref<Entity> boss1Prefab, boss2Prefab, boss3Prefab, boss4Prefab, boss5Prefab, boss6Prefab, boss7Prefab,
      boss8Prefab;
  Ref<Entity> verticalPlatofrmPrefab, horizontalPlatofrmPrefab, gravityPlatofrmPrefab, jointPlatofrmPrefab,
      zigZagPlatofrmPrefab, quadPlatofrmPrefab, verticalMultiplePlatofrmPrefab;
  Ref<Entity> physicsPrefab;
  Ref<Entity> coinPrefab;
  Ref<Entity> enemyObstaclePrefab;
  Ref<Entity> bonusBlockPrefab, destroyBlockPrefab, standBlockPrefab, hiddenBlockPrefab;
  Ref<Entity> trampolinePrefab, trapPrefab, checkpointPrefab;
  Ref<Entity> bonusEnterPrefab, bonusExitPrefab, bonusCloudsExitPrefab;
  Ref<Entity> levelFinishPrefab;
  Ref<Entity> playerPrefab;

  // How the tiles are drawn: the sorting layer of the tile layers (this renderer has no materials).
  std::string defaultMaterial = "Tiles";
  int sortingOrder = 0;
  MapList Maps;        // entry n - 1 for level n, inside MapsPath
  int CurrentMap = 0;  // index into Maps of the map being built
  std::string MapsPath = "maps";  // folder of the maps (and base of their tileset paths) in the data folder
  // Reader settings for the tiles' collision outlines.
  int tileObjectEllipsePrecision = 16;
  bool simpleTileObjectCalculation = false;
  double clipperArcTolerance = 0.25;
  double clipperMiterLimit = 2.0;
  TmxJoinType clipperJoinType = TmxJoinType::Round;
  TmxEndType clipperEndType = TmxEndType::ClosedPolygon;
  float clipperDeltaOffset = 0;
  float cameraSize = 0;  // the main camera's orthographic size, read at start

  // The map last delivered by the reader (null before the first build or when the map could not be read).
  std::shared_ptr<TmxScene> TiledMap;

  static void describe(TypeBuilder<MapLoader>& t);

  // Sets CurrentMap from GameManager.CurrentLevel, reads cameraSize from the main camera (the field keeps its
  // value when the scene has none) and builds the level.
  void start() override;
  // Unloads the previous map and has the reader build Maps[CurrentMap], with OnMapLoaded as its completion.
  void LoadMap();
  // Destroys every child of the builder's entity (the previous map's tiles and ground) and a tile renderer on
  // the entity itself. Objects made by OnMapLoaded are not children and are not touched.
  void UnloadCurrentMap();
  // Builds every object layer of `map`, in the fixed order of the level vocabulary.
  void OnMapLoaded(const std::shared_ptr<TmxScene>& map);

  // The template field an enemy kind copies (for tests and checks).
  Ref<Entity>& enemyTemplate(EnemyTemplate t);
  Ref<Entity>* bossTemplate(int number);  // 1 to 8, else null

 private:
  Entity* copyAtAnchor(Ref<Entity>& tpl, const char* field, const TmxObject& o);
  Entity* copyAt(Ref<Entity>& tpl, const char* field, Vec3 position);
  void sizeCollider(Entity* copy, const char* field, const TmxObject& o);
  Vec3 anchor(const TmxObject& o) const;
  Vec2 point(const TmxObject& o) const;
  void templateProblem(const char* field, const std::string& what);
  template <class C>
  C* componentOf(Entity* copy, const char* field, const TmxObjectGroup& layer, const TmxObject& o);

  void buildPhysics();
  void buildEachAtAnchor(std::string_view layer, Ref<Entity>& tpl, const char* field, bool sized);
  void buildPlayer();
  void buildEnemies();
  void buildBonusBlocks(std::string_view layer, bool hidden);
  void buildDestroyBlocks();
  void buildCoins();
  void buildHiddenBonus();
  void buildFinish();
  void buildHorizontalPlatforms();

  // The reference score: each scoring object is priced and placed, so a bonus detour counts once.
  void addToMax(float x, int points);
  void noteBalloon(float x);
  struct Detour {
    std::optional<float> areaX, enterX, spawnX, balloonX, cloudsFinishX;
    std::optional<bool> clouds;  // the area's kind as this map names it
    std::optional<BonusDetour> resolve() const;
  };

  Entity* player_ = nullptr;             // made by this build
  std::vector<ScoredObject> scored_;     // this build's scoring objects
  Detour detour_;                        // this build's bonus area, as far as the map draws it
  std::set<std::string> reported_;       // template problems, once per build and template
};

}  // namespace leap
