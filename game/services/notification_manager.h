#pragma once
// NotificationManager: decides what to remind the player of — once the channel is ready and the remote
// configuration has answered, it schedules the series from `general_config.notification_config`, each text
// localized, rotating through the messages across runs (the index lives in the save record).

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/routine/routine.h"

namespace game {

class NotificationManager : public engine::Component {
 public:
  /// The channel is ready.
  bool inited = false;
  /// A remote-configuration result arrived (success or not).
  bool remoteFetched = false;

  /// The manager of this run (on the service object), or null.
  static NotificationManager* Instance() { return s_instance; }

  void Awake() override;
  void OnDestroy() override;
  /// After `delay` seconds of game time asks LumNotification for the permission (the daily reward calls it).
  void RequestNotificationPermission(float delay);
  /// Series scheduled so far in this run.
  int seriesScheduled() const { return m_series; }
  std::string TypeName() const override { return "NotificationManager"; }

 private:
  void MaybeSchedule();
  engine::Routine ScheduleSeries();

  static inline NotificationManager* s_instance = nullptr;
  engine::EventHandle m_initHandle = 0;
  engine::EventHandle m_fetchHandle = 0;
  int m_series = 0;
};

}  // namespace game
