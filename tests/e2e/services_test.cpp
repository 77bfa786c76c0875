// The service units in the real binary, headless: the offline panel while the configuration asks for a
// connection and the configured host does not answer, the reminder permission kept over a restart, the review
// card. Every address is one the test itself owns on 127.0.0.1.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "tests/e2e/app_session.h"

namespace {

using e2e::AppSession;
using e2e::TempDir;
using engine::Json;

// Drives the built game through AppSession's JSON commands and judges it by the replies: step
// advances the game, while the button list and the state show what is on screen. Cmd carries the
// helpers' and tests' traffic and records a non-fatal failure when a reply is not ok, so a test
// runs on after a refused command. Listener supplies a local port that a test can turn from
// refusing to accepting. Where a restart is checked, two sessions share one TempDir and the first
// has quit before the second starts.
Json Cmd(AppSession& app, const Json& command) {
  Json a = app.SendJson(command);
  EXPECT_TRUE(a.is_object() && a.value("ok", false)) << command.dump() << " -> " << a.dump();
  return a;
}
void Step(AppSession& app, double seconds) { Cmd(app, {{"cmd", "step"}, {"seconds", seconds}}); }
bool HasButton(AppSession& app, const std::string& name) {
  const Json names = Cmd(app, {{"cmd", "buttons"}})["names"];
  return std::find(names.begin(), names.end(), name) != names.end();
}
bool Showing(AppSession& app, const std::string& popup) {
  const Json popups = Cmd(app, {{"cmd", "state"}})["state"]["popups"];
  return std::find(popups.begin(), popups.end(), popup) != popups.end();
}

/// A TCP port on 127.0.0.1 the test listens on (or, once closed, nobody does).
class Listener {
 public:
  // The zeroed sin_port asks the system for any free port, and getsockname reads back the number
  // it chose. Binding without listening keeps that number reserved while connects to it are
  // refused.
  Listener() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t length = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    port = ntohs(addr.sin_port);
  }
  ~Listener() { Close(); }
  void Listen() { ::listen(fd, 16); }
  void Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  int fd = -1;
  int port = 0;
};

TEST(Services, TheOfflinePanelBlocksPlayUntilTheHostAnswersAgain) {
  TempDir dir;
  Listener host;  // bound, not yet listening: connects are refused
  const std::string remote = dir.path() + "/remote.json";
  std::ofstream(remote) << R"({"general_config":{"force_wifi":{"on":true},"loading_config":{"loading_time":2}}})";
  const std::string settings = dir.path() + "/services.json";
  std::ofstream(settings) << R"({"remote_config_file":")" << remote << R"(","connectivity_host":"127.0.0.1",)"
                          << R"("connectivity_port":)" << host.port << R"(,"connectivity_timeout_seconds":1})";
  // Both files are complete by now: each temporary ofstream closes at the end of its own
  // statement, before the game starts and reads them.
  AppSession app(dir.path(), {"--service-settings", settings});
  Step(app, 6);
  EXPECT_TRUE(HasButton(app, "btn_retry_connection"));
  EXPECT_TRUE(Cmd(app, {{"cmd", "state"}})["state"]["paused"].get<bool>());  // the level clock stops behind it
  host.Listen();
  Cmd(app, {{"cmd", "press"}, {"name", "btn_retry_connection"}});
  // At most 50 steps of 0.1, so 5 game seconds for the retry to succeed; the loop ends early once
  // the button is gone.
  for (int i = 0; i < 50 && HasButton(app, "btn_retry_connection"); ++i) Step(app, 0.1);
  EXPECT_FALSE(HasButton(app, "btn_retry_connection"));
  EXPECT_FALSE(Cmd(app, {{"cmd", "state"}})["state"]["paused"].get<bool>());
  EXPECT_EQ(app.Quit(), 0);
}

TEST(Services, WithoutAConfiguredHostOrWithTheRequirementOffThereIsNoPanel) {
  TempDir dir;
  AppSession app(dir.path());
  // Longer than the 6 seconds after which the test above finds the panel up, so a late panel would
  // be seen too.
  Step(app, 10);
  EXPECT_FALSE(HasButton(app, "btn_retry_connection"));
  EXPECT_EQ(app.Quit(), 0);
}

TEST(Services, TheReminderPermissionIsAskedOnceAndKeptOverARestart) {
  TempDir dir;
  {
    AppSession app(dir.path());
    Step(app, 5);
    // Read a second before the popup is expected, so the value is the one from before the
    // question.
    EXPECT_EQ(Cmd(app, {{"cmd", "notification_permission"}})["permission"], "never_asked");
    Step(app, 1);
    EXPECT_TRUE(Showing(app, "POPUP_NOTIFICATION"));
    Cmd(app, {{"cmd", "press"}, {"name", "btn_notification_allow"}});
    Step(app, 1);
    EXPECT_FALSE(Showing(app, "POPUP_NOTIFICATION"));
    EXPECT_EQ(app.Quit(), 0);
  }
  // A new process on the same directory: the answer can come only from what the first session
  // stored.
  AppSession app(dir.path());
  Step(app, 5);
  EXPECT_EQ(Cmd(app, {{"cmd", "notification_permission"}})["permission"], "granted");
  Step(app, 1);
  EXPECT_FALSE(Showing(app, "POPUP_NOTIFICATION"));
  EXPECT_EQ(app.Quit(), 0);
}

TEST(Services, TheReviewCardClosesOnEitherAnswerWithoutFailing) {
  TempDir dir;
  AppSession app(dir.path());
  Step(app, 5);
  for (const char* answer : {"btn_review_later", "btn_review_rate"}) {
    SCOPED_TRACE(answer);
    EXPECT_EQ(Cmd(app, {{"cmd", "review"}})["failures"], 0);
    Step(app, 0.5);
    EXPECT_TRUE(HasButton(app, answer));
    Cmd(app, {{"cmd", "press"}, {"name", answer}});
    Step(app, 0.5);
    // The rate button stands for the whole card here, whichever answer was pressed. The card must
    // be gone before the next round asks for it again.
    EXPECT_FALSE(HasButton(app, "btn_review_rate"));
  }
  // The call in the loop reads the count before its answer is pressed, so this last one covers the
  // rate answer.
  EXPECT_EQ(Cmd(app, {{"cmd", "review"}})["failures"], 0);
  EXPECT_EQ(app.Quit(), 0);
}

}  // namespace
