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
  /// Sets the level to play: saved, EventActionLevel raised, caption updated.
  static void SetLevelIDInt(int value);

  /// The scene's level flow, found on first use.
  static LevelController* get_Instance();

  /// First stage of the scene: fills the board-kind table and builds the stage.
  void StartGame();
  /// Builds the current stage on a fresh physics world; raises EventStartGame.
  void StartLevel_LoadLevel();
  /// Clears the stage on screen (effects, layers, pooled objects) and builds the current stage again.
  void LoadLevel();
  /// Same as LoadLevel.
  void ResetLevel() { LoadLevel(); }
  /// Same as LoadLevel (the level number has already moved on).
  void NextLevel() { LoadLevel(); }
  /// Replay: reports the level's end, goes back to the easy stage and builds it.
  void ReplayLevel();
  /// Drops the selected nail and gives the stage's effect items back.
  void CleanMap();
  /// The win test after a board counted gone: with every board gone, the timer pauses, EventEndGame, then the stage's win path.
  void CheckAfterKillBoard();
  /// A loss: every falling board freezes, then `loseAction` runs.
  void CheckFailureDetail(const std::function<void()>& loseAction);
  /// The countdown ran out: a loss on time.
  void EndTime();
  /// Opens the time-out lose screen and resets the win-in-a-row quest.
  void EndTimeDetail();
  /// A hole tap while a timer exists: raises checkActionUser.
  void ActiveActionUser();
  /// Opens the master-pass screen a second later.
  void WinOption1_MasterPass();
  /// Nothing to add after the win screen.
  void WinOption2_NotMasterPass() {}
  /// True when no hole of the stage can receive a nail.
  bool CheckLoseReason();
  /// Leaving the game scene: the stage goes back to the pools.
  void BeginChangeScene();

  /// Easy stage won: win sound, then through the blur into the difficult stage.
  void OptionWinDifficult_Easy();
  /// Builds the difficult stage.
  void StartDifficlueLevel();
  /// Difficult stage won: the level number advances, then the win path (after the ticket popup closes, if open).
  void OptionWinDifficult_Hard();
  /// Ticket popup open: the win path waits for it to close.
  void ActionAfterCheckMagicTicket_Option1();
  /// No ticket popup: the win path runs at once.
  void ActionAfterCheckMagicTicket_Option2();
  /// Win sound, then through the blur to AffterPlayerComplete.
  void First_AfterPlayerComplete();
  /// EventCompleteGame, reports, quest and spin progress, an interstitial (not on the rating level), then the win screen.
  void AffterPlayerComplete();
  /// Opens the win screen and runs OptionWin.
  void WinComplete();

  /// Registers itself, ties the catalogue's stage times to LevelDifficule and starts the music.
  void Awake() override;
  /// The rating popup pauses the countdown while it shows.
  void OnEnable() override;
  /// Leaves the popup events.
  void OnDisable() override;
  /// Wires the end of time, the replay button and the two win paths.
  void Start() override;
  /// Forgets itself as the scene's level flow.
  void OnDestroy() override;
  std::string TypeName() const override { return "LevelController"; }

 private:
  static inline LevelController* instance = nullptr;
  engine::EventHandle m_popupShow = 0, m_popupClose = 0, m_replay = 0, m_ticketClosed = 0;
  /// The stage's win path has run.
  bool m_stageOver = false;
};

}  // namespace game
