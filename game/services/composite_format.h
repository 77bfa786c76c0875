#pragma once
// CompositeFormat: fills "{0}", "{1,5}", "{2:fmt}" places of a localized text with argument texts.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class CompositeFormat {
 public:
  /// The pattern with every place replaced by its argument; "{{" and "}}" stand for single braces. A place may
  /// carry an alignment ("{0,6}" pads on the left, "{0,-6}" on the right, counted in characters) and a format
  /// after ':' (ignored: arguments are already text). A stray brace, a malformed place or an index without an
  /// argument makes the pattern unusable: nothing is returned.
  static std::optional<std::string> Format(std::string_view pattern, const std::vector<std::string>& args);
};

}  // namespace game
