#pragma once
// BoosterScreens: the game screen's booster pieces — the booster bar's buttons, the ticket counters, the booster
// popup, the ticket popup, the hammer, the difficulty-support overlay and the play monitor.

namespace engine {
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

class CanvasManagerGamePlay;
class HelpBarController;

class BoosterScreens {
 public:
  /// The four booster buttons on the bar (the replay one is the help bar's difficult-stage button).
  static void BuildBar(engine::ui::Image* bar, HelpBarController* help);
  /// The ticket counters under the top bar.
  static void BuildTicketCounters(engine::Transform* hudRoot);
  /// Popups, overlay, hammer and monitor; the popups go into the panel registry.
  static void Build(CanvasManagerGamePlay* registry);
};

}  // namespace game
