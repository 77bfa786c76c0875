// analytics_child: a stand-in for a game process in the kill test — queues events to the collector service, says
// "stored" once they are in the event log, then waits to be killed mid-upload.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "game/services/collector_analytics_service.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: analytics_child DATA_DIR COLLECTOR_URL COUNT\n");
    return 2;
  }
  game::ServiceSettings settings;
  settings.analytics_collector_url = argv[2];
  settings.analytics_batch_size = 10;
  settings.analytics_timeout_seconds = 30;
  game::CollectorAnalyticsService service(argv[1], settings);
  const int count = std::atoi(argv[3]);
  for (int i = 0; i < count; ++i) {
    game::AnalyticsEvent e;
    e.id = game::AnalyticsEvent::NewId();
    e.name = "child_event";
    e.params = {{"n", std::to_string(i)}};
    service.Send(std::move(e));
  }
  if (!service.Flush(30)) return 1;
  std::printf("stored\n");
  std::fflush(stdout);
  std::this_thread::sleep_for(std::chrono::seconds(60));
  return 0;
}
