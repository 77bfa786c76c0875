/*
 * Runs the screen shown when challenge time runs out, where the player can watch a video, pay
 * coins, replay or go home. The video and the coins both end in AddTime, which continues the game,
 * restarts the timer and hides this screen. A coin shortfall goes through ShowCoin to the popup
 * that Start prepared, or to a text on this screen when there is no popup.
 */
#include "game/challenge/default_challenge_ui.h"

#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefabs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/action_show_ads.h"
#include "game/ads/lum_ads.h"
#include "game/challenge/game_play_challenge.h"
#include "game/features/timer.h"
#include "game/frontend/haptics.h"
#include "game/frontend/lum_scene_manager.h"
#include "game/frontend/sound_manager.h"
#include "game/profile/game_manager.h"
#include "game/profile/item_manager.h"
#include "game/seams/magic_ticket.h"
#include "game/services/lum_analytics.h"
#include "game/services/lum_game.h"

namespace game {

GamePlayChallenge* DefaultChallengeUI::Play() const {
  // A challenge assigned to the field takes precedence over the shared instance; callers still
  // have to handle null.
  return gamePlayChallenge ? gamePlayChallenge : GamePlayChallenge::Instance();
}

void DefaultChallengeUI::Start() {
  // Drops close handlers left by earlier subscribers. It stands before the early returns, so it
  // happens even when the popup already exists.
  MagicTicket::DisableAction().Clear();
  if (magicTicket) return;
  if (!engine::Prefabs::Has(kTicketPopup)) {
    engine::Log::Error(std::string("DefaultChallengeUI: no ticket popup resource '") + kTicketPopup +
                       "'; a coin shortfall is shown on the screen instead");
    // magicTicket stays null here, and that is what makes ShowCoin fall back to the text.
    return;
  }
  magicTicket = engine::Prefabs::Instantiate(kTicketPopup, canvasMain ? canvasMain->transform() : transform());
  if (!magicTicket) return;
  if (auto* rect = engine::ui::RectTransform::Of(magicTicket)) rect->StretchToParent();
  // Made in advance and kept hidden until ShowCoin activates it.
  magicTicket->SetActive(false);
}

void DefaultChallengeUI::OnEnable() {
  SoundManager::Instance().PlaySound(AudioClipType::SFX_UI_POPUP);
  // An earlier shortfall may have left the text on, so each showing starts with it hidden.
  if (shortfallText) shortfallText->gameObject()->SetActive(false);
  if (coinMain) coinMain->SetActive(false);
  CompletedAnimation();
}

void DefaultChallengeUI::CompletedAnimation() {
  if (coinMain) coinMain->SetActive(true);
}

void DefaultChallengeUI::ViewAds() {
  Haptics::Tap();
  if (LumAds* ads = LumGame::Get<LumAds>()) {
    // Both callbacks capture this component, so it has to stay alive until the video reports back.
    // Time is added only by the first one; the second shows the shortfall text.
    ads->ShowRewardVideo([this] { AddTime(); },
                         [this] {
                           if (shortfallText) shortfallText->gameObject()->SetActive(true);
                         },
                         ActionShowAds::Out_Of_Move);
  } else {
    engine::Log::Warning("DefaultChallengeUI: no ad manager; the video cannot be shown");
  }
  try {
    // Sent as soon as the video is requested, without waiting for its result, and also when there
    // is no ad manager.
    LumAnalytics::LogEventLevelEnd(GameManager::dataSave().level, "", false, "TimeOut");
  } catch (const std::exception&) {
    // A report that fails must not cost the player the minute.
  }
}

void DefaultChallengeUI::UseCoin() {
  Haptics::Tap();
  // A balance of exactly kCoinPrice is enough and leaves 0 coins.
  if (ItemManager::GetItemValue(ItemName::COIN) >= kCoinPrice) {
    ItemManager::RaiseItem(ItemName::COIN, -kCoinPrice, "LoseChallengeUI", ItemSourceType::Exchange);
    AddTime();
    return;
  }
  ShowCoin();
}

void DefaultChallengeUI::ShowCoin() {
  if (magicTicket) {
    // The flag is raised before activation, so code that runs as the popup appears already finds
    // it open.
    MagicTicket::checkactive = 1;
    magicTicket->SetActive(true);
    return;
  }
  if (shortfallText) shortfallText->gameObject()->SetActive(true);
}

void DefaultChallengeUI::AddTime() {
  // The game is continued before the clock restarts, and without a challenge or a timer that step
  // is skipped while the screen still closes.
  if (GamePlayChallenge* play = Play()) play->ContinueAfterTimeOut();
  if (Timer* timer = Timer::instance()) timer->Run(kExtraSeconds);
  gameObject()->SetActive(false);
}

void DefaultChallengeUI::Replay() {
  Haptics::Tap();
  if (GamePlayChallenge* play = Play()) play->StartGame();
}

void DefaultChallengeUI::Home() {
  Haptics::Tap();
  LumSceneManager::LoadScene(SceneName::scn_home);
}

}  // namespace game
