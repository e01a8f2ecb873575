/*
 * Reads input scripts into event lists and writes events back as lines in the same grammar.
 * Loading checks the file and hands its text to parse, which splits each line into tokens, reads
 * the time or wait first, then the action and its target. Along the way it tracks which keys and
 * elements are down and whether the game is paused, so a script that contradicts itself is refused
 * with its line number. The formatting functions use the same wait table as the parser, which
 * keeps the two sides in step.
 */
#include "harness/input_script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "platform/base/printable.h"

namespace leap {

namespace {

// A quoted name loses its quotes but keeps the '@': @"Play Button" becomes the text @Play Button
// with `quoted` set.
struct Token {
  std::string text;
  bool quoted = false;  // an @"..." element name
};

// Splits one line into tokens; '#' outside quotes ends the line. False on an unclosed quote.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& problem) {
  out.clear();
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') break;
    Token t;
    if (c == '@' && i + 1 < line.size() && line[i + 1] == '"') {
      size_t close = line.find('"', i + 2);
      if (close == std::string_view::npos) {
        problem = "the quoted element name is not closed";
        return false;
      }
      t.text = "@" + std::string(line.substr(i + 2, close - i - 2));
      t.quoted = true;
      i = close + 1;
      // Text glued to the closing quote is refused rather than read as a separate token; a comment
      // may follow directly.
      if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
        problem = "expected a space after the quoted element name";
        return false;
      }
    } else {
      size_t end = i;
      // A '#' ends a token even without a space before it, so 1.5#note yields 1.5 and a comment.
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' && line[end] != '#')
        ++end;
      t.text = std::string(line.substr(i, end - i));
      i = end;
    }
    out.push_back(std::move(t));
  }
  return true;
}

// The whole text must be a finite number, so 1.5s, an empty text, inf and nan all fail.
// std::from_chars ignores the locale but takes no leading plus, hence the skip.
bool parseNumber(std::string_view s, double& v) {
  const char* b = s.data();
  const char* e = b + s.size();
  if (b != e && *b == '+') ++b;
  auto [p, ec] = std::from_chars(b, e, v);
  return ec == std::errc() && p == e && std::isfinite(v);
}

constexpr struct {
  const char* prefix;
  ScriptEvent::When when;
} kWaits[] = {{"x>=", ScriptEvent::XAtLeast},
              {"x<=", ScriptEvent::XAtMost},
              {"y>=", ScriptEvent::YAtLeast},
              {"y<=", ScriptEvent::YAtMost}};

// The first token of a line: a clock time, "+DELAY" or a wait for the hero. False with `problem` when it is none.
bool parseWhen(const Token& t, ScriptEvent& ev, std::string& problem) {
  const std::string& s = t.text;
  if (!t.quoted) {
    for (const auto& w : kWaits) {
      if (s.rfind(w.prefix, 0) != 0) continue;
      // Every prefix in the table is three characters long, which the fixed offset relies on. For
      // a wait, `time` carries the coordinate: x>=-12.5 gives XAtLeast with -12.5.
      if (!parseNumber(std::string_view(s).substr(3), ev.time) || std::abs(ev.time) > InputScript::kMaxPointCoordinate) {
        problem = "'" + printable(s) + "': expected a coordinate after " + w.prefix + " (within " +
                  formatScriptNumber(InputScript::kMaxPointCoordinate) + " of 0)";
        return false;
      }
      ev.when = w.when;
      return true;
    }
    if (!s.empty() && s[0] == '+') {
      // The second character is checked because parseNumber would accept what follows the first
      // plus in ++5 and +-5.
      if (!parseNumber(std::string_view(s).substr(1), ev.time) || s.size() < 2 || s[1] == '+' || s[1] == '-' ||
          ev.time > InputScript::kMaxTime) {
        problem = "'" + printable(s) + "' is not a delay in seconds from 0 to a year (+SECONDS)";
        return false;
      }
      ev.when = ScriptEvent::After;
      return true;
    }
  }
  // Whatever is neither a wait nor a delay must be a plain clock time; negative values are refused
  // here.
  if (t.quoted || !parseNumber(s, ev.time) || ev.time < 0 || ev.time > InputScript::kMaxTime) {
    problem = "'" + printable(s) +
              "' is not a time in seconds from 0 to a year, +DELAY, or a wait x>=X, x<=X, y>=Y, y<=Y "
              "(expected TIME ACTION TARGET)";
    return false;
  }
  ev.when = ScriptEvent::At;
  return true;
}

