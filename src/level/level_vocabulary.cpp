#include "level/level_vocabulary.h"

#include <charconv>

namespace leap {
namespace {

using T = EnemyTemplate;
constexpr std::array<EnemyKind, 24> kEnemyKinds{{
    {"cactus", T::Cactus, 100},        {"snowman", T::Cannon, 0},         {"worm", T::Mushroom, 100},
    {"gorble", T::Tova, 100},          {"snail", T::Snail, 100},          {"turtle", T::Turtle, 100},
    {"frog", T::Frog, 100},            {"hedgehog", T::Hedgehog, 100},    {"spider", T::Spider, 100},
    {"bird", T::Bird, 100},            {"vbird", T::VerticalBird, 100},   {"bee", T::Bee, 100},
    {"chain", T::Chain, 0},            {"chain2", T::ChainLong, 0},       {"fireball", T::Fireball, 0},
    {"saw", T::Saw, 0},                {"ffish", T::FlyingFish, 100},     {"fblock", T::FallingBlock, 0},
    {"sea_bomb", T::SeaBomb, 100},     {"sea_fish", T::SeaFish, 100},     {"octopus", T::Octopus, 100},
    {"crab", T::Crab, 100},
    // Not a kind of the original vocabulary: ghosts come down on the player where a map places one.
    {"ghost", T::Ghost, 100},
    // Nor is this one: a bird that drops stones on its patrol.
    {"stonebird", T::StoneBird, 100},
}};

constexpr std::array<BlockContent, 5> kBlockContents{{
    // A coin brick pays a coin a hit for 3 s and one last coin: seven in all is the most a hero jumping under it
    // as fast as he can gets out of one.
    {"coin", Enums::Coin, 50, 350},
    {"star", Enums::Star, 250, 250},
    {"diamond", Enums::Diamond, 350, 350},
    {"mush", Enums::Mushroom, 100, 100},
    {"baloon", Enums::Baloon, 0, 0},
}};

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

const std::array<EnemyKind, 24>& enemyKinds() { return kEnemyKinds; }

// The result points into the constant table, so it stays valid for the whole run and must not be
// freed.
const EnemyKind* findEnemyKind(std::string_view kind) {
  for (const EnemyKind& k : kEnemyKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

int bossNumber(std::string_view second) {
  // Only a single digit is accepted, so "12" and "0" both give 0, which means no boss. The
  // comparison relies on kBossCount being at most 9.
  if (second.size() == 1 && second[0] >= '1' && second[0] <= '0' + kBossCount) return second[0] - '0';
  return 0;
}

const BlockContent* findBlockContent(std::string_view value) {
  for (const BlockContent& b : kBlockContents)
    if (b.value == value) return &b;
  return nullptr;
}

bool bonusLevelTypeOf(std::string_view second, Enums::BonusLevelType& out) {
  if (second == "under") {
    out = Enums::Underground;
  } else if (second == "cloud") {
    out = Enums::Clouds;
  } else if (second == "water") {
    out = Enums::Water;
  } else {
    // The output keeps its old value when the word is unknown.
    return false;
  }
  return true;
}

bool parseMapNumber(std::string_view s, int& out) {
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  // std::from_chars reads a minus but not a plus, so the plus is removed by hand. The second test
  // is needed because "+-5" would otherwise be read as -5.
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s.front() == '-') return false;
  }
  if (s.empty()) return false;
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Both tests are needed: a number too large for int sets an error, while "12a" or "1 2" parses
  // but stops before the end. The output is written only after both pass, so " +7 " gives 7 and a
  // failure leaves it unchanged.
  if (ec != std::errc() || p != s.data() + s.size()) return false;
  out = v;
  return true;
}

}  // namespace leap
