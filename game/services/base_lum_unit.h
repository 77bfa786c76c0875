#pragma once
// BaseLUMUnit: the base of every service unit on the service object; the bootstrap calls Init once.

#include "engine/core/component.h"

namespace game {

class BaseLUMUnit : public engine::Component {
 public:
  /// The unit may run.
  bool enableLUM = true;
  /// Test flag given to Init.
  bool isTest = false;

  bool EnableLUM() const { return enableLUM; }
  /// Called once by LumGame after the dependency check has answered, whatever the answer.
  virtual void Init(bool isTestMode) = 0;
};

}  // namespace game
