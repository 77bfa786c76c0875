/*
 * Drives the lose screen from the stored kind of loss to a continue, a replay, the next level or
 * home. OnEnable sets texts, picture, card size and buttons by that kind. ViewAds and UseCoin lead
 * to AddTime, which resumes the boards, restarts the timer and hides the screen. A player short of
 * coins goes through OpenCoinPage to the ticket popup instead, and the wallet display comes back
 * when that popup reports it has closed.
 */
#include "game/end_screens/default_ui.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/routine/routines.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/lum_ads.h"
#include "game/features/hud/canvas_manager_game_play.h"
#include "game/features/hud/ui_events.h"
#include "game/features/timer.h"
#include "game/frontend/lum_scene_manager.h"
#include "game/frontend/sound_manager.h"
#include "game/profile/item_manager.h"
#include "game/puzzle/board_item.h"
#include "game/puzzle/controller_wexo.h"
#include "game/puzzle/level_controller.h"
#include "game/puzzle/level_end_screens.h"
#include "game/puzzle/root_level.h"
#include "game/boosters/magic_ticket.h"
#include "game/services/localize_manager.h"
#include "game/services/localize_ui.h"
#include "game/services/lum_analytics.h"
#include "game/services/lum_game.h"

namespace game {

std::string DefaultUI::ReasonText(int type) {
  switch (type) {
    case 1: return "Boom_MoveOut";
    case 2: return "Boom_TimeOut";
    // Kind 0 and any unknown kind end here, while ContinueAllowed accepts 0 alone: a kind 5 would
    // be named a time-out yet offer no continue.
    default: return "TimeOut";
  }
}

void DefaultUI::Show(int type) {
  // Stored before the screen is asked for, because OnEnable reads it to choose what to show.
  typeDefault = type;
  if (UIEvents* ui = UIEvents::get_Instance()) ui->ShowDefaultUI();
  else engine::Log::Warning("DefaultUI: the scene has no screens to show a loss on");
}

void DefaultUI::OnEnable() {
  const bool can = ContinueAllowed(typeDefault);
  if (ButtonAds) ButtonAds->SetInteractable(can);
  if (ButtonCoin) ButtonCoin->SetInteractable(can);
  if (title)
    if (auto* l = title->gameObject()->GetComponent<LocalizeUI>()) {
      l->key = typeDefault == 0 ? "time_up" : "boom";
      l->Refresh();
    }
  if (coinNotice) coinNotice->text.clear();
  // A bomb's loss offers no more seconds: the offer and its buttons go, and the line says why.
  if (continueGroup) continueGroup->SetActive(can);
  if (reasonLine)
    if (auto* l = reasonLine->gameObject()->GetComponent<LocalizeUI>()) {
      l->key = can ? "continue_line" : "boom_line";
      // The offer line takes the seconds as its one parameter. A bomb's line gets an empty list,
      // so no number from an earlier time-out stays behind.
      l->Parameters = can ? std::vector<std::string>{std::to_string(kContinueSeconds)} : std::vector<std::string>{};
      l->Refresh();
    }
  // A kind outside the array, or one whose sprite was not set, keeps the picture the icon already
  // has.
  if (reasonIcon && typeDefault >= 0 && typeDefault < static_cast<int>(reasonSprites.size()) &&
      reasonSprites[static_cast<size_t>(typeDefault)].valid())
    reasonIcon->SetSprite(reasonSprites[static_cast<size_t>(typeDefault)]);
  if (card) card->SetSizeDelta(can ? cardSizeWithContinue : cardSizeWithoutContinue);
  SoundManager::Instance().PlaySound(AudioClipType::SFX_UI_POPUP);
  if (CoinsMain) CoinsMain->SetActive(false);
  // The wallet was hidden just above and returns after 0.35 seconds.
  engine::Routines::Invoke(this, 0.35f, [this] { OnCreateAnimationDotween(); });
}

void DefaultUI::OnDisable() {
  // Cancels the delayed wallet display, so it cannot fire for a screen that has already closed.
  engine::Routines::CancelInvoke(this);
  MagicTicket::DisableAction().Unsubscribe(m_ticketClosed);
  m_ticketClosed = 0;
}

void DefaultUI::OnCreateAnimationDotween() {
  if (CoinsMain) CoinsMain->SetActive(true);
}

void DefaultUI::ViewAds() {
  // Checked again here and in UseCoin, so a bomb's loss cannot be continued even if a call arrives
  // without the buttons.
  if (!ContinueAllowed(typeDefault)) return;
  std::weak_ptr<engine::LifeToken> alive = lifeToken();
  if (LumAds* ads = LumGame::Get<LumAds>())
    ads->ShowRewardVideo(
        [this, alive] {
          if (!alive.expired()) AddTime();
        },
        {}, ActionShowAds::Out_Of_Move);
  else
    engine::Log::Warning("DefaultUI: no ad service; no video to continue with");
  LumAnalytics::LogEventLevelEnd(LevelController::LevelIDInt(), "", false, ReasonText(typeDefault));
}

void DefaultUI::UseCoin() {
  if (!ContinueAllowed(typeDefault)) return;
  // Exactly 40 coins are enough and leave 0; with 39 nothing is spent and the coin page opens.
  if (ItemManager::GetItemValue(ItemName::COIN) >= kContinueCoins) {
    ItemManager::RaiseItem(ItemName::COIN, -kContinueCoins, "LoseUI", ItemSourceType::Exchange);
    AddTime();
    return;
  }
  OpenCoinPage();
}

void DefaultUI::ShowCoin() { OpenCoinPage(); }

void DefaultUI::OpenCoinPage() {
  CanvasManagerGamePlay* registry = CanvasManagerGamePlay::get_Instance();
  if (!registry || !registry->MagicTicketUI) {
    // Without the ticket popup there is no coin page to send the player to; say why nothing was spent.
    engine::Log::Info("DefaultUI: not enough coins to continue and no ticket popup in this scene");
    if (coinNotice) coinNotice->text = LocalizeManager::GetText("not_enough_coins");
    return;
  }
  if (CoinsMain) CoinsMain->SetActive(false);
  MagicTicket::checkoption = 3;
  // Drops the subscription of an earlier visit first, so opening the page twice does not leave two
  // listeners behind.
  MagicTicket::DisableAction().Unsubscribe(m_ticketClosed);
  std::weak_ptr<engine::LifeToken> alive = lifeToken();
  m_ticketClosed = MagicTicket::DisableAction().Subscribe([this, alive] {
    if (alive.expired()) return;
    m_ticketClosed = 0;
    if (CoinsMain) CoinsMain->SetActive(true);
  });
  if (UIEvents* ui = UIEvents::get_Instance()) ui->ShowMagicTicket();
}

void DefaultUI::AddTime() {
  // Boards already marked destroyed, or for which CheckHigle holds, are not resumed. Without a
  // controller or a root level this step is skipped, but the timer still runs and the screen still
  // hides.
  if (ControllerWexo* cw = ControllerWexo::get_Instance(); cw && cw->rootlevel)
    for (Board_Item* b : cw->rootlevel->listboard)
      if (b && !b->checkDestroy && !b->CheckHigle()) b->ResumeBoard();
  if (Timer* timer = Timer::instance()) timer->Run(kContinueSeconds);
  Hide();
}

void DefaultUI::ReplayBtn() {
  if (LevelController* flow = LevelController::get_Instance()) flow->ReplayLevel();
  Hide();
}

void DefaultUI::NextLevel() {
  if (LevelController* flow = LevelController::get_Instance()) flow->NextLevel();
  Hide();
}

void DefaultUI::Home() { LumSceneManager::LoadScene(SceneName::scn_home); }

void DefaultUI::Hide() {
  // -1 lies outside the kinds 0 to 2, so no loss stays recorded on the door once the screen is
  // gone.
  LevelEndScreens::Instance().loseKind = -1;
  gameObject()->SetActive(false);
}

}  // namespace game
