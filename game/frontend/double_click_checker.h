#pragma once
// DoubleClickChecker: stops a button from acting twice within one second — a name accepted once is refused until a
// second of game time has passed.

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

class DoubleClickChecker : public engine::Component {
 public:
  /// Seconds a name stays refused after it was accepted.
  static constexpr float kHoldSeconds = 1.0f;
  /// The checker of this run (made on first use; it survives scene changes).
  static DoubleClickChecker* instance();
  /// Names accepted in the last second.
  static std::vector<std::string>& CheckList();
  /// False if `name` was accepted less than a second ago; otherwise remembers it and returns true.
  static bool CanClick(const std::string& name);

  void OnDestroy() override;
  std::string TypeName() const override { return "DoubleClickChecker"; }

 private:
  static inline DoubleClickChecker* s_instance = nullptr;
};

}  // namespace game
