#pragma once
// FuzzTargets: the readers of outside text (level files, challenge days, the save record, the remote settings)
// wrapped as fuzz entry points. The same functions run under libFuzzer (the `fuzz` preset) and under the replay
// driver that CTest runs with the normal compiler.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fuzz {

class FuzzTargets {
 public:
  /// One entry point: returns 0; a broken invariant aborts (so both drivers see a crash).
  using Function = int (*)(const uint8_t* data, size_t size);
  struct Target {
    /// Name used on the command line and for the CTest entries.
    std::string_view name;
    Function function;
  };

  /// Quiets the game's log (a fuzz run would spend its time writing warnings) and prepares what the targets share.
  static void Init();

  /// "board:...||slot:..." level text: split, decode and validate.
  static int LevelText(const uint8_t* data, size_t size);
  /// Colour-sort day files: read, write back and read again (the counts must survive the round trip).
  static int ChallengeFile(const uint8_t* data, size_t size);
  /// The stored save text: read as the record, and loaded by the game's own load path from a store holding it;
  /// whatever the game writes back must read cleanly.
  static int SaveRecord(const uint8_t* data, size_t size);
  /// The general configuration and the level configuration: the catalogue is set up from them and asked for
  /// every shipped level's files and clocks.
  static int RemoteConfig(const uint8_t* data, size_t size);

  static const std::vector<Target>& All();
  /// Null when there is no target of that name.
  static Function Find(std::string_view name);
};

}  // namespace fuzz
