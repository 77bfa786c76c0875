#pragma once
// GamePlayChallenge: the controller of the daily colour sort. Builds the day's holes once per scene, deals the
// screws (every hole but one, colours shuffled from the holes' own), runs the five-minute clock and decides the win.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class LevelHolderChallenge;
class NailChallenge;
class TutorialChallenge;

class GamePlayChallenge : public engine::Component {
 public:
  /// Template names of a screw and a hole object.
  static constexpr const char* kNailTemplate = "NailChallenge";
  static constexpr const char* kHoleTemplate = "ChallengeHole";
  /// Seconds on the clock: 5:00 shown, and one tick counts down at once.
  static constexpr int kSeconds = 300;
  /// Log line of a day with no file or no hole.
  static constexpr const char* kMissingDayLog = "Không tìm thấy file text có tên myTextFile trong thư mục Resources.";

  /// The win screen (carries WinUiChallenge).
  engine::GameObject* WinUI = nullptr;
  /// The built level.
  LevelHolderChallenge* GamePlayMain = nullptr;
  /// The holes' colour ids in shuffled order: the screw colours.
  std::vector<int> holeTypeIdsRandom;
  /// The first-time explanation.
  TutorialChallenge* tutorialChallenge = nullptr;
  /// The lifted screw, or none.
  NailChallenge* TargetNailChallenge = nullptr;
  /// Screws not in a hole of their colour.
  int NumberNotDestroy = 0;
  /// The time-out screen (carries DefaultChallengeUI).
  engine::GameObject* DefaultGameObject = nullptr;
  engine::Camera* mainCamera = nullptr;
  /// Key of the store: non-zero once the tutorial has been shown.
  std::string playerprefs_tutorialchallenge = "playerprefs_tutorialchallenge";
  float screenHeight = 0, screenWidth = 0;

  /// Moves made since the last deal; wins and time-outs of this scene (diagnostics, automation).
  int moves = 0;
  int wins = 0;
  int timeOuts = 0;
  /// The day this scene plays (1..31), as chosen in the calendar.
  int day = 0;

  static GamePlayChallenge* Instance();

  /// Builds (once) or resets the level and deals the screws; restarts the five minutes.
  void StartGame();
  /// Reports the replay, then deals again.
  void Replay();
  /// The clock ran out: the time-out screen.
  void EndTime();
  /// Won when no screw is misplaced: the clock stops, the win sound and screen.
  void CheckWin();
  void ShowPopUpSetting();
  /// Back to the home screen.
  void Home();
  /// Taps count: a level is dealt and neither won nor timed out.
  bool Playing() const { return m_dealt && !m_won && !m_timedOut; }
  bool won() const { return m_won; }
  bool timedOut() const { return m_timedOut; }
  /// The time-out screen bought more time: taps count again.
  void ContinueAfterTimeOut();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "GamePlayChallenge"; }

 private:
  void Build();
  static engine::Event<>& PopupSettingReplay();
  engine::EventHandle m_replay = 0;
  engine::EventHandle m_popupClosed = 0;
  bool m_dealt = false;
  bool m_won = false;
  bool m_timedOut = false;
  static inline GamePlayChallenge* s_instance = nullptr;
};

}  // namespace game
