// playbot: plays levels as a new player through the game's own level flow, headless or in a window.

#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tools/playbot/flow_player.h"

int main(int argc, char** argv) {
  std::vector<std::string> args;
#ifdef PLAYBOT_DEFAULT_BINARY
  // The game built alongside plays unless --binary (read later, so it wins) names another.
  args = {"--binary", PLAYBOT_DEFAULT_BINARY};
#endif
  args.insert(args.end(), argv + 1, argv + argc);
  std::string error;
  std::optional<playbot::PlaybotOptions> options = playbot::PlaybotOptions::Parse(args, &error);
  if (!options) {
    std::cerr << "playbot: " << error << "\n" << playbot::PlaybotOptions::Usage();
    return 2;
  }
  if (options->help) {
    std::cout << playbot::PlaybotOptions::Usage();
    return 0;
  }
  // A new player: a fresh save folder, removed afterwards, unless one is given.
  std::string dataDir = options->dataDir;
  const bool fresh = dataDir.empty();
  if (fresh) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "playbot-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
      std::cerr << "playbot: cannot make a save folder in " << std::filesystem::temp_directory_path() << "\n";
      return 1;
    }
    dataDir = tmpl;
  }
  if (!options->shots.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options->shots, ec);
    if (ec) {
      std::cerr << "playbot: cannot make " << options->shots << ": " << ec.message() << "\n";
      return 2;
    }
  }
  levelverify::GameSessionOptions so;
  so.binary = options->binary;
  so.dataDir = dataDir;
  so.resources = options->resources;
  so.window = options->window;
  so.extraArgs = options->gameArgs;
  so.extraArgs.insert(so.extraArgs.end(), {"--ads", options->ads ? "on" : "off"});
  if (const char* log = getenv("PLAYBOT_GAME_LOG")) so.logFile = log;
  bool won = false;
  {
    levelverify::GameSession session(so);
    playbot::FlowPlayer player(*options, session, std::cout);
    won = player.Run();
    session.Stop();
    std::cout << "playbot: " << player.stagesWon() << " stages won, " << player.continues() << " continues; screens:";
    for (const auto& [screen, times] : player.screens()) std::cout << " " << screen << " " << times << ";";
    std::cout << "\n";
  }
  if (fresh) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  return won ? 0 : 1;
}
