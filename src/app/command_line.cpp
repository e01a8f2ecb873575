/*
 * Turns the argument strings into an Options in two stages. One pass from left to right checks
 * each value and stores it, then a series of pair checks refuses options that contradict or need
 * each other. The first problem ends the parse with one line in the error string, and whatever was
 * stored before it stays in the Options, so a caller should use them only after a true result. The
 * number helpers accept a value only when the whole text belongs to the number.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>

#include "platform/base/printable.h"

namespace leap {

// The limits and defaults in this text are written by hand. A change to the level range, the
// device names or the window size in the parser or in Options has to be repeated here.
std::string usage() {
  return "usage: leapling [options]\n"
         "  --headless                 run without a window or sound, in fixed 1/60 s frames\n"
         "  --scene NAME               start in this scene instead of the start-up scene\n"
         "  --level N | --map FILE.tmx start level N (1-80) or this map directly\n"
         "  --input SCRIPT             play the input events of this script\n"
         "  --input-via DEVICE         play the script through the window's events of a keyboard, gamepad or\n"
         "                             touch screen (keyboard|gamepad|touch), in fixed 1/60 s frames\n"
         "  --record SCRIPT            record the played input into this script\n"
         "  --seed N                   seed of the random generator (default: 1 headless or with a\n"
         "                             script to play or record, else from the clock)\n"
         "  --save-dir DIR             folder of the saved progress (a fresh folder is a fresh install;\n"
         "                             headless runs without it start from a fresh install)\n"
         "  --data DIR                 folder of the game's data\n"
         "  --frames F | --seconds S   stop after F frames (1/60 s each) or S seconds, counted from the first\n"
         "                             scene's load (headless default: 600 frames, or 10 minutes with --until)\n"
         "  --until flag|death|scene:NAME  stop when the level end begins, the hero dies or that scene loads\n"
         "                             (exit status 1 when the run ends without it)\n"
         "  --dump FILE|-              write the game state as JSON when the run ends\n"
         "  --screenshot FILE.png      save the window as a picture when the run ends\n"
         "  --fullscreen               start in fullscreen (F11 toggles it)\n"
         "  --window WxH               window size (default: as the last run left it, else one that fits the\n"
         "                             desktop; 1280x740 for scripted and headless runs)\n"
         "  --dev                      developer mode\n"
         "  --verbose                  diagnostic lines on stderr\n"
         "  --real-time                with --input-via: the fixed frames keep to the wall clock (sound captures)\n"
         "  --help, --version\n";
}

namespace {
// from_chars reports empty text, a missing number and a value too large for T through ec, and p
// shows where it stopped. For "60x" it reads 60 and stops at the x, so p is not the end and the
// text is refused. It skips no leading spaces and takes no plus sign.
template <class T>
bool parseNumber(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
// Up to a year of game time: enough for any run, and far from where a count of frames would overflow.
constexpr double kMaxSeconds = 366.0 * 24 * 3600;
// strtod also reads forms such as "1e3", which gives 1000, and the words "inf" and "nan", which
// the isfinite test turns away. The end test refuses trailing text such as "5s", and the empty
// test is needed because strtod on "" stops at the very end too.
bool parseSeconds(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out) && out >= 0 && out <= kMaxSeconds;
}
}  // namespace

// The list must not contain the program's own name, since the first element is already read as an
// option. An option given twice keeps its last value.
bool parseCommandLine(const std::vector<std::string>& args, Options& o, std::string& err) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Fetches the value that follows the current option. It captures i by reference, so taking a
    // value also moves the loop past it.
    auto value = [&](std::string& v) {
      // A following option is not taken as a value: "--scene --dev" reports a missing value
      // instead of looking for a scene called "--dev". A single "-" passes, as --dump needs it,
      // and so does "-5", which is left to the number checks.
      if (i + 1 >= args.size() || (args[i + 1].rfind("--", 0) == 0 && args[i + 1] != "-")) {
        err = a + ": a value is missing";
        return false;
      }
      v = args[++i];
      // An empty name would quietly mean "none": a script that forgot its folder must not play on the real save.
      if (v.empty()) {
        err = a + ": the value is empty";
        return false;
      }
      return true;
    };
    std::string v;
    // Help and version only set a flag and the loop goes on, so a bad option beside them still
    // makes the parse fail.
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--dev") {
      o.dev = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--real-time") {
      o.realTime = true;
    } else if (a == "--scene") {
      if (!value(o.scene)) return false;
    } else if (a == "--level") {
      if (!value(v)) return false;
      int n = 0;
      if (!parseNumber(v, n) || n < 1 || n > 80) {
        err = "--level " + printable(v) + ": not a level number from 1 to 80";
        return false;
      }
      o.level = n;
    } else if (a == "--map") {
      if (!value(o.map)) return false;
    } else if (a == "--input") {
      if (!value(o.input)) return false;
    } else if (a == "--input-via") {
      if (!value(o.inputVia)) return false;
      if (o.inputVia != "keyboard" && o.inputVia != "gamepad" && o.inputVia != "touch") {
        err = "--input-via " + printable(o.inputVia) + ": not a device (keyboard, gamepad or touch)";
        return false;
      }
    } else if (a == "--record") {
      if (!value(o.record)) return false;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      // from_chars takes no minus sign for an unsigned type, so "-1" is refused rather than
      // wrapped to a huge seed. Seed 0 is valid and differs from no seed, because the option is
      // held in an optional.
      uint64_t n = 0;
      if (!parseNumber(v, n)) {
        err = "--seed " + printable(v) + ": not a whole number";
        return false;
      }
      o.seed = n;
    } else if (a == "--save-dir") {
      if (!value(o.saveDir)) return false;
    } else if (a == "--data") {
      if (!value(o.dataDir)) return false;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      int64_t n = 0;
      if (!parseNumber(v, n) || n < 0) {
        err = "--frames " + printable(v) + ": not a number of frames";
        return false;
      }
      o.frames = n;
    } else if (a == "--seconds") {
      if (!value(v)) return false;
      double s = 0;
      if (!parseSeconds(v, s)) {
        err = "--seconds " + printable(v) + ": not a number of seconds from 0 to a year (31622400)";
        return false;
      }
      o.seconds = s;
    } else if (a == "--until") {
      if (!value(o.until)) return false;
      if (o.until != "flag" && o.until != "death" && o.until.rfind("scene:", 0) != 0) {
        err = "--until " + printable(o.until) + ": expected flag, death or scene:NAME";
        return false;
      }
      // The prefix "scene:" is six characters long, so a size of 6 means that no name follows it.
      if (o.until.rfind("scene:", 0) == 0 && o.until.size() == 6) {
        err = "--until scene: needs a scene name";
        return false;
      }
    } else if (a == "--dump") {
      if (!value(o.dump)) return false;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--window") {
      if (!value(v)) return false;
      auto x = v.find('x');
      int w = 0, h = 0;
      // The npos test has to come first, because without an x both substr calls would return the
      // whole text. "1280x740" splits at index 4 into 1280 and 740, while "1280x740x2" fails on
      // its second part, "740x2".
      if (x == std::string::npos || !parseNumber(v.substr(0, x), w) || !parseNumber(v.substr(x + 1), h) || w < 160 ||
          h < 90 || w > 16384 || h > 16384) {
        err = "--window " + printable(v) + ": expected a size like 1280x740";
        return false;
      }
      o.windowWidth = w;
      o.windowHeight = h;
      // The defaults are a valid size too, so only this flag tells an explicit 1280x740 from no
      // --window at all.
      o.windowGiven = true;
    } else {
      // Plain words without dashes end up here as well, as there are no positional arguments.
      err = printable(a) + ": unknown option (see --help)";
      return false;
    }
  }
  // The pair checks wait until all arguments are read, so the order in which the options were
  // given makes no difference.
  if (o.level && !o.map.empty()) {
    err = "--level and --map: give one of them";
    return false;
  }
  // These test whether a value was given, not whether it is zero: "--frames 0 --seconds 5" is
  // refused too.
  if (o.frames && o.seconds) {
    err = "--frames and --seconds: give one of them";
    return false;
  }
  // Level and map cannot both be set at this point, so naming one of them in the message is
  // enough.
  if (!o.scene.empty() && (o.level || !o.map.empty())) {
    err = std::string(o.level ? "--level" : "--map") + " and --scene: give one of them";
    return false;
  }
  if (!o.record.empty() && !o.input.empty()) {
    err = "--record and --input: give one of them";
    return false;
  }
  if (!o.inputVia.empty() && o.input.empty()) {
    err = "--input-via " + printable(o.inputVia) + ": give the script to play with --input";
    return false;
  }
  if (!o.inputVia.empty() && o.headless) {
    err = "--input-via " + printable(o.inputVia) + ": devices need the window (leave out --headless)";
    return false;
  }
  if (!o.record.empty() && o.headless) {
    err = "--record: recording needs the window (leave out --headless)";
    return false;
  }
  return true;
}

}  // namespace leap
