/*
 * Walks the object layers of a parsed level map and collects the problems found, each marked as an
 * error or a warning. One Checker serves a single pass: run() calls the layer checks in a fixed
 * order, they append to one shared list through add(), and so the list keeps that order.
 * checkMapFile() puts loading and tile collision in front of that pass, and runMapCheck() prints
 * the results for a list of files and turns them into an exit code. whyMapCannotBeBuilt() is a
 * separate, narrower test that stops at the first reason a map gives no level.
 */
#include "level/map_check.h"

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "level/level_vocabulary.h"
#include "platform/tmx/tmx_collision.h"

namespace leap {
namespace {

// %g keeps six significant digits and drops trailing zeros, so 12.0 prints as 12 and 2.50 as 2.5;
// such text fits well within the 32 characters.
std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

struct Checker {
  // Held by reference, so the map has to outlive the Checker.
  const TmxMap& map;
  std::vector<MapProblem> out;

  void add(MapProblem::Severity s, const std::string& where, const std::string& what) {
    out.push_back({s, map.file + ": " + where + ": " + what});
  }
  void error(const TmxObjectGroup& l, const TmxObject& o, const std::string& what) {
    add(MapProblem::Error, describeMapObject(l, o), what);
  }
  void warning(const TmxObjectGroup& l, const TmxObject& o, const std::string& what) {
    add(MapProblem::Warning, describeMapObject(l, o), what);
  }

  void needNumber(const TmxObjectGroup& l, const TmxObject& o, const char* meaning, const char* otherwise) {
    const std::string v = o.property(kKindProperty);
    int n = 0;
    if (!parseMapNumber(v, n))
      error(l, o, std::string("property \"1\" (") + meaning + ") is " + quoted(v) + ", not a whole number; " +
                      otherwise);
  }

  void enemies() {
    const TmxObjectGroup* l = map.objectLayer(MapLayer::Enemies);
    if (!l) return;
    for (const TmxObject& o : l->objects) {
      const std::string kind = o.property(kKindProperty);
      if (kind == kBossKind) {
        const std::string boss = o.property(kSecondProperty);
        if (!bossNumber(boss))
          warning(*l, o,
                  "boss number (property \"2\") " + quoted(boss) +
                      " is not 1 to 8: no boss is created, yet its 7000 points count toward the maximum score");
      } else if (!findEnemyKind(kind)) {
        warning(*l, o, "enemy kind " + quoted(kind) + " is not known; nothing is created");
      }
    }
    // Only a missing player layer is reported here. An empty one is caught in run(), so a map with
    // enemies and an empty player layer gets one message about it, not two.
    if (!l->objects.empty() && !map.objectLayer(MapLayer::Player))
      add(MapProblem::Error, "layer 'enemies'",
          "the map has no 'player' layer, so the enemies have no player depth to take (they are put at z 0)");
  }

  // Serves blocks that name their content in the first property and breakable blocks that name it
  // in the second. Only the second may be empty without a warning; an empty first property is
  // looked up like other text.
  void blockContents(std::string_view layerName, std::string_view property) {
    const TmxObjectGroup* l = map.objectLayer(layerName);
    if (!l) return;
    for (const TmxObject& o : l->objects) {
      const std::string v = o.property(property);
      if (property == kSecondProperty && v.empty()) continue;  // a breakable block without a bonus
      if (!findBlockContent(v))
        warning(*l, o,
                "block content (property \"" + std::string(property) + "\") " + quoted(v) +
                    " is not coin, star, diamond, mush or baloon; the block keeps its template content");
    }
  }

  void hiddenBonus() {
    const TmxObjectGroup* l = map.objectLayer(MapLayer::HiddenBonusLevel);
    if (!l || l->objects.empty()) return;
    bool marker = false;
    for (const TmxObject& o : l->objects) {
      const std::string kind = o.property(kKindProperty);
      using namespace BonusObject;
      if (kind == HiddenBonus) {
        marker = true;
        Enums::BonusLevelType t;
        const std::string second = o.property(kSecondProperty);
        if (!bonusLevelTypeOf(second, t))
          warning(*l, o, "bonus area kind (property \"2\") " + quoted(second) +
                             " is not under, cloud or water; the previous level's kind stays");
      } else if (kind != Enter && kind != Fall && kind != CloudsEnter && kind != Exit && kind != Spawn &&
                 kind != CloudsExit && kind != CloudsFinish) {
        warning(*l, o, "bonus area object kind " + quoted(kind) + " is not known; it is ignored");
      }
    }
    // Asked after the loop, because the marker may stand anywhere among the objects. A map whose
    // layer is absent or empty has already returned: the loader then takes the map's width as the
    // right edge, so there is nothing to warn about.
    if (!marker)
      add(MapProblem::Warning, "layer 'hidden_bonus_level'",
          "no object of kind \"isHiddenBonus\": the right edge of the level is not set and stays where the "
          "previous level left it");
  }

