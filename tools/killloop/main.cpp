// killloop: SIGKILL-and-restart rounds on one save folder (see KillLoop). Exits 0 when every round held, 1 on a
// failure, 2 on a usage error.
//
//   killloop [--rounds N] [--seed N] [--max-kill-ms N] [--start-level N] [--binary PATH] [--data-dir DIR] [--log FILE]
//            [--resources DIR] [--manifest FILE] [--progress N]

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/killloop/kill_loop.h"

int main(int argc, char** argv) {
  killloop::KillLoopOptions o;
  o.binary = KILLLOOP_DEFAULT_BINARY;
  o.resources = SCREWFALL_SOURCE_RESOURCES;
  o.manifest = o.resources + "/levels/manifest.json";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "killloop: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--rounds") o.rounds = std::atoi(value().c_str());
    else if (a == "--seed") o.seed = std::strtoull(value().c_str(), nullptr, 10);
    else if (a == "--max-kill-ms") o.maxKillMs = std::atoi(value().c_str());
    else if (a == "--start-level") o.startLevel = std::atoi(value().c_str());
    else if (a == "--binary") o.binary = value();
    else if (a == "--data-dir") o.dataDir = value();
    else if (a == "--log") o.logFile = value();
    else if (a == "--resources") o.resources = value();
    else if (a == "--manifest") o.manifest = value();
    else if (a == "--progress") o.progressEvery = std::atoi(value().c_str());
    else {
      std::fprintf(stderr,
                   "usage: killloop [--rounds N] [--seed N] [--max-kill-ms N] [--start-level N] [--binary PATH] [--data-dir DIR] "
                   "[--log FILE] [--resources DIR] [--manifest FILE] [--progress N]\n");
      return 2;
    }
  }
  if (o.rounds < 1 || o.maxKillMs < 0 || o.startLevel < 1 || o.startLevel > 1300) {
    std::fprintf(stderr, "killloop: --rounds must be at least 1, --max-kill-ms not negative, --start-level 1-1300\n");
    return 2;
  }
  return killloop::KillLoop(o).Run(std::cout).passed ? 0 : 1;
}
