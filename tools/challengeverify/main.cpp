// challengeverify: plays the challenge days in the real game and proves each is won within five minutes.

#include <iostream>
#include <string>
#include <vector>

#include "tools/challengeverify/challenge_verifier.h"

int main(int argc, char** argv) {
  std::vector<std::string> args;
#ifdef CHALLENGEVERIFY_DEFAULT_BINARY
  args = {"--binary", CHALLENGEVERIFY_DEFAULT_BINARY};
#endif
  args.insert(args.end(), argv + 1, argv + argc);
  return challengeverify::ChallengeVerifier::Main(args, std::cout, std::cerr);
}
