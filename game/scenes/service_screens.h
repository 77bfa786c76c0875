#pragma once
// ServiceScreens: what a player sees of the service units — our review card, the blocking "no internet
// connection" panel and the (hidden) cross-promotion strip — on a canvas of the service object, plus the hooks
// that join the units to the front end (the reminder permission popup, the store page, the opener that
// records instead of starting programs in headless runs).

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace game {

class RecordingProcessLauncher;

class ServiceScreens : public engine::Component {
 public:
  /// Builds the screens under the service object and joins the units to them (once).
  static ServiceScreens* Build(engine::GameObject* services);

  engine::GameObject* reviewCard = nullptr;
  engine::GameObject* noInternet = nullptr;
  engine::GameObject* relatedStrip = nullptr;

  /// Shows the review card; `onAnswer(true)` when the player chose to rate.
  void ShowReviewCard(std::function<void(bool)> onAnswer);
  void AnswerReview(bool rate);
  void LateUpdate() override;
  std::string TypeName() const override { return "ServiceScreens"; }

 private:
  std::function<void(bool)> m_reviewAnswer;
};

}  // namespace game
