/*
 * Drives a level through its two stages, easy then difficult, and through winning, replaying and
 * running out of time. LoadLevel clears the old stage and hands StartLevel_LoadLevel to ClearRoot
 * as its follow-up. When the destroyed boards match the board list, CheckAfterKillBoard picks the
 * win path by LevelDifficule: the easy one blurs into the difficult stage, the hard one advances
 * the saved level and goes on to the win screen. Start fills the action tables these paths index,
 * so it must have run before a stage can be won.
 */
#include "game/puzzle/level_controller.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/scene_instance.h"
#include "engine/core/world.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/routine/routines.h"
#include "game/puzzle/level_builder_base.h"
#include "game/puzzle/json_read_level_config.h"
#include "game/puzzle/board_item.h"
#include "game/puzzle/controll_play_game.h"
#include "game/puzzle/controller_wexo.h"
#include "game/puzzle/level_timer_link.h"
#include "game/puzzle/effect_blur.h"
#include "game/seams/game_hud.h"
#include "game/seams/game_monitor.h"
#include "game/seams/level_end_screens.h"
#include "game/seams/magic_ticket.h"
#include "game/ads/lum_ads.h"
#include "game/services/lum_analytics.h"
#include "game/services/lum_appsflyer.h"
#include "game/services/lum_game.h"
#include "game/services/remote_config_manager.h"
#include "game/puzzle/saved_level.h"
#include "game/profile/daily_quest_manager.h"
#include "game/profile/game_manager.h"
#include "game/profile/item_manager.h"
#include "game/frontend/popup_manager.h"
#include "game/frontend/popup_setting.h"
#include "game/frontend/sound_manager.h"
#include "game/puzzle/slot_item.h"

