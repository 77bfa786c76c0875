// levelverify: plays stage files in the real game and checks they can be won.

#include <iostream>
#include <string>
#include <vector>

#include "tools/levelverify/verify_runner.h"

int main(int argc, char** argv) {
  std::vector<std::string> args;
#ifdef LEVELVERIFY_DEFAULT_BINARY
  // The game built alongside plays unless --binary (read later, so it wins) names another.
  args = {"--binary", LEVELVERIFY_DEFAULT_BINARY};
#endif
  args.insert(args.end(), argv + 1, argv + argc);
  return levelverify::VerifyRunner::Main(args, std::cout, std::cerr);
}
