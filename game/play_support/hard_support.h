#pragma once
// HardSupport: the help offered when a difficult stage starts. An alert and a flashing warning, then a four-second
// offer on which support may already be free (by the player's win count) and on which extra time and a lightning
// strike can be bought for one silver ticket each. When the offer closes the time goes onto the clock and the
// strikes destroy random boards.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/routine/routines.h"

namespace engine {
class GameObject;
namespace ui {
class Animator;
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace game {

class Board_Item;
class WarningImage;

class HardSupport : public engine::Component {
 public:
  /// Where the offer panel waits below the screen and where it slides to (anchored positions).
  static constexpr engine::Vector2 kPanelHidden{12.2628f, -1650};
  static constexpr engine::Vector2 kPanelShown{12.2628f, -43};
  static constexpr float kOfferSeconds = 4.0f;
  /// Levels up to this one get the alert only.
  static constexpr int kLastLevelWithoutOffer = 4;
  static constexpr const char* playerpref_checkfirsthard = "playerpref_checkfirsthard";

  /// Where the sequence stands.
  enum class Phase { Idle, Alert, Offer, TicketPopup, Closing };

  engine::GameObject* CanvastHardSupport = nullptr;
  engine::GameObject* CanvasHardSupportMain = nullptr;
  engine::ui::Image* imageTime = nullptr;
  engine::ui::Image* imageThunder = nullptr;
  /// Level of extra time granted (seconds by GetTimeScale) and strikes granted; one support runs at a time.
  static inline int timescale = 0;
  static inline int thunderscale = 0;
  /// Still to be bought in this offer.
  bool BoolThunder = true;
  bool BoolTime = true;
  engine::ui::Image* imageBackground = nullptr;
  engine::Color colorimageBackground{0, 0, 0, 0.785f};
  /// The alert character: "move in", "idle", "move out".
  engine::ui::Animator* skeletonAnimationAlert = nullptr;
  engine::ui::RectTransform* rectCanvasHardSupportMain = nullptr;
  /// True until the first-hard-level grant was made.
  bool Checkfirst = true;
  WarningImage* warningImage = nullptr;

  static HardSupport* get_Instance();
  /// Extra seconds for a time level: 0, 9, 29, 39.
  static int SecondsForScale(int scale);
  /// Extra seconds of the current offer.
  static int GetTimeScale() { return SecondsForScale(timescale); }
  /// Called by the builder when a difficult stage is built; logged and skipped without a support screen.
  static void SetupForStage();

  /// The first difficult level's free time was given (stored); a support on screen follows at once.
  static bool FirstGrantMade();
  static void SetFirstGrantMade(bool made);

  /// Starts the whole sequence.
  void Setup();
  void AddTime();
  void AddThunder();
  void Back();
  void SetIncreaseTime();
  void SetThunder();
  /// The strikes, now.
  void CallThunder();
  Phase phase() const { return m_phase; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  /// An object made inactive and never woken is freed without OnDestroy: the cached instance is dropped here too.
  ~HardSupport() override;
  std::string TypeName() const override { return "HardSupport"; }

 private:
  void MoveIn();
  void MoveOut();
  void Setup2();
  void OnDisableActive();
  void DisActiveCanvas();
  void StopOffer();
  bool Buy(bool& still, int add, int& scale);
  engine::Routine DisActiveSupport();
  engine::Routine IEOnDisableActive();
  engine::Routine Strikes();
  void FadeBackground(float alpha, float seconds);
  static inline HardSupport* s_instance = nullptr;
  engine::RoutineHandle m_offer = 0;
  Phase m_phase = Phase::Idle;
};

}  // namespace game
