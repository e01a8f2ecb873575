/*
 * Lists the level maps and route files on disk, parses level, kind and touch from the file names,
 * and serves filtered selections to the tests. Everything starts from readLevelFolders;
 * shippedLevelFolders caches its result for the real folders, and shippedRoutes filters that
 * cached list.
 */
#include "support/level_routes.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <tuple>

namespace fs = std::filesystem;

namespace leap::test {

LevelFolders readLevelFolders(const std::string& mapsDir, const std::string& routesDir) {
  LevelFolders out;
  std::error_code ec;
  static const std::regex mapName(R"(level([1-9][0-9]*)\.tmx)");
  // With an error code a missing folder gives an empty listing instead of an exception, so maps
  // just stays empty.
  for (const auto& e : fs::directory_iterator(mapsDir, ec)) {
    std::smatch m;
    const std::string name = e.path().filename().string();
    if (std::regex_match(name, m, mapName)) out.maps.insert(std::stoi(m[1]));
  }
  static const std::regex routeFile(R"(level([1-9][0-9]*)(-bonus|-stars)?(-touch)?\.txt)");
  for (const auto& e : fs::directory_iterator(routesDir, ec)) {
    if (!e.is_regular_file()) continue;
    const std::string name = e.path().filename().string();
    std::smatch m;
    if (!std::regex_match(name, m, routeFile)) {
      out.misnamed.push_back(name);
      continue;
    }
    LevelRoute r;
    r.level = std::stoi(m[1]);
    // An unmatched group compares as an empty string, so a plain levelN.txt falls through to End.
    r.kind = m[2] == "-bonus" ? RouteKind::Bonus : m[2] == "-stars" ? RouteKind::Stars : RouteKind::End;
    r.touch = m[3].matched;
    r.path = fs::absolute(e.path()).string();
    out.routes.push_back(r);
  }
  // Directory listings come in no fixed order. Sorting makes runs repeatable, with a keys route
  // before its touch twin.
  std::sort(out.routes.begin(), out.routes.end(), [](const LevelRoute& a, const LevelRoute& b) {
    return std::tie(a.level, a.kind, a.touch) < std::tie(b.level, b.kind, b.touch);
  });
  std::sort(out.misnamed.begin(), out.misnamed.end());
  return out;
}

const LevelFolders& shippedLevelFolders() {
  // Read once, on the first call; files added later in the same process are not seen.
  static const LevelFolders folders = readLevelFolders(std::string(LEAPLING_SOURCE_DATA_DIR) + "/maps",
                                                       std::string(LEAPLING_TEST_FIXTURES) + "/levels");
  return folders;
}

std::vector<LevelRoute> shippedRoutes(RouteKind kind, Castles castles) {
  std::vector<LevelRoute> out;
  for (const LevelRoute& r : shippedLevelFolders().routes) {
    if (r.kind != kind || r.touch) continue;
    // Level 20 counts as a castle, level 21 does not.
    const bool castle = r.level % 10 == 0;
    if ((castles == Castles::Only && !castle) || (castles == Castles::Without && castle)) continue;
    out.push_back(r);
  }
  return out;
}

// Reverses the parsing above: level 7, Bonus and touch give "level7-bonus-touch.txt".
std::string routeName(const LevelRoute& r) {
  std::string name = "level" + std::to_string(r.level);
  if (r.kind == RouteKind::Bonus) name += "-bonus";
  if (r.kind == RouteKind::Stars) name += "-stars";
  if (r.touch) name += "-touch";
  return name + ".txt";
}

}  // namespace leap::test
