#pragma once
// PlaybotOptions: the command line of playbot, the bot that plays levels as a new player through the game's own
// level flow.

#include <optional>
#include <string>
#include <vector>

namespace playbot {

struct PlaybotOptions {
  int firstLevel = 1;
  int lastLevel = 6;
  std::string binary;
  std::string resources;
  /// Save folder of the game; empty: a fresh temporary one (a new player).
  std::string dataDir;
  /// Where the pictures of every screen met go; empty: none are taken.
  std::string shots;
  /// Show the game in a window ($DISPLAY) instead of headless.
  bool window = false;
  /// Level whose easy stage is left to run out of time once, to lose and continue (0: never).
  int loseAt = 0;
  /// Ads on, as for a player in a window (the game's headless default is off).
  bool ads = true;
  /// Extra flags for the game (--seed, --date).
  std::vector<std::string> gameArgs;
  /// One line per try of the planner on stderr.
  bool trace = false;
  bool help = false;

  static std::optional<PlaybotOptions> Parse(const std::vector<std::string>& args, std::string* error);
  static std::string Usage();
};

}  // namespace playbot
