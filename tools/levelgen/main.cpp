// levelgen: generates, solves and validates stage files without a window.

#include <iostream>
#include <string>
#include <vector>

#include "tools/levelgen/levelgen_cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return levelgen::LevelgenCli::Run(args, std::cout, std::cerr);
}
