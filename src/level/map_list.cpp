/*
 * Expands the text form of a map list into file names and later reads one listed map from disk.
 * parse() checks each name as plain text before storing it, and read() resolves the chosen name
 * again through TmxPathGuard, starting from the data folder, before it touches the file. Both
 * report failure by returning false with a message in error.
 */
#include "level/map_list.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/tmx/tmx_path_guard.h"

namespace leap {
namespace {

namespace fs = std::filesystem;
constexpr std::uintmax_t kMaxMapBytes = 64ull << 20;  // as much as the map reader takes

// The leading slash and backslash are tested by hand because is_absolute() depends on the
// platform: on Windows "/a" without a drive is not absolute, and on POSIX a backslash is an
// ordinary character. Only a whole ".." component is refused, so "a..b.tmx" passes.
bool safeName(std::string_view n, std::string& why) {
  if (n.empty()) {
    why = "empty map name";
    return false;
  }
  fs::path p{std::string(n)};
  if (p.is_absolute() || n.front() == '/' || n.front() == '\\') {
    why = "map name \"" + std::string(n) + "\" is an absolute path";
    return false;
  }
  for (const auto& part : p)
    if (part == "..") {
      why = "map name \"" + std::string(n) + "\" leaves the maps folder";
      return false;
    }
  return true;
}

}  // namespace

bool MapList::parse(std::string_view text, MapList& out, std::string& error) {
  // Names are stored as they are parsed, so after a failure the list holds the entries that came
  // before the bad one.
  out.files.clear();
  for (std::string_view item : text::split(text, ';')) {
    if (item.empty()) continue;
    const auto open = item.find('{');
    if (open == std::string_view::npos) {
      if (!safeName(item, error)) return false;
      out.files.emplace_back(item);
    } else {
      const auto close = item.find('}', open);
      // For "level{1..80}.tmx" open is 5, dots is 7 and close is 11, so the bounds are cut as one
      // character from 6 ("1") and two from 9 ("80").
      const auto dots = item.find("..", open);
      int first = 0, last = 0;
      if (close == std::string_view::npos || dots == std::string_view::npos || dots > close ||
          !text::parseInt(item.substr(open + 1, dots - open - 1), first) ||
          !text::parseInt(item.substr(dots + 2, close - dots - 2), last) || first < 0 || last < first) {
        error = "bad map range in \"" + std::string(item) + "\" (expected NAME{FIRST..LAST}REST)";
        return false;
      }
      // last - first is one less than the number of names, hence >=. On an empty list 0..9999
      // gives 9999 and fits, while 0..10000 is refused before a single name is built.
      if (last - first >= kMaxEntries - static_cast<int>(out.files.size())) {
        error = "map range in \"" + std::string(item) + "\" is too long";
        return false;
      }
      const std::string head(item.substr(0, open)), tail(item.substr(close + 1));
      for (int n = first; n <= last; ++n) {
        std::string name = head + std::to_string(n) + tail;
        if (!safeName(name, error)) return false;
        out.files.push_back(std::move(name));
      }
    }
    // Ranges are already bounded above; this catches lists that grow too long by plain names.
    if (static_cast<int>(out.files.size()) > kMaxEntries) {
      error = "more than " + std::to_string(kMaxEntries) + " maps";
      return false;
    }
  }
  return true;
}

bool MapList::read(std::size_t index, const std::string& dataDir, std::string_view mapsPath, std::string& text,
                   std::string& label, std::string& error) const {
  label.clear();
  if (index >= files.size()) {
    error = "no map number " + std::to_string(index) + ": the list holds " + std::to_string(files.size());
    return false;
  }
  label = (mapsPath.empty() ? std::string() : std::string(mapsPath) + "/") + files[index];
  TmxPathGuard guard = TmxPathGuard::forDataFolder(dataDir.empty() ? fs::current_path() : fs::path(dataDir));
  fs::path folder, file;
  std::string why;
  // Stays the data folder itself when mapsPath is empty; otherwise the first resolve() replaces
  // it, and the file is then resolved inside the result.
  folder = guard.root();
  if ((!mapsPath.empty() && !guard.resolve(guard.root(), mapsPath, &folder, &why)) ||
      !guard.resolve(folder, files[index], &file, &why)) {
    error = label + ": " + why;
    return false;
  }
  std::error_code ec;
  // The size is asked first so that an oversized map is refused without being read into memory.
  const auto size = fs::file_size(file, ec);
  if (ec) {
    error = label + ": cannot read the map: " + ec.message();
    return false;
  }
  if (size > kMaxMapBytes) {
    error = label + ": the map is " + std::to_string(size) + " bytes, more than a map may be";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) {
    error = label + ": cannot open the map";
    return false;
  }
  std::ostringstream s;
  // Inserting a stream buffer that yields no characters sets failbit on s, so an empty file skips
  // the insertion and gives empty text.
  if (size > 0) s << in.rdbuf();
  text = s.str();
  return true;
}

}  // namespace leap
