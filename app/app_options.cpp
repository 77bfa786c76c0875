/*
 * Turns the command line into one AppOptions value in a single left-to-right walk. Flags that take
 * a value pull the next argument through a lambda that also moves the walk on, and numbers must
 * fill their whole argument. The first bad argument ends the parse with a message in error and no
 * options, so a caller gets no half-filled result. The list must not hold the program's name,
 * which would be refused as an unknown option.
 */
#include "app/app_options.h"

#include <charconv>
#include <cstdio>

namespace app {
namespace {
// Strict: from_chars skips no spaces, and the end pointer must reach the end of the text, so "12x"
// fails although out already holds 12. A number too big for T fails through r.ec, as does a minus
// sign when T is unsigned.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
bool ParseDouble(const std::string& s, double& out) {
  try {
    size_t pos = 0;
    // stod throws on text without a number or out of range, hence the catch. For "1.5x" pos is 3
    // of 4 characters, so the text is refused.
    out = std::stod(s, &pos);
    return pos == s.size();
  } catch (...) {
    return false;
  }
}
}  // namespace

const char* AppUsage() {
  return "usage: screwfall [options]\n"
         "  --help               show this help\n"
         "  --level N            start at level N (N >= 1)\n"
         "  --headless           run without a window (offscreen rendering, virtual clock)\n"
         "  --frames N           stop after N frames\n"
         "  --seconds S          stop after S seconds of game time\n"
         "  --seed N             seed of the game's random source\n"
         "  --date YYYY-MM-DD    the game's calendar reads that day (time of day kept; tests of events, seasons)\n"
         "  --data-dir DIR       folder of the save data (default $XDG_DATA_HOME/screwfall)\n"
         "  --service-settings F JSON settings of the outside services (default DIR/service_settings.json)\n"
         "  --ads on|off         show ads (default: on in a window, off headless)\n"
         "  --ads-settings F     JSON settings of the ad network (default DIR/ads_settings.json)\n"
         "  --screenshot FILE    write a PNG of the last frame when the run ends\n"
         "  --automation         read JSON commands on standard input, answer on standard output\n"
         "  --show-reminder KEY  show the stored reminder KEY and exit (the reminder timers run this)\n";
}

std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error) {
  AppOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      // Moving i keeps the value from being read as an option next. It is taken as it stands: in
      // "--level --headless" the second word becomes the level's text and fails as a number.
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--automation") {
      o.automation = true;
    } else if (a == "--level") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, o.level) || o.level < 1) {
        error = "--level needs a whole number of at least 1, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, o.frames) || o.frames < 1) {
        error = "--frames needs a positive whole number, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--seconds") {
      if (!value(v)) return std::nullopt;
      // The negated test also refuses NaN, which stod accepts and which compares false with
      // everything.
      if (!ParseDouble(v, o.seconds) || !(o.seconds > 0)) {
        error = "--seconds needs a positive number, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, o.seed)) {
        error = "--seed needs a whole number, not '" + v + "'";
        return std::nullopt;
      }
      // Zero is a valid seed, so only this tells a given 0 from no seed.
      o.seedGiven = true;
    } else if (a == "--date") {
      std::string v;
      if (!value(v)) return std::nullopt;
      int y = 0, m = 0, d = 0;
      char rest = 0;
      // The final %c must find nothing: "2024-05-06" fills three fields and passes, "2024-05-06x"
      // fills four and is refused.
      if (std::sscanf(v.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &rest) != 3 || y < 1970 || y > 9999 || m < 1 ||
          m > 12 || d < 1 || d > 31) {
        error = "--date needs a day as YYYY-MM-DD, not '" + v + "'";
        return std::nullopt;
      }
      o.dateYear = y;
      o.dateMonth = m;
      o.dateDay = d;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--show-reminder") {
      if (!value(o.showReminder)) return std::nullopt;
    } else if (a == "--service-settings") {
      if (!value(o.serviceSettings)) return std::nullopt;
    } else if (a == "--ads-settings") {
      if (!value(o.adsSettings)) return std::nullopt;
    } else if (a == "--ads") {
      std::string v;
      if (!value(v)) return std::nullopt;
      if (v != "on" && v != "off") {
        error = "--ads takes on or off, not '" + v + "'";
        return std::nullopt;
      }
      o.ads = v == "on";
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace app