namespace game {

// The events are function-local statics, made on the first call, so listeners can subscribe before
// a controller exists and stay subscribed across controllers.
engine::Event<>& LevelController::EventStartGame() {
  static engine::Event<> e;
  return e;
}
engine::Event<>& LevelController::EventEndGame() {
  static engine::Event<> e;
  return e;
}
engine::Event<>& LevelController::EventCompleteGame() {
  static engine::Event<> e;
  return e;
}
engine::Event<int>& LevelController::EventActionLevel() {
  static engine::Event<int> e;
  return e;
}

// A saved value of zero or less reads as level 1; the stored value is left alone.
int LevelController::LevelIDInt() { return SavedLevel::level <= 0 ? 1 : SavedLevel::level; }

void LevelController::SetLevelIDInt(int value) {
  SavedLevel::level = value;
  SavedLevel::saves += 1;
  // Listeners run after the new number is stored and before the caption changes, so LevelIDInt
  // already gives them the new level.
  EventActionLevel().Raise(value);
  GameHud::Instance().caption = "Level " + std::to_string(value);
}

LevelController* LevelController::get_Instance() {
  return engine::SceneInstance::Find(instance, engine::SceneLookup::kIncludeInactive);
}

void LevelController::Awake() {
  engine::SceneInstance::Register(instance, this);
  // The catalogue's stage times follow the stage in play.
  JsonReadLevelConfig::SetStageSource([] {
    // Looked up at each call rather than captured, since the static source outlives this
    // controller; without one the easy stage is reported.
    LevelController* lc = get_Instance();
    return lc ? lc->LevelDifficule : 0;
  });
  SoundManager::Instance().StopMusic();
  SoundManager::Instance().PlayMusic(AudioClipType::SFX_BGM5, true);
  GameHud::Instance().caption = "Level " + std::to_string(std::clamp(SavedLevel::level, 1, 2000));
}

void LevelController::OnDestroy() {
  // The popups, the ticket and the timer link are static: nothing of theirs may call this controller once freed.
  POPUP_SETTING::OnClickReplayAction().Unsubscribe(m_replay);
  MagicTicket::DisableAction().Unsubscribe(m_ticketClosed);
  m_replay = m_ticketClosed = 0;
  // Checked while `instance` is still registered, so a controller that is not the current one
  // leaves the end-time callback in place.
  if (instance == this) LevelTimerLink::SetEndTime({});
  engine::SceneInstance::Unregister(instance, this);
}

void LevelController::OnEnable() {
  // The settings and rating popups stop the clock while they cover the level.
  auto pauses = [](PopupName popup) { return popup == PopupName::POPUP_RATE || popup == PopupName::POPUP_SETTING; };
  m_popupShow = PopupManager::OnPopupShow().Subscribe([pauses](PopupName popup) {
    if (pauses(popup)) LevelTimerLink::Pause();
  });
  m_popupClose = PopupManager::OnPopupClose().Subscribe([pauses](PopupName popup) {
    if (pauses(popup)) LevelTimerLink::Resume();
  });
}

// Pairs with OnEnable: a disabled controller no longer pauses or resumes the clock when popups
// open and close.
void LevelController::OnDisable() {
  PopupManager::OnPopupShow().Unsubscribe(m_popupShow);
  PopupManager::OnPopupClose().Unsubscribe(m_popupClose);
  m_popupShow = m_popupClose = 0;
}

void LevelController::Start() {
  LevelTimerLink::SetEndTime([this] { EndTime(); });
  // Dropping the old subscription first keeps a repeated Start from replaying the level twice per
  // click.
  POPUP_SETTING::OnClickReplayAction().Unsubscribe(m_replay);
  m_replay = POPUP_SETTING::OnClickReplayAction().Subscribe([this] { ReplayLevel(); });
  // The order is the index used in OptionWinDifficult_Hard: 0 (no active ticket) runs Option2,
  // which continues at once, and 1 runs Option1, which waits for the ticket to close. The names
  // run opposite to the indexes.
  ActionAfterCheckMagicTicket = {[this] { ActionAfterCheckMagicTicket_Option2(); },
                                 [this] { ActionAfterCheckMagicTicket_Option1(); }};
  OptionWinWithDifficult = {[this] { OptionWinDifficult_Easy(); }, [this] { OptionWinDifficult_Hard(); }};
}

void LevelController::StartGame() {
  if (ControllerWexo* cw = ControllerWexo::get_Instance()) cw->SetupBoard();
  StartLevel_LoadLevel();
  GameHud::Instance().shown = true;
}

void LevelController::StartLevel_LoadLevel() {
  // The stage before is gone: a fresh simulation and step phase make a stage play the same whatever came before.
  engine::Physics2D::Rebuild();
  engine::Loop::ResetFixedStepPhase();
  // Raised before the builder is called, so listeners must not expect the new stage's objects yet.
  EventStartGame().Raise();
  if (LevelBuilderBase* db = LevelBuilderBase::get_Instance()) db->LoadLevelGame(LevelIDInt());
}

void LevelController::LoadLevel() {
  CleanMap();
  ControllerWexo* cw = ControllerWexo::get_Instance();
  if (!cw) return;
  cw->nailLayerController.ClearLayer();
  if (cw->rootlevel) {
    // The new stage starts from ClearRoot's callback, not after this call, so that building
    // follows the clearing even if that takes a while.
    cw->rootlevel->ClearRoot([this] { StartLevel_LoadLevel(); });
  } else {
    StartLevel_LoadLevel();
  }
}

void LevelController::ReplayLevel() {
  // Read before LoadLevel, which clears the slots this answer depends on.
  bool moveOut = CheckLoseReason();
  LumAnalytics::LogEventLevelEnd(LevelIDInt(), "", false, moveOut ? "Replay_MoveOut" : "Replay");
  // A replay goes back to the easy stage, also when it was asked for in the difficult one.
  LevelDifficule = 0;
  LoadLevel();
}

// True when no slot passes CheckRunNotLock, which ReplayLevel logs as "Replay_MoveOut"; a missing
// controller or level also gives true.
bool LevelController::CheckLoseReason() {
  ControllerWexo* cw = ControllerWexo::get_Instance();
  if (!cw || !cw->rootlevel) return true;
  for (const auto& e : cw->rootlevel->litsslot_mydictionary)
    if (e.value && e.value->CheckRunNotLock()) return false;
  return true;
}

void LevelController::CleanMap() {
  if (ControllPlayGame* play = ControllPlayGame::get_Instance()) play->targetNail = nullptr;
  std::vector<IUIEffectItem*> items;
  // The member list is emptied before the loop, which walks the local copy, so a ResetPool that
  // changes the member list cannot disturb the iteration.
  items.swap(ListUIEffectControll);
  for (IUIEffectItem* item : items)
    if (item) item->ResetPool();
}

void LevelController::CheckAfterKillBoard() {
  ControllerWexo* cw = ControllerWexo::get_Instance();
  if (!cw || !cw->rootlevel) return;
  // With 12 boards listed, counts up to 11 return here and the 12th ends the stage. Both numbers
  // must refer to the same stage.
  if (NumberBoardDestroy != static_cast<int>(cw->rootlevel->listboard.size())) return;
  if (LevelTimerLink::Exists()) LevelTimerLink::Pause();
  EventEndGame().Raise();
  GameMonitor::Instance().StopMonitor();
  int stage = LevelDifficule == 1 ? 1 : 0;
  if (auto action = OptionWinWithDifficult[static_cast<size_t>(stage)]) action();
}

void LevelController::OptionWinDifficult_Easy() {
  SoundManager::Instance().PlaySound(AudioClipType::SFX_GAME_WIN);
  // The next stage is loaded as the blur's follow-up, so the swap of boards happens behind it.
  EffectBlur::get_Instance()->Play([this] { StartDifficlueLevel(); });
}

void LevelController::StartDifficlueLevel() {
  // Set before LoadLevel, because the builder loads the stage the level flow is on; the level
  // number stays the same.
  LevelDifficule = 1;
  LoadLevel();
}

void LevelController::OptionWinDifficult_Hard() {
  // The last level number has no next one: the player stays on it (and keeps it) rather than wrap below 1.
  if (LevelIDInt() < std::numeric_limits<int>::max()) {
    SetLevelIDInt(LevelIDInt() + 1);
  } else {
    engine::Log::Warning("LevelController: level " + std::to_string(LevelIDInt()) + " is the last level number; kept");
    SetLevelIDInt(LevelIDInt());
  }
  // Back to the easy stage, which is where the next level begins.
  LevelDifficule = 0;
  int c = MagicTicket::checkactive == 1 ? 1 : 0;
  if (auto action = ActionAfterCheckMagicTicket[static_cast<size_t>(c)]) action();
}

void LevelController::ActionAfterCheckMagicTicket_Option2() { First_AfterPlayerComplete(); }

void LevelController::ActionAfterCheckMagicTicket_Option1() {
  // At most one subscription is kept, so one closing ticket does not complete the level twice.
  MagicTicket::DisableAction().Unsubscribe(m_ticketClosed);
  m_ticketClosed = MagicTicket::DisableAction().Subscribe([this] {
    m_ticketClosed = 0;  // the ticket clears its event after raising it
    First_AfterPlayerComplete();
  });
}

void LevelController::First_AfterPlayerComplete() {
  SoundManager::Instance().PlaySound(AudioClipType::SFX_GAME_WIN);
  EffectBlur::get_Instance()->Play([this] { AffterPlayerComplete(); });
}

void LevelController::AffterPlayerComplete() {
  EventCompleteGame().Raise();
  if (LevelTimerLink::Exists()) LevelTimerLink::Pause();
  // The saved number has already moved on: after winning level 7 it is 8, and 8 - 1 = 7 is
  // reported.
  int finished = LevelIDInt() - 1;
  LumAnalytics::LogEventLevelEnd(finished, "", true, "");
  if (LumAppsflyer* attribution = LumGame::Get<LumAppsflyer>()) attribution->LogEventLevelAchieved(finished);
  DailyQuestManager::RaiseDailyQuestValue(DailyQuestType::WIN_X_GAMES, 1);
  DailyQuestManager::RaiseDailyQuestValue(DailyQuestType::WIN_X_GAMES_IN_A_ROW, 1);
  ItemManager::RaiseItem(ItemName::LUCKY_SPIN_PROCESS, 1, "WinUI", ItemSourceType::Claim, "", true);
  // Compares the advanced number too: a level_show of 8 matches after winning level 7. In that
  // case the win screen opens without an interstitial.
  if (LevelIDInt() == RemoteConfigManager::General_Config().rate_config.level_show) {
    WinComplete();
  } else {
    // The win screen opens when the interstitial is over (at once when none is shown).
    std::weak_ptr<engine::LifeToken> alive = lifeToken();
    // The ad may end after this controller is gone; the weak token is tested before `this` is
    // used.
    auto close = [this, alive] {
      if (!alive.expired()) WinComplete();
    };
    if (LumAds* ads = LumGame::Get<LumAds>()) ads->ShowInterstitial(close, ActionShowAds::Level_Complete);
    else close();
  }
}

void LevelController::WinComplete() {
  LevelEndScreens::Instance().ShowWin();
  if (OptionWin) OptionWin();
}

void LevelController::WinOption1_MasterPass() {
  engine::Routines::Invoke(this, 1.0f, [] { LevelEndScreens::Instance().ShowMasterPass(); });
}

// Calls NotRb on listed boards that are neither destroyed nor pass CheckHigle, then runs the lose
// action. The action also runs without a controller or level, so a timeout still reaches the lose
// screen.
void LevelController::CheckFailureDetail(const std::function<void()>& loseAction) {
  if (ControllerWexo* cw = ControllerWexo::get_Instance(); cw && cw->rootlevel)
    for (Board_Item* b : cw->rootlevel->listboard) {
      if (!b || b->checkDestroy || b->CheckHigle()) continue;
      b->NotRb();
    }
  if (loseAction) loseAction();
}

void LevelController::EndTime() {
  CheckFailureDetail([this] { EndTimeDetail(); });
}

void LevelController::EndTimeDetail() {
  GameMonitor& monitor = GameMonitor::Instance();
  monitor.StopMonitor();
  LevelEndScreens::Instance().ShowLose(0);
  // Must come before SaveData, or the old streak would be what gets written.
  DailyQuestManager::ResetDailyQuestValue(DailyQuestType::WIN_X_GAMES_IN_A_ROW);
  GameManager::SaveData();  // the broken streak must not come back after the app is closed
  monitor.flagDifficultSupport = -1;
}

void LevelController::ActiveActionUser() {
  if (LevelTimerLink::Exists() && checkActionUser.Count() > 0) checkActionUser.Raise();
}

void LevelController::BeginChangeScene() {
  GameMonitor::Instance().StopMonitor();
  ControllerWexo* cw = ControllerWexo::get_Instance();
  if (!cw) return;
  cw->nailLayerController.ClearLayer();
  // Cleared without a follow-up, unlike in LoadLevel, so no new stage is started while the scene
  // is being left.
  if (cw->rootlevel) cw->rootlevel->ClearRoot();
}

}  // namespace game
