#pragma once
// AdScreens: what a player sees of the ads — the simulated network's creatives drawn by our UI (a "Test ad" card
// with the network, the placement, a countdown and a close button once allowed), the bottom banners, the loading
// cover before a full-screen ad and the consent card. It lives on the ad manager's object across scenes.

#include <string>

#include "engine/core/component.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class LumAds;
class SimulatedAdNetwork;

class AdScreens : public engine::Component {
 public:
  /// Builds the screens under the ad manager's object and hands it the loading cover.
  static AdScreens* Build(LumAds* ads);

  void LateUpdate() override;
  std::string TypeName() const override { return "AdScreens"; }

  engine::GameObject* creative = nullptr;
  engine::ui::Text* creativeKind = nullptr;
  engine::ui::Text* creativeSource = nullptr;
  engine::ui::Text* creativePlacement = nullptr;
  engine::ui::Text* countdown = nullptr;
  engine::ui::Text* rewardNote = nullptr;
  engine::ui::Image* progress = nullptr;
  engine::ui::Button* close = nullptr;
  engine::GameObject* banner = nullptr;
  engine::ui::Text* bannerText = nullptr;
  engine::GameObject* rectangle = nullptr;
  engine::ui::Text* rectangleText = nullptr;
  engine::GameObject* consent = nullptr;

  /// The network whose screens these are (the first adapter's, when it is the simulated one).
  static SimulatedAdNetwork* Network();

 private:
  LumAds* m_ads = nullptr;
};

}  // namespace game
