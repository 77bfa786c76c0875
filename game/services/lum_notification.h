#pragma once
// LumNotification: the device side of the reminders — the player's permission (asked by our own popup), the
// channel, handing one scheduled reminder to the desktop, and the messaging token (a random id of this install,
// kept in the settings store).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "game/profile/date_time.h"
#include "game/services/base_lum_unit.h"
#include "game/services/notification_service.h"

namespace engine {
class KeyValueStore;
}

namespace game {

/// Attached to each reminder as JSON.
struct LocalNotificationExtraDataModule {
  std::string id;
  std::string jsonData;
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("jsonData", jsonData);
  }
};

class LumNotification : public BaseLUMUnit {
 public:
  enum class Permission { NeverAsked, Granted, Denied };

  /// Raised each time the channel has been (re)registered.
  static engine::Event<>& OnInitCompleted();
  /// Channel identifier and name: the application's identifier and product name.
  std::string AndroidChanelID = "io.screwfall.game";
  std::string AndroidChanelName = "Screwfall";
  /// The messaging token of this install (set by Init).
  static inline std::string DeviceTokenID;
  /// The channel is registered; sending is allowed.
  bool canSendAndroidNotification = false;

  /// Store keys of the player's answer ("granted"/"denied") and of the token.
  static constexpr const char* kPermissionKey = "notification_permission";
  static constexpr const char* kTokenKey = "messaging_token";

  /// How the player is asked: the front end's popup, answering true when allowed and nothing when it could not
  /// ask. Without one the request ends at once with the answer still open.
  std::function<void(std::function<void(std::optional<bool> granted)>)> askPermission;

  /// The desktop's notification side (the settings choose it at Init unless one was given; tests record).
  void SetService(std::shared_ptr<NotificationService> service) { m_service = std::move(service); }
  NotificationService* service() const { return m_service.get(); }
  /// The store of the answer and the token (the process-wide one unless replaced; tests). Null restores.
  static void SetStore(engine::KeyValueStore* store);

  /// Makes the token, then checks off the main thread whether a notification service answers; with one, a
  /// granted permission registers the channel at once.
  void Init(bool isTest) override;
  void Update() override;
  void OnDestroy() override;
  /// Asks the player (once: a given answer is kept), then registers the channel whatever the answer, then
  /// calls `onComplete`.
  void RequestNotificationPermission(std::function<void()> onComplete);
  void RequestAndroidPermission(std::function<void()> onComplete);
  /// Hands one reminder due at `fireTime` (the game clock) over, when the channel is registered and the player
  /// allowed reminders.
  void SendLocalNotification(const std::string& title, const std::string& body, const std::string& extraData,
                             DateTime fireTime);

  static Permission StoredPermission();
  /// A notification service answered the check (false until it has).
  bool serviceAvailable() const { return m_available; }
  /// The check has answered.
  bool serviceChecked() const { return m_checked; }
  std::string TypeName() const override { return "LumNotification"; }

 private:
  void RegisterChannel();
  void AfterCheck(bool available, const std::string& why);
  void EnsureToken();

  std::shared_ptr<NotificationService> m_service;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  bool m_checked = false;
  bool m_available = false;
  bool m_asking = false;
};

}  // namespace game
