#pragma once
// PackController: the battle-pass panel over the win screen from level 5 on. It grants one pass ticket per board
// of the level and animates them: icons fly into the bar, which fills level by level (several pass levels in one
// go when the tickets reach that far); a gained level opens the battle-pass popup when the panel closes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"

namespace engine {
class Tween;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class PackController : public engine::Component {
 public:
  /// Tickets counted for a pass level whose need cannot be looked up.
  static constexpr int kFallbackTickets = 200;
  /// The last pass level the panel shows.
  static constexpr int kLastPassLevel = 20;
  /// Where the panel rests above the win card once it has slid in (anchored position, canvas units).
  static constexpr engine::Vector2 kPanelShown{0, 690};

  engine::ui::RectTransform* Source = nullptr;
  engine::ui::RectTransform* target1 = nullptr;
  engine::ui::RectTransform* target2 = nullptr;
  std::vector<engine::ui::RectTransform*> items;
  int percentInt = 0;
  engine::ui::Image* imageToFill = nullptr;
  bool check = false;
  int FillAmount = 0;
  int FillAmountAfter = 0;
  int FillAmountSmall = 0;
  int MaxFillAmount = 0;
  engine::ui::Text* textPercent = nullptr;
  engine::ui::Image* ImageBackground = nullptr;
  engine::ui::Text* TextLevel = nullptr;
  engine::ui::Text* TotalWood = nullptr;
  int battlePassLevel = 0;
  int battlePassFake = 0;
  bool checkNextLevel = false;
  engine::ui::RectTransform* magicPassBox = nullptr;
  int FinishPercent = 0;
  bool checkopenpopupmassterpass = false;
  bool checkcomplete = false;

  /// Tickets needed at a pass level; 200 when the look-up fails.
  static int TicketsFor(int passLevel);
  /// The pass level after L: L + 1, or 0 after the last one.
  static int NextPassLevel(int level);
  /// What the bar ends on: `after` tickets from `level`, less every whole level they pay for.
  static int FinishPercentOf(int after, int level, const std::function<int(int)>& need);

  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "PackController"; }

 private:
  void LaunchIcons();
  void Step(bool last);
  void GainLevel();
  void Pulse();
  void FillTo(float fill, float seconds);
  void WriteText(int shown);
  void CallUIWin();
  engine::Routine Flight();
  std::shared_ptr<engine::Tween> m_fill;
};

}  // namespace game
