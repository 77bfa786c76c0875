/*
 * Two events, arriving in either order, each set a flag, and once both are set a routine plans a
 * reminder series. The routine takes the settings from RemoteConfigManager, lets
 * NotificationSchedule do the planning, and passes each result to LumNotification. The rotation
 * index is read from the save record before planning and written back after the hand-over.
 */
#include "game/services/notification_manager.h"

#include "engine/core/log.h"
#include "engine/routine/routines.h"
#include "game/profile/game_manager.h"
#include "game/services/localize_manager.h"
#include "game/services/log_manager.h"
#include "game/services/lum_game.h"
#include "game/services/lum_notification.h"
#include "game/services/lum_remote_config.h"
#include "game/services/notification_schedule.h"
#include "game/services/remote_config_manager.h"

namespace game {

void NotificationManager::Awake() {
  s_instance = this;
  m_initHandle = LumNotification::OnInitCompleted().Subscribe([this] {
    inited = true;
    MaybeSchedule();
  });
  // The success flag is ignored, because after a failed fetch the table still holds the stored or
  // shipped values.
  m_fetchHandle = LumRemoteConfig::OnFetchComplete().Subscribe([this](bool) {
    remoteFetched = true;
    MaybeSchedule();
  });
}

// Both callbacks capture this, so they must be removed before the object goes away. The instance
// pointer is cleared only if it still names this manager, which leaves a newer one in place.
void NotificationManager::OnDestroy() {
  LumNotification::OnInitCompleted().Unsubscribe(m_initHandle);
  LumRemoteConfig::OnFetchComplete().Unsubscribe(m_fetchHandle);
  if (s_instance == this) s_instance = nullptr;
}

void NotificationManager::RequestNotificationPermission(float delay) {
  // The unit is looked up when the delay ends, not when the call is made; if there is none by
  // then, nothing is asked.
  engine::Routines::Invoke(this, delay, [] {
    if (LumNotification* unit = LumGame::Get<LumNotification>()) unit->RequestNotificationPermission({});
  });
}

// Nothing here clears the flags, so once both are set each further event, such as the answer to a
// refresh, starts another series.
void NotificationManager::MaybeSchedule() {
  if (inited && remoteFetched) engine::Routines::Start(this, ScheduleSeries());
}

engine::Routine NotificationManager::ScheduleSeries() {
  co_await engine::WaitForSeconds{1};
  LumNotification* unit = LumGame::Get<LumNotification>();
  if (!unit) co_return;
  DataSaveModule& save = GameManager::dataSave();
  const NotificationPlan plan =
      NotificationSchedule::Plan(RemoteConfigManager::General_Config().notification_config, save.currentNotiIndex);
  // A problem text does not always mean an empty plan: a count that was cut still yields
  // reminders. Only an empty plan stops here, leaving the index and the series count unchanged.
  if (!plan.problem.empty()) engine::Log::Info("NotificationManager: " + plan.problem);
  if (plan.reminders.empty()) co_return;
  // Read once so that all reminders are measured from the same moment: a period of 3600 gives now
  // + 3600 s, now + 7200 s and so on.
  const DateTime now = GameManager::Now();
  const std::string title = LocalizeManager::GetText("app_name");
  for (const PlannedReminder& r : plan.reminders)
    unit->SendLocalNotification(title, LocalizeManager::GetText(r.message), r.extraData,
                                now.AddSeconds(static_cast<double>(r.delaySeconds)));
  save.currentNotiIndex = plan.nextIndex;
  // Saved at once like every change of the record, so the next run goes on with the next message.
  GameManager::SaveData();
  ++m_series;
}

}  // namespace game
