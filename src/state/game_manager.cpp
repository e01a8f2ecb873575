/*
 * Holds the game state that outlives a scene and controls how it is reset, loaded and handed out.
 * Scene components reach it through Instance(); sounds(), ads() and hud() give a stored reference
 * only to the world it belongs to, so callers need just a null check. ResetWeaponseVal() takes the
 * weapon counters from the preference store, Reset() clears one attempt, and DumpTo() writes state
 * out as JSON without changing it.
 */
#include "state/game_manager.h"

#include <algorithm>
#include <string>

#include "ads/ad_requests.h"
#include "audio/game_sounds.h"
#include "config/static_strings.h"
#include "platform/base/json_out.h"
#include "platform/base/log.h"
#include "platform/device/prefs.h"
#include "platform/scene/field_codec.h"
#include "ui/hud_view.h"

namespace leap {

namespace {

// By handle rather than through get(): the component types are not known here, and the dump
// only needs the name of the entity the reference points to.
template <class T>
void dumpRef(JsonOut& o, const Ref<T>& r) {
  std::string name = detail::refDumpName(r.world(), r.handle());
  if (name.empty())
    o.null();
  else
    o.value(name);
}

}  // namespace

// The order matters: the worlds are compared by address first, and get() runs only on a match.
// ads() and hud() work the same way.
GameSounds* GameManager::sounds(const World& w) const {
  return MusicManager.world() == &w ? MusicManager.get() : nullptr;
}

AdRequests* GameManager::ads(const World& w) const {
  return adsController.world() == &w ? adsController.get() : nullptr;
}

HudView* GameManager::hud(const World& w) const {
  return gameMenusController.world() == &w ? gameMenusController.get() : nullptr;
}

GameManager& GameManager::Instance() {
  // A function-local static is built on first use, so it is ready whatever order other static
  // objects are initialised in.
  static GameManager instance;
  return instance;
}

// Moves a fresh object into the existing one, so references obtained from Instance() earlier stay
// valid.
void GameManager::ResetInstanceForTests() { Instance() = GameManager(); }

// The other checkpoint fields keep their old values; checkpointReached tells readers such as
// AnimateStartGame::hide() whether to use them.
void GameManager::Reset() {
  mapBoundsMin = 0;
  gameStarted = false;
  score = 0;
  checkpointReached = false;
}

int GameManager::storedInt(const char* key) const { return prefs ? prefs->getInt(key) : 0; }

void GameManager::ResetWeaponseVal() {
  if (log) {
    log->line("ResetWeaponseVal :");
    log->line("ResetWeaponseVal => ....CurrentLevel=====================" + std::to_string(CurrentLevel));
  }
  // Overwrites the counters in memory, so a change not yet in the store is lost here.
  FlameVal = storedInt("FlameVal");
  LeaserVal = storedInt("LeaserVal");
  BombVal = storedInt("BombVal");
  BulletVal = storedInt("BulletVal");
  // The first levels always give a player who ran dry a fresh set of shots.
  if (CurrentLevel <= 5) {
    // Only ever raises: if the default were 10, a stored 3 would become 10 and a stored 25 would
    // stay 25. The store itself is not written.
    FlameVal = std::max(FlameVal, StaticStrings::Flame_DefaultVal);
    LeaserVal = std::max(LeaserVal, StaticStrings::Leaser_DefaultVal);
    BombVal = std::max(BombVal, StaticStrings::Bombr_DefaultVal);
    BulletVal = std::max(BulletVal, StaticStrings::Bullet_defaultVal);
  }
}

void GameManager::DumpTo(JsonOut& o) const {
  auto point = [&](const char* k, Vec2 v) {
    o.key(k);
    FieldCodec<Vec2>::dump(v, o);
  };
  auto num = [&](const char* k, auto v) {
    o.key(k);
    o.value(v);
  };
  auto ref = [&](const char* k, const auto& r) {
    o.key(k);
    dumpRef(o, r);
  };
  o.beginObject();
  num("mapBoundsMin", mapBoundsMin);
  num("mapBoundsMax", mapBoundsMax);
  num("bonusMapPosition", bonusMapPosition);
  num("mapWidth", mapWidth);
  num("cameraWidth", cameraWidth);
  ref("player", player);
  ref("GameGUICanvas", GameGUICanvas);
  ref("playerController", playerController);
  // Written as the enum's number, not its name.
  num("BonusLevelType", static_cast<int>(BonusLevelType));
  point("bonusFallPosition", bonusFallPosition);
  point("bonusSpawnPosition", bonusSpawnPosition);
  point("bonusCloudsSpawn", bonusCloudsSpawn);
  num("CurrentLevel", CurrentLevel);
  ref("gameMenusController", gameMenusController);
  num("gameStarted", gameStarted);
  ref("loadingGUIMenu", loadingGUIMenu);
  num("canSlideWorlds", canSlideWorlds);
  num("firstStart", firstStart);
  o.key("menusBackSprite");
  FieldCodec<const Sprite*>::dump(menusBackSprite, o);
  ref("gameCoinsObject", gameCoinsObject);
  ref("storeCoinsObject", storeCoinsObject);
  ref("MusicManager", MusicManager);
  ref("adsController", adsController);
  num("checkpointReached", checkpointReached);
  point("checkpointPosition", checkpointPosition);
  num("checkpointMaxMapBounds", checkpointMaxMapBounds);
  num("checkpointMinMapBounds", checkpointMinMapBounds);
  num("checkpointExitedBonus", checkpointExitedBonus);
  num("checkpointIsSwimming", checkpointIsSwimming);
  num("checkpointMovementVelocity", checkpointMovementVelocity);
  o.key("checkpointBackgroundSprites");
  o.beginArray();
  // Both slots are written, set or not, so an element's position tells which background it is.
  for (const Sprite* s : checkpointBackgroundSprites) FieldCodec<const Sprite*>::dump(s, o);
  o.endArray();
  num("scoreCheckpoint", scoreCheckpoint);
  o.key("audioClipCheckpoint");
  FieldCodec<const AudioClip*>::dump(audioClipCheckpoint, o);
  num("maxScore", maxScore);
  num("score", score);
  num("coins", coins);
  num("LeaserVal", LeaserVal);
  num("BombVal", BombVal);
  num("FlameVal", FlameVal);
  num("BulletVal", BulletVal);
  num("LeaserDropVal", LeaserDropVal);
  num("BombDropVal", BombDropVal);
  num("FlameDropVal", FlameDropVal);
  num("BulletDropVal", BulletDropVal);
  o.endObject();
}

}  // namespace leap
