// GameManager: the one shared object that carries the running game across scene loads: the
// level being played, the bounds of the playable area, the points the level builder found in
// the map, score, coins, the four weapon counters and the checkpoint snapshot that lets a
// restarted level resume where the player last touched a checkpoint.
//
// It is not attached to any entity, so it lives from the first Instance() call to the end of
// the process. Fields are read and written directly by name. References to scene objects are
// non-owning generational handles: they read as null once their scene is unloaded, and each
// component sets its own again at its start. A reference must not outlive the World it points
// into (the app keeps one World for the whole run; tests reset the instance). Game thread only.
#pragma once

#include <array>
#include <string>

#include "config/enums.h"
#include "platform/assets/asset_types.h"
#include "platform/base/math.h"
#include "platform/scene/ref.h"

namespace leap {

class Entity;
class JsonOut;
class Log;
class Prefs;
// The components that register themselves here (their headers include this one, not the
// other way round). Reading such a reference (get(), ->, bool, == nullptr) needs the
// component's header; storing and copying it does not.
class PlayerController;
class HudView;
class GameSounds;
class World;
class AdRequests;

class GameManager {
 public:
  // The single instance, created with the initial values on the first call.
  static GameManager& Instance();
  // Puts the instance back to its initial values, including prefs and log. Tests only.
  static void ResetInstanceForTests();

  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

  // Clears the state of one attempt: mapBoundsMin, gameStarted, score, checkpointReached.
  // Called by the player at its start when no checkpoint is active.
  void Reset();
  // Fills the four weapon counters from the preference store when a level starts: from level 6
  // on each takes its stored count as is; on levels 1 to 5 it is raised to at least the
  // default count of StaticStrings. A missing key (or a missing store) counts as 0.
  void ResetWeaponseVal();

  // Writes one JSON object with every field under its own name: points as [x, y], references
  // as the entity name or null, images and clips by name or null. For the headless state dump.
  void DumpTo(JsonOut& out) const;

  // The level's sound manager (MusicManager) and HUD (gameMenusController), when they live in `w`; null
  // otherwise: a reference left over from another world is never followed, and a scene without them simply
  // plays no sound and shows no HUD update.
  GameSounds* sounds(const World& w) const;
  HudView* hud(const World& w) const;
  // The advert controller (adsController) when it lives in `w`; null otherwise.
  AdRequests* ads(const World& w) const;

  // Wiring set by the app, not game state. Both are optional and not owned; the app must
  // clear them before the store or log goes away.
  Prefs* prefs = nullptr;
  Log* log = nullptr;

  // Playable area and map facts.
  float mapBoundsMin = 0;
  float mapBoundsMax = 0;
  float bonusMapPosition = 0;
  float mapWidth = 0;
  float cameraWidth = 0;
  Ref<Entity> player;
  Ref<Entity> GameGUICanvas;  // the in-level HUD root
  Ref<PlayerController> playerController;
  Enums::BonusLevelType BonusLevelType = Enums::Underground;
  Vec2 bonusFallPosition;
  Vec2 bonusSpawnPosition;
  Vec2 bonusCloudsSpawn;
  int CurrentLevel = 1;
  Ref<HudView> gameMenusController;
  bool gameStarted = false;
  Ref<Entity> loadingGUIMenu;  // the menu scene's loading overlay
  bool canSlideWorlds = true;
  bool firstStart = true;
  // Set by the level builder when it leaves a level it cannot build ("Level 6 cannot be played: ..."); the menu
  // shows it on the level selection and clears it.
  std::string unbuildableLevelMessage;
  const Sprite* menusBackSprite = nullptr;
  Ref<Entity> gameCoinsObject;   // the entity carrying the HUD's coin text
  Ref<Entity> storeCoinsObject;  // the entity carrying the store's coin text
  Ref<GameSounds> MusicManager;
  Ref<AdRequests> adsController;

  // Checkpoint snapshot.
  bool checkpointReached = false;
  Vec2 checkpointPosition;
  float checkpointMaxMapBounds = 0;
  float checkpointMinMapBounds = 0;
  bool checkpointExitedBonus = false;
  bool checkpointIsSwimming = false;
  float checkpointMovementVelocity = 0;
  std::array<const Sprite*, 2> checkpointBackgroundSprites{};
  int scoreCheckpoint = 0;
  const AudioClip* audioClipCheckpoint = nullptr;

  // Score, coins and weapons.
  int maxScore = 0;
  int score = 0;
  int coins = 0;
  int LeaserVal = 0;
  int BombVal = 0;
  int FlameVal = 0;
  int BulletVal = 0;
  int LeaserDropVal = 0;
  int BombDropVal = 0;
  int FlameDropVal = 0;
  int BulletDropVal = 0;

 private:
  GameManager() = default;
  GameManager(GameManager&&) = default;
  GameManager& operator=(GameManager&&) = default;

  int storedInt(const char* key) const;
};

}  // namespace leap
