// The bot's command line: what it reads and what it refuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/playbot/playbot_options.h"

namespace {

using playbot::PlaybotOptions;

TEST(PlaybotOptions, ReadsTheRangeTheLossAndTheGameFlags) {
  std::string error;
  // The bot's own options become fields, with "2-5" split into a first and a last level. Flags
  // meant for the game are gathered with their values, in the order given, and handed on.
  auto o = PlaybotOptions::Parse({"--binary", "/bin/game", "--levels", "2-5", "--lose-at", "3", "--window", "--ads",
                                  "off", "--seed", "7", "--date", "2026-12-25", "--shots", "/tmp/x"},
                                 &error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->firstLevel, 2);
  EXPECT_EQ(o->lastLevel, 5);
  EXPECT_EQ(o->loseAt, 3);
  EXPECT_TRUE(o->window);
  EXPECT_FALSE(o->ads);
  EXPECT_EQ(o->shots, "/tmp/x");
  EXPECT_EQ(o->gameArgs, (std::vector<std::string>{"--seed", "7", "--date", "2026-12-25"}));
}

TEST(PlaybotOptions, RefusesWhatItCannotPlay) {
  // A range is refused when it runs backwards, starts below 1, goes past the highest level or is
  // no number. An option without its value and an unknown option fail too.
  const std::vector<std::vector<std::string>> bad = {
      {"--levels", "5-2"}, {"--levels", "0-3"}, {"--levels", "1-1337"}, {"--levels", "x"}, {"--lose-at", "0"},
      {"--ads", "maybe"},  {"--levels"},        {"--frobnicate"},
  };
  for (std::vector<std::string> args : bad) {
    // The binary goes in front so that each list fails for its own fault; args[2] is then the
    // first bad word.
    args.insert(args.begin(), {"--binary", "/bin/game"});
    std::string error;
    EXPECT_FALSE(PlaybotOptions::Parse(args, &error)) << args[2];
    EXPECT_FALSE(error.empty()) << args[2];
  }
  std::string error;
  // The range is fine here, so the refusal comes from the absent binary alone.
  EXPECT_FALSE(PlaybotOptions::Parse({"--levels", "1-6"}, &error)) << "no game to play";
}

}  // namespace
