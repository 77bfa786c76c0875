/*
 * Runs a repeating check that asks a detached worker thread to probe the network and brings the
 * answer back through ExecuteInUpdate. Tick raises a request flag and wakes the worker; the worker
 * probes and queues Apply, which shows or hides the panel and reloads ads when the connection
 * returns. At most one check is under way, tracked by m_inFlight from Tick to Apply. The flags
 * shared with the worker live in m_state, guarded by its mutex.
 */
#include "game/services/lum_force_wifi.h"

#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/routine/routines.h"
#include "game/ads/lum_ads.h"
#include "game/services/execute_in_update.h"
#include "game/services/lum_game.h"
#include "game/services/lum_remote_config.h"
#include "game/services/remote_config_manager.h"
#include "game/services/tcp_reachability_probe.h"

namespace game {

void LumForceWifi::Awake() {
  m_fetchHandle = LumRemoteConfig::OnFetchComplete().Subscribe([this](bool) { ReadConfig(); });
  ReadConfig();
}

void LumForceWifi::Start() { ReadConfig(); }

void LumForceWifi::ReadConfig() { forceWifiData = RemoteConfigManager::General_Config().force_wifi; }

void LumForceWifi::OnDestroy() {
  LumRemoteConfig::OnFetchComplete().Unsubscribe(m_fetchHandle);
  // Expires the weak pointer held by queued answers, so an Apply that has not run yet is skipped
  // instead of touching a destroyed unit.
  m_alive.reset();
  {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->stop = true;
  }
  m_state->wake.notify_all();
}

void LumForceWifi::Init(bool test) {
  isTest = test;
  if (!enableLUM) return;
  // A probe set earlier is kept. The worker copies the pointer when it starts, so a probe given
  // after that is not asked.
  if (!m_probe) {
    const ServiceSettings& s = LumGame::Settings();
    if (s.connectivity_host.empty())
      m_probe = std::make_shared<EmbeddedReachabilityProbe>();
    else
      m_probe = std::make_shared<TcpReachabilityProbe>(s.connectivity_host, s.connectivity_port,
                                                       s.connectivity_timeout_seconds);
  }
  if (!reloadAds)
    reloadAds = [] {
      if (LumAds* ads = LumGame::Get<LumAds>()) ads->RequestAdsOnUserAction();
    };
  if (!m_workerStarted) {
    m_workerStarted = true;
    // Quitting never waits for a check under way: the worker holds what it needs and ends after it.
    std::thread([this, state = m_state, probe = m_probe, alive = std::weak_ptr<bool>(m_alive)] {
      for (;;) {
        {
          std::unique_lock<std::mutex> lock(state->mutex);
          // The condition reads the flags, so a request or stop made before the worker began
          // waiting is not missed, and a spurious wake does nothing.
          state->wake.wait(lock, [&] { return state->stop || state->requested; });
          if (state->stop) return;
          state->requested = false;
        }
        // Probing happens outside the lock, so a slow check does not block Tick or OnDestroy.
        const NetworkReachability r = probe->Check();
        ExecuteInUpdate::ExecuteInNextFrame([this, alive, r] {
          if (!alive.expired()) Apply(r);
        });
      }
    }).detach();
  }
  // Cancelling by name first keeps a repeated Init from leaving two timers running.
  engine::Routines::CancelInvoke(this, "check");
  engine::Routines::InvokeRepeating(
      this, kFirstCheckSeconds, kCheckEverySeconds, [this] { Tick(); }, "check");
}

void LumForceWifi::CheckNow() { Tick(); }

void LumForceWifi::Tick() {
  if (!forceWifiData.on) {
    SetPanel(false);
    return;
  }
  if (m_inFlight) {
    // Warned once per slow check, not on each tick; Apply clears the mark.
    if (!m_waitLogged) engine::Log::Warning("LumForceWifi: the last connectivity check has not answered yet");
    m_waitLogged = true;
    return;
  }
  m_inFlight = true;
  {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->requested = true;
  }
  m_state->wake.notify_one();
}

void LumForceWifi::Apply(NetworkReachability r) {
  m_inFlight = false;
  m_waitLogged = false;
  ++m_answered;
  // The configuration may have turned the check off while this one was under way.
  if (!forceWifiData.on) {
    SetPanel(false);
    return;
  }
  const bool reachable = r != NetworkReachability::NotReachable;
  SetPanel(!reachable);
  // Only a change from unreachable to reachable reloads ads; further good checks do nothing more.
  if (reachable && oldNetworkState == NetworkReachability::NotReachable) {
    engine::Log::Info("LumForceWifi: the connection is back; reloading ads");
    ++m_reloads;
    if (reloadAds) reloadAds();
  } else if (!reachable && oldNetworkState != NetworkReachability::NotReachable) {
    engine::Log::Info("LumForceWifi: no internet connection");
  }
  // Not reached while the requirement is off, so the last state seen with it on is what the next
  // check compares against.
  oldNetworkState = r;
}

engine::Event<bool>& LumForceWifi::OnPanelChanged() {
  static engine::Event<bool> event;
  return event;
}

void LumForceWifi::SetPanel(bool visible) {
  // Without a real change there is no event, so listeners do not get the same state twice in a row
  // from here.
  if (!popupNoInternetConnection || popupNoInternetConnection->activeSelf() == visible) return;
  popupNoInternetConnection->SetActive(visible);
  OnPanelChanged().Raise(visible);
}

bool LumForceWifi::panelShowing() const { return popupNoInternetConnection && popupNoInternetConnection->activeSelf(); }

}  // namespace game
