#include "game/features/hud/ui_events.h"

#include "engine/core/game_object.h"
#include "game/features/hud/canvas_manager_game_play.h"
#include "game/puzzle/effect_blur.h"
#include "game/play_support/game_monitor.h"

namespace game {
namespace {
void Show(engine::GameObject* panel, bool on = true) {
  if (panel) panel->SetActive(on);
}
CanvasManagerGamePlay* Registry() { return CanvasManagerGamePlay::get_Instance(); }
}  // namespace

UIEvents* UIEvents::get_Instance() { return s_instance; }

void UIEvents::Awake() {
  if (s_instance && s_instance != this) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  s_instance = this;
}

void UIEvents::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

void UIEvents::ShowBoosterUI() {
  if (auto* r = Registry()) Show(r->GameBoosterUI);
}

void UIEvents::ShowMagicTicket() {
  if (auto* r = Registry()) Show(r->MagicTicketUI);
}

void UIEvents::ShowEffectBlur() {
  if (auto* r = Registry(); r && r->effectBlur) r->effectBlur->Play({});
}

void UIEvents::ShowEffectWinBlur() {
  if (auto* r = Registry(); r && r->EffectBlurWin) r->EffectBlurWin->Play({});
}

void UIEvents::ShowDefaultUI() {
  if (auto* r = Registry()) Show(r->DefaultUI);
}

void UIEvents::ShowWinUI() {
  // One more win since the last loss on time: the difficulty support grows with the run.
  GameMonitor& monitor = GameMonitor::Instance();
  monitor.set_flagDifficultSupport(monitor.flagDifficultSupport() + 1);
  CanvasManagerGamePlay* r = Registry();
  if (!r) return;
  Show(r->MassterPass, false);
  ActiveWinUI();
}

void UIEvents::ActiveWinUI() {
  if (auto* r = Registry()) Show(r->WinUI);
}

void UIEvents::ShowMasterPass() {
  if (auto* r = Registry()) Show(r->MassterPass);
}

void UIEvents::HideMasterPass() {
  if (auto* r = Registry()) Show(r->MassterPass, false);
}

void UIEvents::ShowRewardUI() {
  if (auto* r = Registry()) Show(r->RewardUI);
}

}  // namespace game
