/*
 * Lays the current month over a fixed grid of slots and offers the way to play that fits the
 * selected day. Opening the popup recomputes the month if the date has moved on, redraws the
 * slots, selects today and then settles the milestones. A selection writes its day into the save
 * data, and the free, coin and video routes all end in StartChallenge, which saves before it loads
 * the challenge scene. The month's figures are static fields of DailyChallengeManager, so
 * LayoutMonth has to run before they are read.
 */
#include "game/events/popup_daily_challenge.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/action_show_ads.h"
#include "game/ads/lum_ads.h"
#include "game/events/daily_challenge_manager.h"
#include "game/events/dc_day.h"
#include "game/events/dc_target.h"
#include "game/frontend/haptics.h"
#include "game/frontend/home_control.h"
#include "game/frontend/lum_home_scroll_tabs.h"
#include "game/frontend/lum_scene_manager.h"
#include "game/frontend/popup_manager.h"
#include "game/profile/game_manager.h"
#include "game/profile/item_manager.h"
#include "game/services/localize_manager.h"
#include "game/services/lum_game.h"

namespace game {

void POPUP_DAILY_CHALLENGE::Awake() {
  instance = this;
  // The handler captures this, so its handle is kept for OnDestroy; left subscribed, a language
  // change would call into a destroyed popup.
  m_language = LocalizeManager::OnLanguageChanged.Subscribe([this](ISO2LeterCode) { WriteMonthTitle(); });
}

void POPUP_DAILY_CHALLENGE::OnDestroy() {
  LocalizeManager::OnLanguageChanged.Unsubscribe(m_language);
  m_language = 0;
  // Cleared only by the popup that is registered, so destroying an older one leaves a newer
  // registration alone.
  if (instance == this) instance = nullptr;
}

void POPUP_DAILY_CHALLENGE::LayoutMonth() {
  // Must come first: the start weekday, day count and today read below belong to the month
  // computed here.
  DailyChallengeManager::ComputeMonth(GameManager::Now());
  const int start = DailyChallengeManager::startDayOfWeek;
  const int days = DailyChallengeManager::daysOfMonth;
  const int todayDay = DailyChallengeManager::today.Day();
  engine::Log::Info("Start index là " + std::to_string(start));
  for (size_t i = 0; i < Days.size(); ++i) {
    Dc_day* slot = Days[i];
    const int index = static_cast<int>(i);
    // With start 3 and 30 days, slots 3 to 32 are shown and the rest hidden; slot 14 is day 14 - 3
    // + 1 = 12.
    const bool hidden = index < start || index > start + days - 1;
    slot->gameObject()->SetActive(!hidden);
    if (hidden) {
      // Day 0 marks an unused slot, which RedrawDays skips, and a false canClick makes ChooseDay
      // ignore it.
      slot->day = 0;
      slot->canClick = false;
      slot->gameObject()->SetName("dc_slot_" + std::to_string(index));
      continue;
    }
    // Shown slots go by their day, so a tester presses "dc_day_12".
    slot->gameObject()->SetName("dc_day_" + std::to_string(index - start + 1));
    slot->Setup(
        DateTime::FromTicks(DailyChallengeManager::startDayOfMonth.Ticks() + (index - start) * DateTime::kTicksPerDay),
        todayDay);
  }
  WriteMonthTitle();
  m_laidOut = true;
}

void POPUP_DAILY_CHALLENGE::WriteMonthTitle() {
  if (!tMonth) return;
  const DateTime t = DailyChallengeManager::today;
  tMonth->text = std::to_string(t.Day()) + " " + LocalizeManager::GetText("month_" + std::to_string(t.Month())) + " " +
                 std::to_string(t.Year());
}

void POPUP_DAILY_CHALLENGE::OnEnable() {
  PopupBase::OnEnable();
  // A popup kept from an earlier day lays the new month out again.
  if (!m_laidOut || DailyChallengeManager::today != GameManager::Now().Date()) LayoutMonth();
  // Worked out after the possible new layout, since that can change both terms. With start 3, the
  // 12th is slot 3 + 12 - 1 = 14.
  const size_t todaySlot =
      static_cast<size_t>(DailyChallengeManager::startDayOfWeek + DailyChallengeManager::today.Day() - 1);
  RedrawDays();
  if (todaySlot < Days.size()) ChooseDay(Days[todaySlot]);
  EvaluateMilestones();
}

void POPUP_DAILY_CHALLENGE::RedrawDays() {
  const size_t count = GameManager::dataSave().allDailyChallengeStatus.size();
  for (Dc_day* slot : Days) {
    if (!slot->gameObject()->activeSelf() || slot->day < 1) continue;
    // A day beyond the stored statuses is only logged, with its zero-based index, and is still
    // drawn: with 30 entries, day 31 logs index 30.
    if (static_cast<size_t>(slot->day) > count)
      engine::Log::Warning("Index là " + std::to_string(slot->day - 1) + " số lượng có là " + std::to_string(count));
    slot->ShowStatus(DailyChallengeManager::IsDailyChallengeCompleted(slot->day));
  }
}

void POPUP_DAILY_CHALLENGE::ChooseDay(Dc_day* slot) {
  // Slots outside the month and days that can't be picked stop here, so the previous selection,
  // marker and buttons stay as they were.
  if (!slot || !slot->canClick) return;
  Haptics::Tap();
  selectedDay = slot->day;
  if (chooseDay) {
    // One marker serves the whole grid: it is moved under the chosen slot, placed before the
    // slot's other children and stretched to the slot's size.
    chooseDay->transform()->SetParent(slot->transform(), false);
    chooseDay->transform()->SetSiblingIndex(0);
    if (auto* rect = engine::ui::RectTransform::Of(chooseDay)) rect->StretchToParent();
    chooseDay->SetActive(true);
  }
  // Changes the save data in memory only; StartChallenge stores it before the scene changes.
  GameManager::dataSave().currentDailyChallengeDay = slot->day;
  const auto state = DailyChallengeManager::StateOf(slot->day, DailyChallengeManager::today.Day(),
                                                    DailyChallengeManager::IsDailyChallengeCompleted(slot->day));
  using S = DailyChallengeManager::DayState;
  if (bDone) bDone->SetActive(state == S::Won);
  if (bPlay) bPlay->SetActive(state == S::Today);
  if (stepHolder) stepHolder->SetActive(state == S::Missed);
  // A missed day swaps the normal holder for the paid one. The normal holder stays up in the other
  // states, with the won mark, the free button or neither in it.
  if (normalHolder) normalHolder->SetActive(state != S::Missed);
}

void POPUP_DAILY_CHALLENGE::EvaluateMilestones() {
  std::vector<int32_t> values;
  for (Dc_target* t : Targets) values.push_back(t->targetValue);
  // Taken by reference, so flags set while evaluating land in the save data and a milestone
  // already paid is not due again the next time the popup opens.
  std::vector<bool>& paid = GameManager::dataSave().allDailyChallengeRewardStatus;
  const int won = DailyChallengeManager::CompletedCount();
  if (tWon) tWon->text = LocalizeManager::GetTextWith("challenge_days_won", {std::to_string(won)});
  // Targets, values, lit and ticked share one index, and due holds indices into the same list, so
  // Targets must keep its order.
  const DailyChallengeManager::Milestones m = DailyChallengeManager::EvaluateMilestones(values, won, paid);
  for (size_t k = 0; k < Targets.size(); ++k) {
    Targets[k]->SetLit(m.lit[k]);
    Targets[k]->ShowTick(m.ticked[k]);
  }
  if (iTargetProgress) iTargetProgress->fillAmount = m.fill;
  // Nothing newly reached means nothing to grant, so an ordinary opening ends here without a save.
  if (m.due.empty()) return;
  for (int k : m.due) {
    Dc_target* t = Targets[static_cast<size_t>(k)];
    // The flag was set with the grant; the wallet's save of the grant stores it.
    ItemManager::RaiseItemWithEffect(t->Rewards, nullptr, "Daily_Challenge_Target_" + std::to_string(t->targetValue),
                                     ItemSourceType::Claim);
  }
  GameManager::SaveData();
}

void POPUP_DAILY_CHALLENGE::StartChallenge() {
  // Saves first so that the day chosen in ChooseDay is stored before this scene is left.
  GameManager::SaveData();
  LumSceneManager::LoadScene(SceneName::scn_daily_challenge);
}

void POPUP_DAILY_CHALLENGE::PlayFree() {
  Haptics::Tap();
  StartChallenge();
}

void POPUP_DAILY_CHALLENGE::PlayByCoins() {
  Haptics::Tap();
  // The call both checks and pays: true means the coins were taken and the challenge may start.
  if (!DailyChallengeManager::PayMissedDayWithCoins()) {
    // Not enough coins: the shop, where coins are sold, and nothing spent.
    PopupManager::HidePopup(popupName);
    if (HomeControl* home = HomeControl::Instance(); home && home->homeTabControl) home->homeTabControl->ShowTab(0);
    return;
  }
  StartChallenge();
}

void POPUP_DAILY_CHALLENGE::PlayByVideo() {
  Haptics::Tap();
  LumAds* ads = LumGame::Get<LumAds>();
  if (!ads) {
    engine::Log::Warning("POPUP_DAILY_CHALLENGE: no ad manager; the video cannot be shown");
    return;
  }
  // Only the first callback starts the challenge; the second is empty, so that outcome leaves the
  // calendar as it was.
  ads->ShowRewardVideo([this] { StartChallenge(); }, [] {}, ActionShowAds::Daily_Challenge_Play);
}

void POPUP_DAILY_CHALLENGE::InCreaseCompleteCount() {
  // Stops at the first day not yet won, so each call adds one win at most. With the whole month
  // won it changes nothing and the redraw still runs.
  for (int d = 1; d <= DailyChallengeManager::daysOfMonth; ++d)
    if (!DailyChallengeManager::IsDailyChallengeCompleted(d)) {
      DailyChallengeManager::SetDailyChallengeComplete(d);
      break;
    }
  RedrawDays();
  EvaluateMilestones();
}

}  // namespace game
