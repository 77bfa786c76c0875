#include "game/services/lum_force_wifi.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "game/services/execute_in_update.h"
#include "game/services/tcp_reachability_probe.h"
#include "tests/services/local_http_server.h"
#include "tests/services/service_test.h"

namespace {

using game::LumForceWifi;
using game::NetworkReachability;

/// A network the test switches on and off; a check may be told to hang until released.
class ScriptedProbe : public game::ReachabilityProbe {
 public:
  NetworkReachability Check() override {
    ++checks;
    while (hang.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return online.load() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
  }
  std::atomic<bool> online{true};
  std::atomic<bool> hang{false};
  std::atomic<int> checks{0};
};

class ForceWifiTest : public servicestest::ServiceTest {
 protected:
  LumForceWifi* Start(bool forceOn) {
    panel = engine::GameObject::Create("NoInternetPanel");
    panel->SetActive(false);
    engine::GameObject* object = engine::GameObject::Create("LumGame");
    wifi = object->AddComponent<LumForceWifi>();
    wifi->popupNoInternetConnection = panel;
    Require(forceOn);
    wifi->reloadAds = [this] { ++reloads; };
    wifi->SetProbe(probe);
    wifi->Init(false);
    return wifi;
  }
  /// The remote configuration's answer: force_wifi.on, announced as a fetch result.
  static void Require(bool on) {
    game::GeneralConfigModule config;
    config.force_wifi.on = on;
    game::RemoteConfigManager::SetGeneralConfigForTests(config);
    game::LumRemoteConfig::OnFetchComplete().Raise(true);
  }
  /// Game seconds on the virtual clock; a check's answer is waited for (in real time) before the next frame.
  void Seconds(double s) {
    const double end = engine::Time::unscaledTime() + s;
    while (engine::Time::unscaledTime() < end - 1e-6) {
      engine::Loop::RunFrame();
      if (wifi->checkInFlight() && !probe->hang.load()) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (game::ExecuteInUpdate::PendingCount() == 0 && std::chrono::steady_clock::now() < deadline)
          std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    }
  }

  std::shared_ptr<ScriptedProbe> probe = std::make_shared<ScriptedProbe>();
  engine::GameObject* panel = nullptr;
  LumForceWifi* wifi = nullptr;
  int reloads = 0;
};

TEST_F(ForceWifiTest, ThePanelShowsOnlyWhileAConnectionIsRequiredAndNoneIsThere) {
  struct Case {
    bool forceOn;
    bool online;
    bool panel;
  };
  for (const Case c :
       {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}, Case{false, true, false}}) {
    SCOPED_TRACE(std::string("force ") + (c.forceOn ? "on" : "off") + ", " + (c.online ? "online" : "offline"));
    ResetEngine();
    probe = std::make_shared<ScriptedProbe>();
    probe->online = c.online;
    reloads = 0;
    Start(c.forceOn);
    Seconds(0.9);
    EXPECT_FALSE(wifi->panelShowing());  // nothing before the first check, one second after Init
    Seconds(0.3);
    EXPECT_EQ(wifi->panelShowing(), c.panel);
    EXPECT_EQ(probe->checks.load(), c.forceOn ? 1 : 0);  // with the check off nothing is asked
    // The first check never reloads: the starting state counts as reachable.
    EXPECT_EQ(reloads, 0);
  }
}

TEST_F(ForceWifiTest, GoingOfflineShowsThePanelWithinACheckAndComingBackHidesItAndReloadsAdsOnce) {
  Start(true);
  Seconds(1.2);
  EXPECT_FALSE(wifi->panelShowing());
  probe->online = false;
  Seconds(4.0);
  EXPECT_TRUE(wifi->panelShowing());
  Seconds(8.0);  // two more offline checks: still shown, no reload
  EXPECT_TRUE(wifi->panelShowing());
  EXPECT_EQ(reloads, 0);
  probe->online = true;
  Seconds(4.0);
  EXPECT_FALSE(wifi->panelShowing());
  EXPECT_EQ(reloads, 1);
  Seconds(8.0);
  EXPECT_EQ(reloads, 1);  // once per return
  EXPECT_EQ(wifi->adReloads(), 1);
}

TEST_F(ForceWifiTest, TurningTheRequirementOffHidesAShowingPanelAtTheNextCheck) {
  probe->online = false;
  Start(true);
  Seconds(1.2);
  ASSERT_TRUE(wifi->panelShowing());
  Require(false);
  EXPECT_FALSE(wifi->forceWifiData.on);
  const int asked = probe->checks.load();
  Seconds(4.0);
  EXPECT_FALSE(wifi->panelShowing());
  EXPECT_EQ(probe->checks.load(), asked);
}

TEST_F(ForceWifiTest, AHostThatNeverAnswersNeverHoldsUpTheFrames) {
  probe->hang = true;
  Start(true);
  Seconds(1.2);
  // The worker may start late on a busy machine; the first check must be hanging before the frames are timed.
  ASSERT_TRUE(RunUntil([&] { return probe->checks.load() >= 1; }, 5));
  const auto t0 = std::chrono::steady_clock::now();
  Seconds(20);  // five checks fall due while the first still hangs
  const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_LT(real, 10.0);
  EXPECT_EQ(probe->checks.load(), 1);  // no second check piles up behind the first
  EXPECT_EQ(wifi->checksAnswered(), 0);
  EXPECT_FALSE(wifi->panelShowing());
  probe->online = false;
  probe->hang = false;
  RunUntil([&] { return wifi->checksAnswered() == 1; }, 5);
  EXPECT_TRUE(wifi->panelShowing());
}

TEST(TcpReachabilityProbe, ReachesAListeningPortAndReportsAClosedOneWithinTheTimeout) {
  servicestest::LocalHttpServer http;
  http.Start();
  game::TcpReachabilityProbe open("127.0.0.1", http.port, 2);
  EXPECT_EQ(open.Check(), NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_TRUE(open.lastError().empty());
  game::TcpReachabilityProbe closed("127.0.0.1", servicestest::FreePort(), 2);
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(closed.Check(), NetworkReachability::NotReachable);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 2.5);
  EXPECT_FALSE(closed.lastError().empty());
}

TEST(TcpReachabilityProbe, AListenerThatNeverAcceptsStillAnswersWithinTheTimeout) {
  // A listening socket with a full backlog leaves new connects hanging: the probe gives up at its timeout.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t length = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
  ::listen(fd, 0);
  std::vector<int> fillers;
  for (int i = 0; i < 8; ++i) {
    const int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ::connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    fillers.push_back(c);
  }
  game::TcpReachabilityProbe probe("127.0.0.1", ntohs(addr.sin_port), 0.5);
  const auto t0 = std::chrono::steady_clock::now();
  probe.Check();  // reachable or not depends on the kernel's backlog; it must only end in time
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 1.5);
  for (int c : fillers) ::close(c);
  ::close(fd);
}

}  // namespace
