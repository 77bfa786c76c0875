/*
 * Turns the argument list into a PlaybotOptions value, or into an error text and no value. Parsing
 * is one pass from left to right over defaults, so a repeated option overwrites its earlier value,
 * except the flags passed on to the game, which pile up. The first bad argument ends the pass and
 * drops everything read so far. The error string is written only on failure and must not be null.
 */
#include "tools/playbot/playbot_options.h"

#include <charconv>

#include "tools/levelverify/verify_options.h"

namespace playbot {
namespace {

// Accepts only a whole-string decimal number: for "3x" from_chars stores 3 but stops at the x, so
// the result is false. The output may therefore have changed even on failure.
bool ToInt(const std::string& s, int* out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::string PlaybotOptions::Usage() {
  return "usage: playbot [--levels A-B] [--window] [--shots DIR] [--lose-at N] [--ads on|off]\n"
         "               [--data-dir DIR] [--binary PATH] [--resources DIR] [--seed N] [--date YYYY-MM-DD] [--trace]\n"
         "Plays levels A to B (default 1-6) as a new player: the first start goes into level 1 by itself, every\n"
         "stage is solved by taps from the live picture (the level verifier's planner), and every screen on the\n"
         "way is answered as a player would: the win screen's Next, the chest, the battle-pass panel, ads and\n"
         "popups. --lose-at N lets the clock of level N's easy stage run out once and continues for coins (or a\n"
         "video when the coins are short). --shots DIR writes a picture of each screen met. --window shows the\n"
         "game in a window on $DISPLAY (it still runs on the virtual clock, so the play is the same as headless).\n"
         "One line per event on stdout; the exit code is 0 when every level was won, 1 otherwise, 2 for bad\n"
         "options.\n";
}

std::optional<PlaybotOptions> PlaybotOptions::Parse(const std::vector<std::string>& args, std::string* error) {
  PlaybotOptions o;
#ifdef SCREWFALL_SOURCE_RESOURCES
  // Set before the loop so that --resources can replace it.
  o.resources = SCREWFALL_SOURCE_RESOURCES;
#endif
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop does not read it again as an option. The reference a was
    // bound before that and still names the flag.
    auto value = [&](std::string* out) {
      if (i + 1 >= args.size()) {
        *error = a + " needs a value";
        return false;
      }
      *out = args[++i];
      return true;
    };
    std::string v;
    if (a == "-h" || a == "--help") {
      o.help = true;
    } else if (a == "--window") {
      o.window = true;
    } else if (a == "--trace") {
      o.trace = true;
    } else if (a == "--levels") {
      if (!value(&v)) return std::nullopt;
      int lo = 0, hi = 0;
      // Past the last catalogue level the game plays random earlier levels, whose files the bot cannot name.
      if (!levelverify::VerifyOptions::ParseLevelRange(v, &lo, &hi) ||
          hi > levelverify::StageVerifier::kLastCatalogueLevel) {
        *error = "--levels wants A-B with 1 <= A <= B <= 1336, got '" + v + "'";
        return std::nullopt;
      }
      o.firstLevel = lo;
      o.lastLevel = hi;
    } else if (a == "--lose-at") {
      if (!value(&v)) return std::nullopt;
      // Zero is refused here because it is the default that means never.
      if (!ToInt(v, &o.loseAt) || o.loseAt < 1) {
        *error = "--lose-at wants a level number, got '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--ads") {
      if (!value(&v)) return std::nullopt;
      if (v != "on" && v != "off") {
        *error = "--ads wants on or off, got '" + v + "'";
        return std::nullopt;
      }
      o.ads = v == "on";
    } else if (a == "--seed" || a == "--date") {
      if (!value(&v)) return std::nullopt;
      // Flag and value go on as two separate arguments, with the value unchecked here.
      o.gameArgs.push_back(a);
      o.gameArgs.push_back(v);
    } else if (a == "--shots") {
      if (!value(&o.shots)) return std::nullopt;
    } else if (a == "--data-dir") {
      if (!value(&o.dataDir)) return std::nullopt;
    } else if (a == "--binary") {
      if (!value(&o.binary)) return std::nullopt;
    } else if (a == "--resources") {
      if (!value(&o.resources)) return std::nullopt;
    } else {
      *error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  // Checked after the loop, so --binary may stand anywhere and --help works without it. An empty
  // value counts as not given.
  if (!o.help && o.binary.empty()) {
    *error = "--binary is needed (the screwfall executable)";
    return std::nullopt;
  }
  return o;
}

}  // namespace playbot
