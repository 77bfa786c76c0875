// monkey: random play of the real game (see Monkey). Exits 0 when every action went through, 1 on a failure,
// 2 on a usage error.
//
//   monkey [--seed N] [--actions N] [--binary PATH] [--data-dir DIR] [--log FILE] [--trace FILE]
//          [--resources DIR] [--timeout-ms N] [--progress N]

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/monkey/monkey.h"

int main(int argc, char** argv) {
  monkey::MonkeyOptions o;
  o.binary = MONKEY_DEFAULT_BINARY;
  o.resources = SCREWFALL_SOURCE_RESOURCES;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "monkey: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--seed") o.seed = std::strtoull(value().c_str(), nullptr, 10);
    else if (a == "--actions") o.actions = std::atoll(value().c_str());
    else if (a == "--binary") o.binary = value();
    else if (a == "--data-dir") o.dataDir = value();
    else if (a == "--log") o.logFile = value();
    else if (a == "--trace") o.traceFile = value();
    else if (a == "--resources") o.resources = value();
    else if (a == "--timeout-ms") o.answerTimeoutMs = std::atoi(value().c_str());
    else if (a == "--progress") o.progressEvery = std::atoll(value().c_str());
    else {
      std::fprintf(stderr,
                   "usage: monkey [--seed N] [--actions N] [--binary PATH] [--data-dir DIR] [--log FILE] "
                   "[--trace FILE] [--resources DIR] [--timeout-ms N] [--progress N]\n");
      return 2;
    }
  }
  monkey::MonkeyResult r = monkey::Monkey(o).Run(std::cout);
  return r.passed ? 0 : 1;
}
