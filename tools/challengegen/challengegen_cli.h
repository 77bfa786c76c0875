#pragma once
// ChallengegenCli: the command line of challengegen — generate the month's day files, check a folder of them,
// or draw previews.

#include <ostream>
#include <string>
#include <vector>

namespace challengegen {

class ChallengegenCli {
 public:
  /// Runs one command (args without the program name); returns the process exit code (0 = success).
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
  static std::string Usage();
};

}  // namespace challengegen
