#pragma once
// RateCheckEvent: opens the rating popup when the configured level is completed (that level shows no interstitial).

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

class RateCheckEvent : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;
  void CheckRate();
  std::string TypeName() const override { return "RateCheckEvent"; }

 private:
  engine::EventHandle m_complete = 0;
};

}  // namespace game