  // Layers whose objects give a box collider their size: a point or a line gets no collider.
  void sized(std::string_view layerName, std::string_view onlyKind = {}) {
    const TmxObjectGroup* l = map.objectLayer(layerName);
    if (!l) return;
    for (const TmxObject& o : l->objects) {
      // The bonus layer mixes objects that only mark a position with ones that size a collider, so
      // the caller can narrow the check to one kind.
      if (!onlyKind.empty() && o.property(kKindProperty) != onlyKind) continue;
      const TmxRect r = o.tileRect();
      // Written as a negated >= so that a NaN size, which fails both comparisons, is reported as
      // well.
      if (!(r.width >= kMinColliderSize && r.height >= kMinColliderSize))
        error(*l, o, "has no area (" + number(r.width) + " x " + number(r.height) +
                         " tiles), so the collider sized from it is left out");
    }
  }

  void run() {
    // These four calls mirror the places where the loader sizes a collider from an object; a newly
    // sized layer there needs its own line here.
    sized(MapLayer::Physics);
    sized(MapLayer::EnemiesObstacles);
    sized(MapLayer::Trap);
    sized(MapLayer::HiddenBonusLevel, BonusObject::CloudsExit);
    // An absent player layer passes here and is an error only when there are enemies.
    // whyMapCannotBeBuilt() is stricter and refuses both cases.
    if (const TmxObjectGroup* p = map.objectLayer(MapLayer::Player); p && p->objects.empty())
      add(MapProblem::Error, "layer 'player'", "the layer holds no object, so the level has no player");
    enemies();
    blockContents(MapLayer::BonusBlocks, kKindProperty);
    blockContents(MapLayer::HiddenBlocks, kKindProperty);
    if (const TmxObjectGroup* l = map.objectLayer(MapLayer::DestroyableBlocks))
      for (const TmxObject& o : l->objects)
        needNumber(*l, o, "the block's look", "the block keeps its template look");
    blockContents(MapLayer::DestroyableBlocks, kSecondProperty);
    hiddenBonus();
    if (const TmxObjectGroup* l = map.objectLayer(MapLayer::PlatformHorizontal))
      for (const TmxObject& o : l->objects)
        needNumber(*l, o, "the distance the platform travels", "the platform keeps its template distance");
  }
};

}  // namespace

std::string describeMapObject(const TmxObjectGroup& layer, const TmxObject& o) {
  const TmxRect r = o.tileRect();
  std::string s = "layer '" + layer.name + "', object " + std::to_string(o.id);
  if (!o.name.empty()) s += " '" + o.name + "'";
  return s + " at (" + number(r.x) + ", " + number(r.y) + ")";
}

std::vector<MapProblem> checkLevelObjects(const TmxMap& map) {
  Checker c{map, {}};
  c.run();
  // A member of a local is not moved on return by itself, so without std::move the list would be
  // copied.
  return std::move(c.out);
}

std::vector<MapProblem> checkMapFile(const std::string& path) {
  std::string err;
  auto map = TmxMap::load(path, &err);
  if (!map) return {{MapProblem::Error, err}};
  std::vector<MapProblem> out;
  // Run only for the message it may leave in err; its result is dropped. A collision failure does
  // not stop the object checks, so one run can show both kinds of problem.
  buildTileCollision(*map, TmxReaderSettings{}, &err);
  if (!err.empty()) out.push_back({MapProblem::Error, err});
  auto objects = checkLevelObjects(*map);
  out.insert(out.end(), objects.begin(), objects.end());
  return out;
}

std::optional<UnbuildableMap> whyMapCannotBeBuilt(const TmxMap& map) {
  const TmxObjectGroup* l = map.objectLayer(MapLayer::Player);
  // Only the first object matters to the loader, so one object is enough.
  if (l && !l->objects.empty()) return std::nullopt;
  return UnbuildableMap{"its map has no player",
                        map.file + (l ? ": layer 'player' holds no object" : ": the map has no 'player' layer") +
                            ", so the level has no player"};
}

std::optional<UnbuildableMap> whyMapCannotBeBuilt(const std::string& path) {
  std::error_code ec;
  // With an error code the test does not throw; a path that cannot be examined answers false and
  // is reported as missing too.
  if (!std::filesystem::exists(path, ec)) return UnbuildableMap{"its map is missing", path + ": no such map file"};
  if (!std::filesystem::is_regular_file(path, ec))
    return UnbuildableMap{"its map is missing", path + ": not a regular file"};
  TmxError err;
  auto map = TmxMap::load(path, &err);
  if (!map) return UnbuildableMap{"its map is broken", err.text()};
  return whyMapCannotBeBuilt(*map);
}

int runMapCheck(const std::vector<std::string>& files, std::ostream& out) {
  if (files.empty()) {
    out << "usage: mapcheck FILE.tmx...\n";
    return 2;
  }
  int errors = 0, warnings = 0, bad = 0;
  for (const std::string& f : files) {
    int before = errors;
    for (const MapProblem& p : checkMapFile(f)) {
      bool isError = p.severity == MapProblem::Error;
      (isError ? errors : warnings)++;
      out << (isError ? "error: " : "warning: ") << p.text << "\n";
    }
    // Counts maps rather than errors: three errors in one file raise errors by 3 and bad by 1, and
    // a file with warnings alone leaves bad as it is.
    if (errors > before) ++bad;
  }
  out << files.size() << (files.size() == 1 ? " map" : " maps") << " checked: " << errors
      << (errors == 1 ? " error" : " errors") << " in " << bad << (bad == 1 ? " map" : " maps") << ", " << warnings
      << (warnings == 1 ? " warning" : " warnings") << "\n";
  return errors ? 1 : 0;
}

}  // namespace leap