const char* actionName(ScriptEvent::Action a) {
  switch (a) {
    case ScriptEvent::Down: return "down";
    case ScriptEvent::Up: return "up";
    case ScriptEvent::Tap: return "tap";
    case ScriptEvent::Drag: return "drag";
    case ScriptEvent::Pause: return "pause";
    case ScriptEvent::Resume: return "resume";
  }
  return "?";
}

bool needsQuotes(const std::string& name) {
  for (char c : name)
    if (c == ' ' || c == '\t' || c == '#' || c == '\r') return true;
  // After the '@' a leading quote would be taken for the start of a quoted name.
  return !name.empty() && name[0] == '"';
}

}  // namespace

// Four decimals with the trailing zeros cut: 2.5000 becomes 2.5. The point stops the loop, so
// 10.0000 becomes 10 and not 1. A tiny negative such as -0.00001 would end as -0 and is written as
// 0.
std::string formatScriptNumber(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

std::string formatScriptEvent(const ScriptEvent& e) {
  std::string s = formatScriptNumber(e.time);
  if (e.when == ScriptEvent::After) s = "+" + s;
  // A clock time matches no entry and keeps its bare number; a wait gets its prefix, as in y<=3.
  for (const auto& w : kWaits)
    if (e.when == w.when) s = w.prefix + s;
  s += " ";
  s += actionName(e.action);
  if (e.action == ScriptEvent::Pause || e.action == ScriptEvent::Resume) return s;
  if (e.isPointer()) {
    s += needsQuotes(e.element) ? " @\"" + e.element + "\"" : " @" + e.element;
    // A drag gets its point even when `hasPoint` is unset, because parse refuses a drag without
    // one.
    if (e.hasPoint || e.action == ScriptEvent::Drag)
      s += " " + formatScriptNumber(e.point.x) + " " + formatScriptNumber(e.point.y);
  } else {
    s += " ";
    s += keyName(e.key);
  }
  return s;
}

// Stops at the first bad line and returns false; `out` then still holds the events read before it.
// Keys or elements left down at the end, and a pause without a resume, are accepted.
bool InputScript::parse(std::string_view text, const std::string& file, InputScript& out, std::string& err) {
  out.file = file;
  out.events.clear();
  // What is down after the lines so far, in file order; delays and waits do not affect this
  // bookkeeping.
  std::set<Key> heldKeys;
  std::set<std::string> heldElements;
  bool paused = false;
  double lastTime = 0;
  std::vector<Token> tok;
  int lineNo = 0;
  // Some editors start a text file with a byte-order mark.
  size_t pos = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  // The test includes the end position, so text ending in a newline yields one more empty line,
  // which is skipped. Empty text gives a script with no events.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(pos, nl - pos);
    pos = nl + 1;
    ++lineNo;
    auto fail = [&](const std::string& problem) {
      err = printable(file, 200) + ":" + std::to_string(lineNo) + ": " + problem;
      return false;
    };
    std::string problem;
    if (!tokenize(line, tok, problem)) return fail(problem);
    if (tok.empty()) continue;

    ScriptEvent ev;
    ev.line = lineNo;
    if (!parseWhen(tok[0], ev, problem)) return fail(problem);
    // Only clock times are compared, and equal ones are allowed. After 5 and then +1, a line at 4
    // is refused but one at 5 passes, since delays and waits leave `lastTime` alone.
    if (ev.when == ScriptEvent::At && ev.time < lastTime)
      return fail("time " + printable(tok[0].text) + " is before the previous event (" + formatScriptNumber(lastTime) + ")");
    if (tok.size() < 2) return fail("an action is missing after the time (down, up, tap, drag, pause, resume)");
    const std::string& act = tok[1].text;
    if (act == "down") ev.action = ScriptEvent::Down;
    else if (act == "up") ev.action = ScriptEvent::Up;
    else if (act == "tap") ev.action = ScriptEvent::Tap;
    else if (act == "drag") ev.action = ScriptEvent::Drag;
    else if (act == "pause") ev.action = ScriptEvent::Pause;
    else if (act == "resume") ev.action = ScriptEvent::Resume;
    else return fail("unknown action '" + printable(act) + "' (expected down, up, tap, drag, pause or resume)");

    if (ev.action == ScriptEvent::Pause || ev.action == ScriptEvent::Resume) {
      if (tok.size() > 2) return fail(act + " takes no target, found '" + printable(tok[2].text) + "'");
      bool wantPaused = ev.action == ScriptEvent::Pause;
      // A script starts unpaused, so pause and resume must alternate, beginning with pause.
      if (paused == wantPaused) return fail(wantPaused ? "pause: already paused" : "resume: not paused");
      paused = wantPaused;
    } else {
      if (tok.size() < 3) return fail(act + ": the target is missing (a key name or @Element)");
      const Token& target = tok[2];
      if (!target.text.empty() && target.text[0] == '@') {
        ev.element = target.text.substr(1);
        if (ev.element.empty()) return fail(act + ": '@' needs an element name");
        // Tokens after the element: none, or exactly the two numbers of a point.
        size_t extra = tok.size() - 3;
        if (extra != 0 && extra != 2)
          return fail(act + " @" + printable(ev.element) + ": expected a local point X Y or nothing after the element");
        if (ev.action == ScriptEvent::Drag && extra != 2)
          return fail("drag @" + printable(ev.element) + ": the local point X Y is missing");
        if (extra == 2) {
          double x = 0, y = 0;
          // A point far outside any screen is a mistake, and beyond the float range it would become infinite.
          if (!parseNumber(tok[3].text, x) || !parseNumber(tok[4].text, y) || std::abs(x) > InputScript::kMaxPointCoordinate ||
              std::abs(y) > InputScript::kMaxPointCoordinate)
            return fail(act + " @" + printable(ev.element) + ": '" + printable(tok[3].text) + " " + printable(tok[4].text) + "' is not a point X Y (each within " +
                        formatScriptNumber(InputScript::kMaxPointCoordinate) + " of 0)");
          ev.hasPoint = true;
          ev.point = {static_cast<float>(x), static_cast<float>(y)};
        }
        bool held = heldElements.count(ev.element) != 0;
        if ((ev.action == ScriptEvent::Down || ev.action == ScriptEvent::Tap) && held)
          return fail(act + " @" + printable(ev.element) + ": the pointer on it is already down");
        if ((ev.action == ScriptEvent::Up || ev.action == ScriptEvent::Drag) && !held)
          return fail(act + " @" + printable(ev.element) + ": no pointer is down on it");
        // A tap changes nothing in the set, as it presses and lets go within one event.
        if (ev.action == ScriptEvent::Down) heldElements.insert(ev.element);
        if (ev.action == ScriptEvent::Up) heldElements.erase(ev.element);
      } else {
        if (ev.action == ScriptEvent::Drag) return fail("drag needs a UI element (@Name), not a key");
        // keyFromName gives Key::None for a name it does not know; the assignment inside the test
        // also stores the key.
        if (target.quoted || (ev.key = keyFromName(target.text)) == Key::None)
          return fail("unknown key '" + printable(target.text) + "' (keys: Left, Right, Down, Space, X, Z, C, V, B, Escape...)");
        if (tok.size() > 3) return fail(act + " " + printable(target.text) + ": unexpected '" + printable(tok[3].text) + "' after the key");
        bool held = heldKeys.count(ev.key) != 0;
        if ((ev.action == ScriptEvent::Down || ev.action == ScriptEvent::Tap) && held)
          return fail(act + " " + printable(target.text) + ": the key is already down");
        if (ev.action == ScriptEvent::Up && !held) return fail("up " + printable(target.text) + ": the key is not down");
        if (ev.action == ScriptEvent::Down) heldKeys.insert(ev.key);
        if (ev.action == ScriptEvent::Up) heldKeys.erase(ev.key);
      }
    }
    if (ev.when == ScriptEvent::At) lastTime = ev.time;
    out.events.push_back(std::move(ev));
  }
  return true;
}

bool InputScript::load(const std::string& path, InputScript& out, std::string& err) {
  std::error_code ec;
  // Tested first so that a directory and a missing path get their own messages.
  if (!std::filesystem::is_regular_file(path, ec)) {
    err = printable(path, 200) + (std::filesystem::exists(path, ec) ? ": not a regular file" : ": no such script file");
    return false;
  }
  auto size = std::filesystem::file_size(path, ec);
  // The size is limited before the whole file is read into memory.
  if (ec || size > kMaxBytes) {
    err = printable(path, 200) + (ec ? ": cannot read the script" : ": the script is larger than 16 MB");
    return false;
  }
  // Binary mode leaves carriage returns in the text; tokenize treats them as spaces.
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  // Copying an empty file sets the fail state on `ss`, not on `in`, so the check below lets it
  // through as a script without events.
  ss << in.rdbuf();
  if (!in.good() && !in.eof()) {
    err = printable(path, 200) + ": cannot read the script";
    return false;
  }
  return parse(ss.str(), path, out, err);
}

}  // namespace leap
