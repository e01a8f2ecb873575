// Checks of a level map: everything the level builder would find wrong with it. The builder reports the
// errors of a map it builds (and builds around them); the map check command runs the same checks on map
// files, for map authors and for the data checks.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/tmx/map_reader.h"

namespace leap {

struct MapProblem {
  enum Severity { Error, Warning };
  Severity severity = Error;
  std::string text;  // "FILE: layer 'enemies', object 7 at (12, 3): what is wrong"
};

// "layer 'NAME', object ID ['OBJECT NAME'] at (X, Y)" with X, Y in tiles, for messages about one map object.
std::string describeMapObject(const TmxObjectGroup& layer, const TmxObject& object);

// The objects a level reads. Errors are data the builder cannot use as the map means it (an empty "player"
// layer, enemies without a player, a look or a distance that is not a whole number); warnings are objects the
// builder skips by rule (an unknown kind, a boss number outside 1 to 8) that are likely slips of the author.
std::vector<MapProblem> checkLevelObjects(const TmxMap& map);

// One map file as the game reads it: the reader, its tile collision, then checkLevelObjects.
std::vector<MapProblem> checkMapFile(const std::string& path);

// Why the level builder would build no level from a map: the short reason a player is shown ("its map is
// missing", "its map is broken", "its map has no player") and the problem in full, naming the file.
struct UnbuildableMap {
  std::string reason;
  std::string detail;
};
// Nothing when the map at `path` reads and places a player; a map with lesser faults still builds (the builder
// reports them and builds around them).
std::optional<UnbuildableMap> whyMapCannotBeBuilt(const std::string& path);
// The reason for a map already read: it has no player to place.
std::optional<UnbuildableMap> whyMapCannotBeBuilt(const TmxMap& map);

// The map check command: checks each file, writes one line per problem ("error: ..." or "warning: ...") and a
// summary to `out`. Returns 0 when no map has an error, 1 when one has, 2 when no file is given.
int runMapCheck(const std::vector<std::string>& files, std::ostream& out);

}  // namespace leap
