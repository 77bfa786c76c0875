/*
 * Runs the pay-to-use step between a booster button and its effect. The caller fills the static
 * action, name and use count, then Show() leads to WhenShown(), which pauses the level timer,
 * works out the price and picks the button group. UseTicket() and ViewAds() both end in
 * ActionBoosterFunction(), which hides the popup and runs the action. With a game object,
 * activation drives WhenShown() and WhenHidden() through OnEnable and OnDisable; the detached
 * popup has none, so Show() and Hide() call them directly.
 */
#include "game/boosters/game_in_booster.h"

#include <algorithm>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_instance.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/ads/lum_ads.h"
#include "game/boosters/ultilities_wexo.h"
#include "game/boosters/magic_ticket.h"
#include "game/boosters/nail_pull_feature.h"
#include "game/frontend/sound_manager.h"
#include "game/profile/daily_quest_manager.h"
#include "game/profile/item_manager.h"
#include "game/puzzle/controller_wexo.h"
#include "game/puzzle/level_controller.h"
#include "game/puzzle/level_timer_link.h"
#include "game/services/localize_manager.h"
#include "game/services/localize_ui.h"
#include "game/services/lum_game.h"

namespace game {

namespace {
void SetActive(engine::GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
}  // namespace

GameInBooster& GameInBooster::Instance() {
  if (GameInBooster* scene = engine::SceneInstance::Find(s_instance, engine::SceneLookup::kIncludeInactive))
    return *scene;
  static GameInBooster detached;
  return detached;
}

// The clamp caps the price at 2 and keeps it at least 1: 0 uses gives 1, 1 use gives 2, 5 uses
// gives 6, cut to 2.
int GameInBooster::PriceForUses(int used) { return std::clamp(used + 1, 1, 2); }

void GameInBooster::OnDestroy() { engine::SceneInstance::Unregister(s_instance, this); }

void GameInBooster::Show() {
  if (gameObject()) {
    if (gameObject()->activeSelf()) return;
    gameObject()->SetActive(true);  // OnEnable does the rest
  } else if (!shown) {
    WhenShown();
  }
}

void GameInBooster::Hide() {
  if (gameObject()) {
    gameObject()->SetActive(false);
  } else if (shown) {
    WhenHidden();
  }
}

void GameInBooster::OnEnable() { WhenShown(); }
void GameInBooster::OnDisable() {
  if (shown) WhenHidden();
}

void GameInBooster::WhenShown() {
  shown = true;
  ++showCount;
  SetActive(coinMain, false);
  SetActive(imageMain, true);
  SetActive(nhan1, nhan1Visible);
  SetActive(nhan2, nhan2Visible);
  // Dropping the old handle first keeps a single level-end subscription even if this runs twice
  // without a hide between.
  LevelController::EventEndGame().Unsubscribe(m_endGame);
  m_endGame = LevelController::EventEndGame().Subscribe([this] { DisActiveFunction(); });
  LevelTimerLink::Pause();
  m_paused = true;
  // Fixed for this opening: UseTicket() charges this stored value, the same one the labels show.
  loseticketmagic = PriceForUses(UsedBooster);
  const std::string price = "X" + std::to_string(loseticketmagic);
  for (engine::ui::Text* t : {textTicketMagic, textTicketMagic2})
    if (t) t->text = price;
  SetActive(button2x, UsedBooster <= 0);
  SetActive(button1x, UsedBooster > 0);
  if (textBooster) {
    if (auto* l = textBooster->gameObject()->GetComponent<LocalizeUI>()) {
      l->key = NameBooster;
      l->Refresh();
    } else {
      textBooster->text = LocalizeManager::GetText(NameBooster);
    }
  }
  SoundManager::Instance().PlaySound(AudioClipType::SFX_UI_POPUP);
  if (panel) {
    engine::Transform* t = panel->transform();
    engine::Tweens::Kill(t);
    t->SetLocalScale({0.6f, 0.6f, 1});
    auto grow = engine::Tweens::Scale(t, 1.0f, 0.3f);
    grow->SetEase(engine::Ease::OutBack).SetUpdate(true).SetTarget(lifeToken());
    grow->OnComplete([this] { OnCreateAnimationDotween(); });
  } else {
    OnCreateAnimationDotween();
  }
}

void GameInBooster::WhenHidden() {
  shown = false;
  LevelController::EventEndGame().Unsubscribe(m_endGame);
  m_endGame = 0;
  // The hole path resets the groups for the next booster button.
  nhan1Visible = true;
  nhan2Visible = false;
  // Resumes only a pause this popup made, so pause and resume stay paired.
  if (m_paused) LevelTimerLink::Resume();
  m_paused = false;
}

void GameInBooster::OnCreateAnimationDotween() {
  // Skipped if the popup closed or the ticket popup opened during the animation.
  if (shown && !MagicTicket::IsOpen()) SetActive(coinMain, true);
}

void GameInBooster::UseTicket() {
  if (NailPullFeature::Instance().check) return;
  // Short of tickets, nothing is spent: the wallet gives way to the ticket popup and returns when
  // that closes, if this popup is still open. The player must then press pay again.
  if (ItemManager::GetItemValue(ItemName::TICKET_MAGIC) < loseticketmagic) {
    SetActive(coinMain, false);
    std::weak_ptr<engine::LifeToken> alive = lifeToken();
    MagicTicket::DisableAction().Subscribe([this, alive] {
      if (!alive.expired() && shown) SetActive(coinMain, true);
    });
    MagicTicket::Open(MagicTicket::kMagicPage);
    return;
  }
  ReportSpend("UseTicket");
  ItemManager::RaiseItem(ItemName::TICKET_MAGIC, -loseticketmagic, "BoosterUI" + NameBooster, ItemSourceType::Exchange,
                         "", true);
  ActionBoosterFunction();
}

void GameInBooster::ViewAds() {
  LumAds* ads = LumGame::Get<LumAds>();
  if (!ads) {
    engine::Log::Info("GameInBooster: no ad service; the video path does nothing");
    return;
  }
  std::weak_ptr<engine::LifeToken> alive = lifeToken();
  // The video can finish long after the click, when the popup may show another booster; the copied
  // name lets the callback detect that.
  const std::string name = NameBooster;
  // Only a video that paid runs the booster; the booster asked for must still be the one showing.
  ads->ShowRewardVideo(
      [this, alive, name] {
        if (!alive.expired() && shown && NameBooster == name) ActionBoosterFunction();
      },
      {}, UltilitiesWexo::ActionShowAdsString(NameBooster));
  ReportSpend("ViewAds");
}

void GameInBooster::ActionBoosterFunction() {
  // Hiding comes first, so the timer pause is released before the effect starts. The action is
  // copied because running it may assign ActionBooster anew, which would destroy the function
  // being run.
  Hide();
  DailyQuestManager::RaiseDailyQuestValue(DailyQuestType::USE_X_BOOSTERS, 1);
  if (std::function<void()> action = ActionBooster) action();
}

void GameInBooster::ShowTicket() {
  SetActive(imageMain, false);
  std::weak_ptr<engine::LifeToken> alive = lifeToken();
  MagicTicket::DisableAction().Subscribe([this, alive] {
    if (!alive.expired() && shown) SetActive(imageMain, true);
  });
  MagicTicket::Open(MagicTicket::kMagicPage);
}

void GameInBooster::DisActiveFunction() { Hide(); }

void GameInBooster::ReportSpend(const std::string& reason) {
  if (ControllerWexo* cw = ControllerWexo::get_Instance()) cw->DelayckResourceSpend(NameBooster, reason);
}

GameInBooster::~GameInBooster() {
  if (s_instance == this) s_instance = nullptr;
}

}  // namespace game
