/*
 * Carries the player's permission and the reminders between the game and a notification service.
 * Init settles the token and asks on a detached thread whether the service is available; the
 * answer returns through ExecuteInUpdate to AfterCheck. RegisterChannel, reached from there or
 * from a permission request, sets canSendAndroidNotification, which both SendLocalNotification and
 * Update require. The permission and the token live in the key-value store, and callbacks that may
 * arrive late test m_alive first.
 */
#include "game/services/lum_notification.h"

#include <cstdio>
#include <random>
#include <thread>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/render/renderer.h"
#include "engine/storage/key_value_store.h"
#include "game/profile/game_manager.h"
#include "game/services/desktop_notification_service.h"
#include "game/services/execute_in_update.h"
#include "game/services/log_manager.h"

namespace game {
namespace {
engine::KeyValueStore* g_store = nullptr;
engine::KeyValueStore& Store() { return g_store ? *g_store : engine::KeyValueStore::Default(); }

// Pads with a zero to two digits: 7 gives "07".
std::string Two(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

// "dd/MM/yyyy HH:mm:ss"
std::string FireText(DateTime t) {
  return Two(t.Day()) + "/" + Two(t.Month()) + "/" + std::to_string(t.Year()) + " " + Two(t.Hour()) + ":" +
         Two(t.Minute()) + ":" + Two(t.Second());
}

std::string RandomToken() {
  // An identity, not play: the seeded game random would give two installs with one seed the same token.
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  // Thirty-two digits of four bits each make 128 bits; 16 divides the device's range evenly, so
  // the remainder favours no digit.
  for (int i = 0; i < 32; ++i) token += kHex[device() % 16];
  return token;
}
}  // namespace

engine::Event<>& LumNotification::OnInitCompleted() {
  static engine::Event<> event;
  return event;
}

void LumNotification::SetStore(engine::KeyValueStore* store) { g_store = store; }

LumNotification::Permission LumNotification::StoredPermission() {
  // Text other than the two answers counts as never asked, so a damaged entry leads to a new
  // question.
  const std::string answer = Store().GetString(kPermissionKey);
  if (answer == "granted") return Permission::Granted;
  if (answer == "denied") return Permission::Denied;
  return Permission::NeverAsked;
}

void LumNotification::EnsureToken() {
  std::string token = Store().GetString(kTokenKey);
  // Usable means exactly 32 hex digits, the shape RandomToken makes. An empty text fails on its
  // length and is replaced without a warning.
  bool usable = token.size() == 32;
  for (char c : token) usable = usable && std::isxdigit(static_cast<unsigned char>(c));
  if (!usable) {
    if (!token.empty())
      engine::Log::Warning("LumNotification: the stored messaging token was unusable; a new one is made");
    token = RandomToken();
    Store().SetString(kTokenKey, token);
  }
  // A repeated Init that finds the same token logs nothing.
  if (token != DeviceTokenID) LogManager::Log("Received Registration Token: " + token);
  DeviceTokenID = token;
}

void LumNotification::Init(bool isTest) {
  this->isTest = isTest;
  if (!enableLUM) return;
  EnsureToken();
  if (!m_service) {
    // A headless run with no service set beforehand takes the unavailable path within this same
    // call, without a thread.
    if (engine::Renderer::headless()) {
      AfterCheck(false, "headless run");
      return;
    }
    m_service = std::make_shared<DesktopNotificationService>(engine::KeyValueStore::DataDir());
  }
  // Asking the session bus can stall: the answer comes back through the main-thread door.
  std::shared_ptr<NotificationService> service = m_service;
  std::weak_ptr<bool> alive = m_alive;
  // The thread holds its own shared_ptr to the service, so the service stays alive even if the
  // unit is destroyed during the check.
  std::thread([this, service, alive] {
    std::string why;
    const bool ok = service->Available(why);
    ExecuteInUpdate::ExecuteInNextFrame([this, alive, ok, why] {
      if (!alive.expired()) AfterCheck(ok, why);
    });
  }).detach();
}

void LumNotification::AfterCheck(bool available, const std::string& why) {
  m_checked = true;
  m_available = available;
  if (!available) {
    engine::Log::Info("LumNotification: no notification service (" + why + "); no reminders are scheduled this run");
    return;
  }
  // Without a stored grant the channel stays unregistered until a permission request reaches
  // RegisterChannel.
  if (StoredPermission() == Permission::Granted) {
    LogManager::Log("Có permission,Init Android notification");
    RegisterChannel();
  } else {
    LogManager::Log("Chưa có Android permission");
  }
}

void LumNotification::RegisterChannel() {
  // A permission request that ends before the check has answered stops here; its answer is already
  // stored, so AfterCheck registers the channel later if it was a grant.
  if (!m_available || !m_service) return;
  // Cancelling comes before the event, so that reminders which a listener schedules in
  // OnInitCompleted are not removed along with the old ones.
  m_service->CancelAll();
  canSendAndroidNotification = true;
  LogManager::Log("Init Android notification completed");
  OnInitCompleted().Raise();
}

void LumNotification::RequestNotificationPermission(std::function<void()> onComplete) {
  RequestAndroidPermission(std::move(onComplete));
}

void LumNotification::RequestAndroidPermission(std::function<void()> onComplete) {
  LogManager::Log("Request Android permission");
  std::weak_ptr<bool> alive = m_alive;
  // Shared end of the immediate and the asked path. An empty `granted` leaves the stored answer as
  // it was.
  auto finish = [this, alive, onComplete](std::optional<bool> granted) {
    if (alive.expired()) return;
    m_asking = false;
    if (granted) Store().SetString(kPermissionKey, *granted ? "granted" : "denied");
    LogManager::Log("Request Android permission complete , start init");
    RegisterChannel();
    if (onComplete) onComplete();
  };
  // A player who answered keeps the answer (the desktop has no system dialog to ask again).
  if (StoredPermission() != Permission::NeverAsked || !askPermission) {
    finish(std::nullopt);
    return;
  }
  // A request made while the player is still being asked is dropped together with its onComplete.
  if (m_asking) return;
  // Set before the call, because askPermission may answer at once and finish then clears the flag.
  m_asking = true;
  askPermission([finish](std::optional<bool> granted) { finish(granted); });
}

void LumNotification::SendLocalNotification(const std::string& title, const std::string& body,
                                            const std::string& extraData, DateTime fireTime) {
  if (!canSendAndroidNotification || !m_service) return;
  LogManager::Log("Send android notification at " + FireText(fireTime) + " with title: " + title + " and mes: " + body);
  // The channel is registered even after a refusal, so the permission is tested again for each
  // reminder.
  if (StoredPermission() != Permission::Granted) {
    LogManager::Log("LumNotification: reminders are not allowed by the player; not shown");
    return;
  }
  ScheduledReminder reminder;
  engine::JsonResult<LocalNotificationExtraDataModule> extra =
      engine::JsonRead<LocalNotificationExtraDataModule>(extraData, "notification extra data");
  // Extra data that does not parse leaves the id empty; the reminder is still handed over with the
  // raw text.
  reminder.id = extra.Ok() ? extra.Value().id : std::string();
  reminder.title = title;
  reminder.body = body;
  reminder.extraData = extraData;
  const int64_t ticks = fireTime - GameManager::Now();
  // Whole seconds, with the fraction cut off: 90.7 s ahead gives 90. A time that is now or already
  // past, such as 30 s ago, becomes 1.
  reminder.delaySeconds = std::max<int64_t>(1, ticks / DateTime::kTicksPerSecond);
  if (!m_service->Schedule(reminder))
    engine::Log::Warning("LumNotification: reminder " + reminder.id + " not handed over");
}

void LumNotification::Update() {
  if (m_service && canSendAndroidNotification) m_service->Poll();
}

// Releases the unit's shared ownership, so the weak copies held by pending callbacks expire.
void LumNotification::OnDestroy() { m_alive.reset(); }

}  // namespace game
