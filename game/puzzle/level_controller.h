#pragma once
// LevelController: the life of one level — start, load, reload, replay, the win test, the easy → difficult
// chain, the difficult win that advances the level, and the losses — with the static game events.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
class Transform;
class ParticleSystem;
}  // namespace engine

namespace game {

/// A pooled effect item of the stage (it adds itself to the list when taken); given back by CleanMap.
class IUIEffectItem {
 public:
  virtual ~IUIEffectItem() = default;
  virtual void ResetPool() = 0;
};

class LevelController : public engine::Component {
 public:
  /// A stage starts loading.
  static engine::Event<>& EventStartGame();
  /// The last board of a stage has fallen.
  static engine::Event<>& EventEndGame();
  /// A level number is completed (after the difficult stage).
  static engine::Event<>& EventCompleteGame();
  /// The new level number, whenever LevelIDInt is set.
  static engine::Event<int>& EventActionLevel();

  /// What the win screen does after it opens.
  std::function<void()> OptionWin;
  std::vector<IUIEffectItem*> ListUIEffectControll;
  /// Raised on every hole tap while a timer exists.
  engine::Event<> checkActionUser;
  engine::ParticleSystem* paritcleSystemWin = nullptr;
  /// Parent of every object the builder places.
  engine::Transform* MainLevelSetupCreateMap = nullptr;
  /// Boards of the current stage counted as gone.
  int NumberBoardDestroy = 0;
  /// Current stage: 0 easy, 1 difficult.
  int LevelDifficule = 0;
  /// Boards of the level number so far.
  int totalWood = 0;
  std::array<std::function<void()>, 2> ActionAfterCheckMagicTicket;
  std::array<std::function<void()>, 2> OptionWinWithDifficult;

  /// The level to play (at least 1), over the saved record.
  static int LevelIDInt();
  static void SetLevelIDInt(int value);

  static LevelController* get_Instance();

  void StartGame();
  void StartLevel_LoadLevel();
  void LoadLevel();
  void ResetLevel() { LoadLevel(); }
  void NextLevel() { LoadLevel(); }
  void ReplayLevel();
  void CleanMap();
  void CheckAfterKillBoard();
  void CheckFailureDetail(const std::function<void()>& loseAction);
  void EndTime();
  void EndTimeDetail();
  void ActiveActionUser();
  void WinOption1_MasterPass();
  void WinOption2_NotMasterPass() {}
  /// True when no hole of the stage can receive a nail.
  bool CheckLoseReason();
  /// Leaving the game scene: the stage goes back to the pools.
  void BeginChangeScene();

  void OptionWinDifficult_Easy();
  void StartDifficlueLevel();
  void OptionWinDifficult_Hard();
  void ActionAfterCheckMagicTicket_Option1();
  void ActionAfterCheckMagicTicket_Option2();
  void First_AfterPlayerComplete();
  void AffterPlayerComplete();
  void WinComplete();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "LevelController"; }

 private:
  static inline LevelController* instance = nullptr;
  engine::EventHandle m_popupShow = 0, m_popupClose = 0, m_replay = 0, m_ticketClosed = 0;
};

}  // namespace game
