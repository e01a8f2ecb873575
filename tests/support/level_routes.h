// The shipped levels' maps (data/maps/levelN.tmx) and their routes (tests/fixtures/levels/levelN*.txt), found
// by listing the folders, so a level that gains a map and a route is played by the tests with no test edit.
//
// Route files are named levelN.txt (to the level end), levelN-bonus.txt (through the bonus area, then to the
// end), levelN-stars.txt (collecting enough for the stars), each optionally with a -touch twin
// (levelN-touch.txt, levelN-bonus-touch.txt) for the on-screen controls, which the window check plays.
#pragma once

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace leap::test {

enum class RouteKind { End, Bonus, Stars };

struct LevelRoute {
  int level = 0;
  RouteKind kind = RouteKind::End;
  bool touch = false;
  std::string path;  // absolute
};

struct LevelFolders {
  std::set<int> maps;                 // levels with a data/maps/levelN.tmx
  std::vector<LevelRoute> routes;     // every route file, by level, then kind
  std::vector<std::string> misnamed;  // files in the routes folder that follow none of the names above
};

// Reads the two folders; `mapsDir` is data/maps, `routesDir` tests/fixtures/levels.
LevelFolders readLevelFolders(const std::string& mapsDir, const std::string& routesDir);
// The shipped game's folders.
const LevelFolders& shippedLevelFolders();

// The shipped routes of one kind played by keys (the -touch twins left out), optionally only the castle levels
// (10, 20, ...) or only the others.
enum class Castles { Only, Without, Any };
std::vector<LevelRoute> shippedRoutes(RouteKind kind, Castles castles = Castles::Any);

// "level7-bonus.txt" for the messages.
std::string routeName(const LevelRoute& r);
inline void PrintTo(const LevelRoute& r, std::ostream* os) { *os << routeName(r); }

}  // namespace leap::test
