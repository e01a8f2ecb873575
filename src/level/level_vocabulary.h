// What the level builder reads from a map: the object layer names, the enemy kinds with their templates and
// scores, and the block contents. Shared by the builder and the map check, so both read maps the same way.
#pragma once

#include <array>
#include <string_view>

#include "config/enums.h"

namespace leap {

// Object layers, in the order the builder reads them.
namespace MapLayer {
constexpr std::string_view Physics = "physics";
constexpr std::string_view EnemiesObstacles = "enemies_obstacles";
constexpr std::string_view Player = "player";
constexpr std::string_view Enemies = "enemies";
constexpr std::string_view BonusBlocks = "bonus_blocks";
constexpr std::string_view HiddenBlocks = "hidden_blocks";
constexpr std::string_view DestroyableBlocks = "destroyable_blocks";
constexpr std::string_view StandDestroyBlocks = "stand_destroy_blocks";
constexpr std::string_view Coins = "coins";
constexpr std::string_view Trampoline = "trampoline";
constexpr std::string_view Trap = "trap";
constexpr std::string_view Checkpoint = "checkpoint";
constexpr std::string_view HiddenBonusLevel = "hidden_bonus_level";
constexpr std::string_view Finish = "finish";
constexpr std::string_view PlatformMotorBig = "platform_motor_big";
constexpr std::string_view PlatformMotor = "platform_motor";
constexpr std::string_view PlatformZigZag = "platform_zigzag";
constexpr std::string_view PlatformGravity = "platform_gravity";
constexpr std::string_view PlatformVertical = "platform_vertical";
constexpr std::string_view PlatformVerticalMultiple = "platform_vertical_multiple";
constexpr std::string_view PlatformHorizontal = "platform_horizontal";
}  // namespace MapLayer

// Custom properties of map objects: the kind and a second setting.
constexpr std::string_view kKindProperty = "1";
constexpr std::string_view kSecondProperty = "2";

// The enemy and hazard templates of the builder, one per kind.
enum class EnemyTemplate {
  Cactus, Cannon, Mushroom, Tova, Snail, Turtle, Frog, Hedgehog, Spider, Bird, VerticalBird, Bee,
  Chain, ChainLong, Fireball, Saw, FlyingFish, FallingBlock, SeaBomb, SeaFish, Octopus, Crab, Ghost,
  StoneBird,
};

struct EnemyKind {
  std::string_view kind;  // property "1" in layer "enemies"
  EnemyTemplate tpl;
  int score;  // added to the level's maximum score
};

// The row of an enemy kind, or null for a kind the builder does not know (and skips).
const EnemyKind* findEnemyKind(std::string_view kind);
const std::array<EnemyKind, 24>& enemyKinds();

// The boss: kind "skeleton", property "2" choosing boss 1 to 8. The score counts even when "2" names no boss.
constexpr std::string_view kBossKind = "skeleton";
constexpr int kBossScore = 7000;
constexpr int kBossCount = 8;
// 1 to 8 for "1" to "8", else 0.
int bossNumber(std::string_view second);

struct BlockContent {
  std::string_view value;
  Enums::BonusType type;
  int score;           // bonus and hidden blocks
  int breakableScore;  // breakable blocks: a coin block pays many coins
};

// The row of a block content value, or null for a value not in the table.
const BlockContent* findBlockContent(std::string_view value);

// Hidden bonus area objects (property "1" in layer "hidden_bonus_level").
namespace BonusObject {
constexpr std::string_view HiddenBonus = "isHiddenBonus";
constexpr std::string_view Enter = "enter";
constexpr std::string_view Fall = "fall";
constexpr std::string_view CloudsEnter = "clouds_enter";
constexpr std::string_view Exit = "exit";
constexpr std::string_view Spawn = "spawn";
constexpr std::string_view CloudsExit = "clouds_exit";
constexpr std::string_view CloudsFinish = "clouds_finish";
}  // namespace BonusObject

// The bonus area kind named by property "2" of the "isHiddenBonus" object; false for any other text.
bool bonusLevelTypeOf(std::string_view second, Enums::BonusLevelType& out);

// The smallest box collider side the physics accepts (world units, one tile being one unit).
constexpr float kMinColliderSize = 0.01f;

constexpr int kCoinScore = 50;
constexpr int kFinishScore = 2500;
constexpr float kFinishFlagY = 0.8f;  // the flag's world height, whatever the map says

// A decimal whole number as map properties write it (surrounding blanks and a sign allowed).
bool parseMapNumber(std::string_view text, int& out);

}  // namespace leap
