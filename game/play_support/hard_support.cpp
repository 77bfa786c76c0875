/*
 * Runs the support sequence of a difficult stage as a chain of timed steps. Setup pauses the level
 * clock and shows the alert; Setup2 follows 2 seconds later and either closes the sequence without
 * an offer or makes the free grants and opens the offer. Grants and purchases only raise timescale
 * and thunderscale, which the closing step turns into clock time and lightning strikes. m_phase
 * decides whether the buttons respond and whether OnDestroy must resume the clock, so a new step
 * has to keep it up to date.
 */
#include "game/play_support/hard_support.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_instance.h"
#include "engine/storage/key_value_store.h"
#include "game/profile/game_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/boosters/magic_ticket.h"
#include "game/frontend/sound_manager.h"
#include "game/profile/item_manager.h"
#include "game/puzzle/board_item.h"
#include "game/puzzle/controller_wexo.h"
#include "game/puzzle/level_controller.h"
#include "game/puzzle/level_timer_link.h"
#include "game/puzzle/light_controller.h"
#include "game/play_support/game_monitor.h"
#include "game/play_support/warning_image.h"

namespace game {

namespace {
// The helpers accept null, so the sequence still runs when a scene leaves some of these references
// unset.
void SetActive(engine::GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
void ShowImage(engine::ui::Image* i, bool on) {
  if (i) i->gameObject()->SetActive(on);
}
}  // namespace

HardSupport* HardSupport::get_Instance() {
  return engine::SceneInstance::Find(s_instance, engine::SceneLookup::kIncludeInactive);
}

// A free grant adds 1 and a purchase adds 2: free time alone gives 9 seconds, bought time alone
// 29, and both together 39.
int HardSupport::SecondsForScale(int scale) {
  if (scale <= 0) return 0;
  if (scale == 1) return 9;
  if (scale == 2) return 29;
  return 39;
}

void HardSupport::SetupForStage() {
  if (HardSupport* support = get_Instance()) {
    support->Setup();
    return;
  }
  engine::Log::Info("HardSupport: no support screen in this scene; the difficult stage starts without it");
}

bool HardSupport::FirstGrantMade() { return GameManager::Store().GetInt(playerpref_checkfirsthard, 0) == 1; }

void HardSupport::SetFirstGrantMade(bool made) {
  GameManager::Store().SetInt(playerpref_checkfirsthard, made ? 1 : 0);
  // Checkfirst is the inverse of the stored flag and is read from the store only in Start, so a
  // live screen must be updated here as well.
  if (HardSupport* support = get_Instance()) support->Checkfirst = !made;
}

void HardSupport::Awake() { engine::SceneInstance::Register(s_instance, this); }

void HardSupport::Start() {
  if (imageBackground) colorimageBackground = imageBackground->color;
  Checkfirst = !FirstGrantMade();
}

void HardSupport::OnDestroy() {
  // A sequence cut short by the scene change must not leave the clock stopped for the next scene's stage.
  if (m_phase != Phase::Idle && m_phase != Phase::Closing) LevelTimerLink::Resume();
  engine::SceneInstance::Unregister(s_instance, this);
}

void HardSupport::FadeBackground(float alpha, float seconds) {
  if (!imageBackground) return;
  engine::ui::Image* image = imageBackground;
  engine::Color to = colorimageBackground;
  to.a = alpha;
  engine::Tweens::Kill(image);
  if (seconds <= 0) {
    image->color = to;
    return;
  }
  auto fade = engine::Tweens::Fade([image] { return image->color; }, [image](engine::Color c) { image->color = c; },
                                   alpha, seconds);
  fade->SetTarget(image->lifeToken());
}

void HardSupport::Setup() {
  // Drops delayed steps and an open offer left from an earlier run, which would otherwise fire in
  // the middle of this one.
  engine::Routines::CancelInvoke(this);
  StopOffer();
  m_phase = Phase::Alert;
  if (rectCanvasHardSupportMain) rectCanvasHardSupportMain->SetAnchoredPosition(kPanelHidden);
  // The first call sets the alpha to 0.195 at once; the second fades it from there to 0.785.
  FadeBackground(0.195f, 0);
  FadeBackground(0.785f, 0.75f);
  BoolTime = BoolThunder = true;
  LevelTimerLink::Pause();
  // Both counts are static and would otherwise carry over from the previous stage's support.
  timescale = thunderscale = 0;
  ShowImage(imageTime, false);
  ShowImage(imageThunder, false);
  SetActive(CanvastHardSupport, true);
  SetActive(CanvasHardSupportMain, false);
  SoundManager::Instance().StopMusic();
  SoundManager::Instance().PlayMusic(AudioClipType::ALERT_BOMB, true);
  MoveIn();
  // The alert starts to leave a quarter of a second before Setup2, which MoveIn schedules at 2
  // seconds.
  engine::Routines::Invoke(this, 1.75f, [this] { MoveOut(); }, "MoveOut");
}

void HardSupport::MoveIn() {
  if (skeletonAnimationAlert) {
    skeletonAnimationAlert->gameObject()->SetActive(true);
    engine::ui::Animator* alert = skeletonAnimationAlert;
    alert->Play("move in", 0, [alert] { alert->Play("idle", 1); });
  }
  // Kept outside the null test: without an alert animator the sequence must still reach Setup2, or
  // the clock would stay paused.
  engine::Routines::Invoke(this, 2.0f, [this] { Setup2(); }, "Setup2");
}

void HardSupport::MoveOut() {
  if (!skeletonAnimationAlert) return;
  engine::ui::Animator* alert = skeletonAnimationAlert;
  alert->Play("move out", 0, [alert] { alert->gameObject()->SetActive(false); });
}

void HardSupport::Setup2() {
  SoundManager::Instance().StopMusic();
  SoundManager::Instance().PlayMusic(AudioClipType::SFX_BGM5, true);
  if (rectCanvasHardSupportMain)
    engine::Tweens::AnchorMove(rectCanvasHardSupportMain, kPanelShown, 0.8f)
        ->SetEase(engine::Ease::OutBack)
        .SetTarget(rectCanvasHardSupportMain->lifeToken());
  // Early levels skip the free grants too, so both counts are still 0 as Setup left them and
  // closing simply resumes the clock.
  if (LevelController::LevelIDInt() <= kLastLevelWithoutOffer) {
    m_phase = Phase::Closing;
    engine::Routines::Start(this, IEOnDisableActive());
    return;
  }
  // Free support by the player's run of wins; the very first offered level always gives time.
  GameMonitor& monitor = GameMonitor::Instance();
  const int flag = monitor.flagDifficultSupport();
  // A flag of 5 or more gives time and a strike, 1 to 4 gives time only, and 0 or less gives
  // nothing unless Checkfirst is set. At 5 or more the first branch wins, so Checkfirst stays set
  // for a later stage.
  if (flag >= 5) {
    SetIncreaseTime();
    SetThunder();
  } else if (flag >= 1 || Checkfirst) {
    SetIncreaseTime();
    if (Checkfirst) {
      // Whatever the flag was, it becomes 4, so one more win brings it to 5, where the strike is
      // added.
      monitor.set_flagDifficultSupport(4);
      GameManager::Store().SetInt(playerpref_checkfirsthard, 1);
      Checkfirst = false;
    }
  }
  m_phase = Phase::Offer;
  m_offer = engine::Routines::Start(this, DisActiveSupport());
}

engine::Routine HardSupport::DisActiveSupport() {
  SetActive(CanvasHardSupportMain, true);
  co_await engine::WaitForSeconds{kOfferSeconds};
  // The routine is about to end by itself, so its handle is cleared first and StopOffer won't act
  // on a stale one.
  m_offer = 0;
  SetActive(CanvastHardSupport, false);
  SetActive(CanvasHardSupportMain, false);
  OnDisableActive();
}

void HardSupport::StopOffer() {
  engine::Routines::Stop(m_offer);
  m_offer = 0;
}

// Shared by both purchase buttons: still is the button's own flag and scale the count it raises.
// It returns true only when a ticket was spent, so callers light their icon on that alone.
bool HardSupport::Buy(bool& still, int add, int& scale) {
  if (!still || (m_phase != Phase::Offer && m_phase != Phase::TicketPopup)) return false;
  if (ItemManager::GetItemValue(ItemName::TICKET_SILVER) <= 0) {
    // Ends the countdown so the offer can't close behind the ticket popup. It is not restarted
    // afterwards: the offer then stays up until Back, and the TicketPopup phase keeps accepting
    // purchases.
    StopOffer();
    m_phase = Phase::TicketPopup;
    SetActive(CanvastHardSupport, false);
    SetActive(CanvasHardSupportMain, false);
    // The popup may outlast this screen, so the callback tests the token before it touches any
    // member.
    std::weak_ptr<engine::LifeToken> alive = lifeToken();
    MagicTicket::DisableAction().Subscribe([this, alive] {
      if (alive.expired()) return;
      SetActive(CanvastHardSupport, true);
      SetActive(CanvasHardSupportMain, true);
    });
    MagicTicket::Open(MagicTicket::kSilverPage);
    return false;
  }
  ItemManager::RaiseItem(ItemName::TICKET_SILVER, -1, "HardSupport", ItemSourceType::Exchange, "", true);
  // Cleared on success, so each support can be bought once per offer.
  still = false;
  scale += add;
  return true;
}

void HardSupport::AddTime() {
  if (Buy(BoolTime, 2, timescale)) ShowImage(imageTime, true);
}

void HardSupport::AddThunder() {
  if (Buy(BoolThunder, 1, thunderscale)) ShowImage(imageThunder, true);
}

void HardSupport::Back() {
  // Ignores a press before the offer opens or once closing has begun, which would otherwise apply
  // the grants twice.
  if (m_phase != Phase::Offer && m_phase != Phase::TicketPopup) return;
  SetActive(CanvastHardSupport, false);
  SetActive(CanvasHardSupportMain, false);
  // Must come before OnDisableActive; a countdown left running would call it a second time.
  StopOffer();
  OnDisableActive();
}

void HardSupport::SetIncreaseTime() {
  ShowImage(imageTime, true);
  timescale += 1;
}

void HardSupport::SetThunder() {
  ShowImage(imageThunder, true);
  thunderscale += 1;
}

void HardSupport::OnDisableActive() {
  m_phase = Phase::Closing;
  if (warningImage) warningImage->StopWarning();
  if (timescale <= 0) LevelTimerLink::Resume();
  else LevelTimerLink::IncreaseTime();
  if (thunderscale > 0) {
    // Strikes wait 1 second, or 1.75 when time is being added. The phase stays Closing until
    // Strikes sets it to Idle.
    engine::Routines::Invoke(this, timescale <= 0 ? 1.0f : 1.75f, [this] { CallThunder(); }, "CallThunder");
  } else {
    m_phase = Phase::Idle;
  }
}

// Closing path for levels without an offer. It applies the counts as OnDisableActive does, but
// fades the background out before hiding the canvas.
engine::Routine HardSupport::IEOnDisableActive() {
  if (timescale <= 0) LevelTimerLink::Resume();
  co_await engine::WaitForSeconds{0.3f};
  if (timescale > 0) LevelTimerLink::IncreaseTime();
  if (thunderscale > 0) {
    if (timescale <= 0) CallThunder();
    else engine::Routines::Invoke(this, 1.75f, [this] { CallThunder(); }, "CallThunder");
  }
  if (warningImage) warningImage->StopWarning();
  if (imageBackground) {
    FadeBackground(0, 0.25f);
    // Matches the length of the fade, so the canvas isn't hidden halfway through it.
    co_await engine::WaitForSeconds{0.25f};
  }
  DisActiveCanvas();
  if (thunderscale <= 0) m_phase = Phase::Idle;
}

void HardSupport::DisActiveCanvas() { SetActive(CanvastHardSupport, false); }

void HardSupport::CallThunder() {
  if (LightController* light = LightController::get_Instance()) light->ActiveGlobalVolumn();
  engine::Routines::Start(this, Strikes());
}

// Each strike takes a board still in play other than the one struck just before; with only that one left it is
// struck again (and ignored while it dissolves), so two strikes never hit one board.
engine::Routine HardSupport::Strikes() {
  Board_Item* last = nullptr;
  for (int i = 0; i < thunderscale; ++i) {
    ControllerWexo* cw = ControllerWexo::get_Instance();
    if (!cw || !cw->rootlevel) break;
    // Rebuilt for each strike, because boards can be destroyed during the wait. The old last is
    // only compared, never dereferenced, as that board may be gone.
    std::vector<Board_Item*> alive;
    for (Board_Item* b : cw->rootlevel->listboard)
      if (b && !b->checkDestroy && !b->dissolving() && b->gameObject()->activeInHierarchy() && b != last)
        alive.push_back(b);
    // When no board but the last one struck is left, the list is empty and the remaining strikes
    // are dropped.
    if (alive.empty()) break;
    last = alive[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(alive.size())))];
    last->ThunderDestroy(i);
    co_await engine::WaitForSeconds{0.75f};
  }
  // Both breaks lead here too, so the sequence returns to Idle even when no board was struck.
  m_phase = Phase::Idle;
}

HardSupport::~HardSupport() {
  if (s_instance == this) s_instance = nullptr;
}

}  // namespace game
