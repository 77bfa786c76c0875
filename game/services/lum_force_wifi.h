#pragma once
// LumForceWifi: watches whether the network can be reached, every few seconds on a worker thread, and shows the
// blocking "no internet connection" panel while `general_config.force_wifi.on` asks for a connection and none is
// there; when the connection comes back the ad manager reloads its ads.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/event.h"
#include "game/services/base_lum_unit.h"
#include "game/services/general_config_module.h"
#include "game/services/reachability_probe.h"

namespace engine {
class GameObject;
}

namespace game {

class LumForceWifi : public BaseLUMUnit {
 public:
  /// Seconds from Init to the first check, and between checks.
  static constexpr float kFirstCheckSeconds = 1;
  static constexpr float kCheckEverySeconds = 4;

  /// The panel shown while offline (set by the scene that builds it).
  engine::GameObject* popupNoInternetConnection = nullptr;
  /// `general_config.force_wifi`: `on` = a connection is required.
  ForceWifiModule forceWifiData;
  /// Reachability seen at the previous check; starts as reachable.
  NetworkReachability oldNetworkState = NetworkReachability::ReachableViaLocalAreaNetwork;
  /// What a returning connection does: the ad manager's RequestAdsOnUserAction unless replaced (tests).
  std::function<void()> reloadAds;

  /// Raised when the panel shows (true) or hides (false): play pauses behind it.
  static engine::Event<bool>& OnPanelChanged();

  /// The probe asked (the settings choose it at Init unless one was given; tests).
  void SetProbe(std::shared_ptr<ReachabilityProbe> probe) { m_probe = std::move(probe); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  /// Stores the flag; with enableLUM starts the periodic check.
  void Init(bool test) override;
  /// One check now (the panel's retry button); ignored while one is under way.
  void CheckNow();

  bool panelShowing() const;
  /// Checks answered so far, and ad reloads asked for.
  int checksAnswered() const { return m_answered; }
  int adReloads() const { return m_reloads; }
  /// A check was asked for and has not answered yet.
  bool checkInFlight() const { return m_inFlight; }
  std::string TypeName() const override { return "LumForceWifi"; }

 private:
  void ReadConfig();
  void Tick();
  void Apply(NetworkReachability r);
  void SetPanel(bool visible);

  std::shared_ptr<ReachabilityProbe> m_probe;
  engine::EventHandle m_fetchHandle = 0;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  bool m_inFlight = false;
  bool m_waitLogged = false;
  int m_answered = 0;
  int m_reloads = 0;

  // Shared with the worker, which may outlive the unit by one check (it is never waited for).
  struct WorkerState {
    std::mutex mutex;
    std::condition_variable wake;
    bool requested = false;
    bool stop = false;
  };
  std::shared_ptr<WorkerState> m_state = std::make_shared<WorkerState>();
  bool m_workerStarted = false;
};

}  // namespace game
