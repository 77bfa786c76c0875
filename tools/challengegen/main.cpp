// challengegen: generates, checks and previews the challenge day files.

#include <iostream>

#include "tools/challengegen/challengegen_cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return challengegen::ChallengegenCli::Run(args, std::cout, std::cerr);
}
