#pragma once
// LevelgenCli: the command line of the levelgen tool (generate, solve, validate), kept apart from main() so tests
// can run it.

#include <iosfwd>
#include <string>
#include <vector>

namespace levelgen {

class LevelgenCli {
 public:
  /// Runs one command; returns the process exit code. Output goes to `out`, messages to `err`.
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
  static std::string Usage();
};

}  // namespace levelgen
