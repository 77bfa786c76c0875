/*
 * Plays the battle-pass gain after a level. OnEnable credits the tickets up front; the rest only
 * animates the bar, its text and the level number. The box slides in, LaunchIcons starts Flight,
 * and each landing icon calls Step, which adds its share and lets GainLevel take off the levels
 * crossed. CallUIWin then closes the panel. Two flags steer this: checkcomplete stops further
 * steps once the pass is finished, and checkopenpopupmassterpass lets the close run once.
 */
#include "game/end_screens/pack_controller.h"

#include "engine/core/game_object.h"
#include "engine/routine/routine.h"
#include "engine/routine/routines.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle_pass/battle_pass_manager.h"
#include "game/frontend/popup_manager.h"
#include "game/frontend/sound_manager.h"
#include "game/puzzle/level_controller.h"

namespace game {
namespace {
// The box slides in from beyond the right edge to its place above the win card.
constexpr engine::Vector2 kPanelStart{1100, PackController::kPanelShown.y};
}  // namespace

int PackController::TicketsFor(int passLevel) {
  return BattlePassManager::BattlePassTicketPerLevel(passLevel).value_or(kFallbackTickets);
}

// The 0 after the last level doubles as the sign of a finished pass, which GainLevel tests for.
int PackController::NextPassLevel(int level) { return level >= kLastPassLevel ? 0 : level + 1; }

// Returns the tickets left on the level finally reached. With 250 tickets and a need of 100 on
// every level, two rounds leave 50; exactly 200 leaves 0, since a met need is paid.
int PackController::FinishPercentOf(int after, int level, const std::function<int(int)>& need) {
  int m = after;
  // Each round pays one level; a level of zero need (or the end of the pass) stops the count.
  for (int guard = 0; guard <= kLastPassLevel + 1; ++guard) {
    const int t = need(level);
    if (t <= 0 || m < t) break;
    m -= t;
    level = NextPassLevel(level);
  }
  return m;
}

void PackController::OnEnable() {
  checkopenpopupmassterpass = false;
  checkNextLevel = false;
  checkcomplete = false;
  // battlePassFake is the level on show and climbs with the animation; battlePassLevel stays at
  // the level the panel opened with.
  battlePassLevel = battlePassFake = BattlePassManager::Level();
  if (TextLevel) TextLevel->text = std::to_string(battlePassFake);
  MaxFillAmount = TicketsFor(battlePassLevel);
  percentInt = BattlePassManager::Tickets();
  BattlePassManager::InitTimeStatus();
  // A finished pass gains nothing; neither does the waiting day between seasons, so no gain is shown then.
  if ((percentInt == MaxFillAmount && battlePassLevel == kLastPassLevel) ||
      BattlePassManager::TimeStatus == BattlePassTimeStatus::WAITING_NEXT_SEASON) {
    checkcomplete = true;
    gameObject()->SetActive(false);
    return;
  }
  if (imageToFill) imageToFill->fillAmount = static_cast<float>(percentInt) / static_cast<float>(MaxFillAmount);
  WriteText(percentInt);
  if (ImageBackground) {
    engine::Color c = ImageBackground->color;
    c.a = 0;
    ImageBackground->color = c;
    engine::Tweens::Fade([this] { return ImageBackground->color; }, [this](engine::Color v) { ImageBackground->color = v; },
                         0.5f, 1.0f)
        ->SetTarget(ImageBackground->lifeToken());
  }
  LevelController* flow = LevelController::get_Instance();
  FillAmount = flow ? flow->totalWood : 0;
  if (TotalWood) TotalWood->text = std::string("+") += std::to_string(FillAmount);
  FillAmountAfter = percentInt + FillAmount;
  // Comes after the level and tickets were read above, so the bar starts from the state before the
  // gain.
  BattlePassManager::RaiseBattlePassTicket(FillAmount);
  // Whole division drops a remainder: 17 tickets over 5 icons give 3 a landing, 12 after four. The
  // last step jumps to the full sum, so the other 5 arrive together.
  FillAmountSmall = items.empty() ? 0 : FillAmount / static_cast<int>(items.size());
  FinishPercent = FinishPercentOf(FillAmountAfter, battlePassLevel, &TicketsFor);
  for (engine::ui::RectTransform* icon : items) icon->gameObject()->SetActive(false);
  if (magicPassBox) {
    magicPassBox->SetAnchoredPosition(kPanelStart);
    engine::Tweens::AnchorMove(magicPassBox, kPanelShown, 0.6f)->SetEase(engine::Ease::OutBack).OnComplete([this] {
      LaunchIcons();
    });
  } else {
    LaunchIcons();
  }
}

void PackController::OnDisable() {
  engine::Routines::StopAll(this);
  if (m_fill) m_fill->Kill();
  m_fill.reset();
}

void PackController::LaunchIcons() {
  if (imageToFill) imageToFill->fillAmount = static_cast<float>(percentInt) / static_cast<float>(MaxFillAmount);
  if (items.empty()) {
    // Without icons a single last step shows the whole gain.
    Step(true);
    return;
  }
  engine::Routines::Start(this, Flight());
}

engine::Routine PackController::Flight() {
  for (size_t i = 0; i < items.size(); ++i) {
    engine::ui::RectTransform* icon = items[i];
    co_await engine::WaitForSeconds{0.2f};
    icon->gameObject()->SetActive(true);
    if (Source) icon->SetAnchoredPosition(Source->anchoredPosition());
    // Icons leave 0.2 seconds apart and each flies 0.5 + 0.3 seconds, so several are in the air at
    // once, but the last to leave is also the last to land and can settle the total.
    const bool last = i + 1 == items.size();
    engine::Vector2 mid = target1 ? target1->anchoredPosition() : icon->anchoredPosition();
    engine::Vector2 end = target2 ? target2->anchoredPosition() : mid;
    engine::Tweens::AnchorMove(icon, mid, 0.5f)->OnComplete([this, icon, end, last] {
      engine::Tweens::AnchorMove(icon, end, 0.3f)->OnComplete([this, icon, last] {
        icon->gameObject()->SetActive(false);
        SoundManager::Instance().PlaySound(AudioClipType::SFX_WOODIMPACT_1);
        if (!checkcomplete) Step(last);
      });
    });
  }
  // A pass completed by the icons already landed closes the panel at once.
  if (checkcomplete) CallUIWin();
}

void PackController::Step(bool last) {
  if (checkopenpopupmassterpass) return;  // an icon still landing after the panel closed
  Pulse();
  if (last) {
    percentInt = FillAmountAfter;
    if (percentInt < MaxFillAmount) FillTo(static_cast<float>(percentInt) / MaxFillAmount, 0.5f);
    else GainLevel();
    // GainLevel may just have finished the pass and set its own delayed close; the full bar it
    // shows must then stay.
    if (!checkcomplete) {
      WriteText(FinishPercent);
      if (imageToFill) FillTo(static_cast<float>(FinishPercent) / MaxFillAmount, 0.5f);
      // One second lets the 0.5 second fill finish before the panel closes.
      engine::Routines::Invoke(this, 1.0f, [this] { CallUIWin(); });
    }
    return;
  }
  percentInt += FillAmountSmall;
  if (percentInt < MaxFillAmount) FillTo(static_cast<float>(percentInt) / MaxFillAmount, 0.3f);
  else GainLevel();
  if (!checkcomplete) WriteText(percentInt);
}

void PackController::GainLevel() {
  // The bar may cross several levels at once; each round takes one.
  while (percentInt >= MaxFillAmount && !checkcomplete) {
    checkNextLevel = true;
    percentInt -= MaxFillAmount;
    // Lowered together with percentInt, or the last step would charge the crossed levels again.
    // From 80 with a gain of 50, five icons and a need of 100, the second landing makes 100:
    // percentInt falls to 0 and FillAmountAfter from 130 to 30, where the last step ends.
    FillAmountAfter -= MaxFillAmount;
    battlePassFake = NextPassLevel(battlePassFake);
    // The pass is finished: the last level and a full bar stay on show, and any tickets left over
    // are not drawn.
    if (battlePassFake == 0) {
      if (TextLevel) TextLevel->text = std::to_string(kLastPassLevel);
      if (m_fill) m_fill->Kill();
      FillTo(1.0f, 0.3f);
      if (textPercent) textPercent->text = std::to_string(MaxFillAmount) + "/" + std::to_string(MaxFillAmount);
      checkcomplete = true;
      engine::Routines::Invoke(this, 1.5f, [this] { CallUIWin(); });
      return;
    }
    MaxFillAmount = TicketsFor(battlePassFake);
    if (TextLevel) TextLevel->text = std::to_string(battlePassFake);
    // A fill still running would overwrite the new level's starting fill set next.
    if (m_fill) m_fill->Kill();
    if (imageToFill) imageToFill->fillAmount = static_cast<float>(percentInt) / static_cast<float>(MaxFillAmount);
  }
}

void PackController::Pulse() {
  if (!target2) return;
  engine::Transform* t = target2->transform();
  engine::Tweens::Scale(t, 1.03f, 0.12f)->SetEase(engine::Ease::InOutSine).OnComplete([t] {
    engine::Tweens::Scale(t, 1.0f, 0.12f)->SetEase(engine::Ease::InOutSine);
  });
}

void PackController::FillTo(float fill, float seconds) {
  if (!imageToFill) return;
  // Only one fill runs at a time; two would pull the bar to different ends.
  if (m_fill) m_fill->Kill();
  m_fill = engine::Tweens::FillAmount(imageToFill, fill, seconds);
}

void PackController::WriteText(int shown) {
  if (textPercent) textPercent->text = std::to_string(shown) + "/" + std::to_string(MaxFillAmount);
}

void PackController::CallUIWin() {
  // Flight, the last step and a finished pass can each get here; the first closes the panel and
  // later calls do nothing.
  if (checkopenpopupmassterpass) return;
  checkopenpopupmassterpass = true;
  if (checkNextLevel) PopupManager::ShowPopup(PopupName::POPUP_BATTLE_PASS, 1.0f);
  gameObject()->SetActive(false);
}

}  // namespace game
