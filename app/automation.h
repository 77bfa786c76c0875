#pragma once
// Automation: the line protocol of `--automation` — one JSON command per line in, one JSON answer per line out.
//
// Commands are registered by name; each handler gets the parsed command object and fills the answer object.
// A handler reports failure by throwing AutomationError; the answer is then {"ok":false,"error":...}.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/json/json.h"

namespace app {

struct AutomationError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Automation {
 public:
  /// Fills `answer` (an object; "ok" is added by the protocol). Throw AutomationError to answer ok:false.
  using Handler = std::function<void(const engine::Json& command, engine::Json& answer)>;

  static void Register(const std::string& name, Handler handler);
  static bool Has(const std::string& name);

  /// Executes one line and returns the answer line (without newline). Never throws.
  static std::string HandleLine(const std::string& line);

  /// Reads commands from `in` until end of input or "quit"; answers go to `out`, flushed after each line.
  static void Serve(std::istream& in, std::ostream& out);

  /// Helpers for handlers: a required number / string field, or an AutomationError naming it.
  static double Number(const engine::Json& command, const char* key);
  static double NumberOr(const engine::Json& command, const char* key, double fallback);
  /// A required number inside [min, max]; anything else is an AutomationError saying what was wanted.
  static double Number(const engine::Json& command, const char* key, double min, double max);
  /// A required whole number inside [min, max] (1.5 or 1e10 for an int is refused, not rounded or wrapped).
  static int64_t Integer(const engine::Json& command, const char* key, int64_t min, int64_t max);
  static int64_t IntegerOr(const engine::Json& command, const char* key, int64_t min, int64_t max, int64_t fallback);
  static std::string String(const engine::Json& command, const char* key);

  /// Set by the "quit" command.
  static bool quitRequested();

 private:
  static std::map<std::string, Handler>& Table();
};

}  // namespace app
