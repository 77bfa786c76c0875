/*
 * Builds a canvas under the service object with a promotion strip, a review card and an offline
 * panel, which all start hidden, and links them to the service components found there. A review
 * request comes in through the review manager's showCard hook, waits in m_reviewAnswer while the
 * card is up, and is answered when a button calls AnswerReview. The offline panel also drives the
 * level clock: LateUpdate stops it while the panel is active, and the panel-changed event starts
 * it again. Components that are absent are skipped, but their screens are still built.
 */
#include "game/scenes/service_screens.h"

#include "engine/core/game_object.h"
#include "engine/core/prefabs.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/features/timer.h"
#include "game/frontend/popup_notification.h"
#include "game/frontend/store_page.h"
#include "game/puzzle/controller_wexo.h"
#include "game/scenes/popup_layout_parts.h"
#include "game/scenes/ui_builder.h"
#include "game/services/desktop_review_manager.h"
#include "game/services/lum_force_wifi.h"
#include "game/services/lum_inapp_review.h"
#include "game/services/lum_notification.h"
#include "game/services/lum_related_apps.h"
#include "game/services/recording_process_launcher.h"
#include "game/services/related_apps_item.h"

namespace game {
namespace {

using Parts = PopupLayoutParts;
constexpr engine::Vector2 kMiddle{0.5f, 0.5f};

// Headless runs never start a browser or a timer: the programs are only recorded.
RecordingProcessLauncher& HeadlessLauncher() {
  // Made on first use and kept until the program ends, so the raw pointers given to the
  // related-apps unit and the review manager stay valid. Both share this one recorder.
  static RecordingProcessLauncher launcher;
  return launcher;
}

// Callers parent their content to this image, so a single SetActive on its object shows or hides
// the dimming and the card together.
engine::ui::Image* Dim(engine::Transform* parent, const std::string& name, float alpha) {
  engine::ui::Image* dim = UiBuilder::Panel(parent, name, engine::Color(0.02f, 0.03f, 0.08f, alpha), kMiddle, {},
                                            {UiBuilder::kWidth, UiBuilder::kHeight});
  UiBuilder::Stretch(dim->gameObject());
  return dim;  // a raycast target: taps on the dim area stop here
}

engine::ui::Text* Line(engine::Transform* parent, const std::string& name, const std::string& key, int size,
                       engine::Vector2 pos, engine::Vector2 box) {
  engine::ui::Text* t = UiBuilder::Label(parent, name, "", size, Parts::kInk, kMiddle, pos, box);
  UiBuilder::Localize(t, key);
  return t;
}

// The panel of a card: the cream panel with its title ribbon, as the popups have.
engine::Transform* CardPanel(engine::Transform* parent, const std::string& titleKey, engine::Vector2 size) {
  // Parts::Panel takes an object rather than a transform, so a full-size holder is made for it to
  // build into.
  engine::GameObject* holder = engine::ui::RectTransform::Create("card", parent);
  engine::ui::RectTransform::Of(holder)->StretchToParent();
  return Parts::Panel(*holder, titleKey, size)->transform();
}

void BuildReviewCard(ServiceScreens* screens, engine::Transform* root) {
  engine::ui::Image* dim = Dim(root, "ReviewCard", 0.8f);
  engine::Transform* p = CardPanel(dim->transform(), "review_title", {880, 940});
  UiBuilder::Image(p, "stars", "icon_star", kMiddle, {0, 250}, {190, 190})->raycastTarget = false;
  Line(p, "text", "review_text", 50, {0, 40}, {760, 200});
  engine::ui::Button* rate =
      Parts::WideButton(p, "btn_review_rate", "button_green", {}, "review_rate", kMiddle, {0, -170}, {600, 150});
  // Both buttons end in AnswerReview, which hides the card and passes the choice on. The handlers
  // keep a plain pointer because the buttons sit beneath the object that carries the component.
  rate->onClick.Subscribe([screens] { screens->AnswerReview(true); });
  engine::ui::Button* later =
      Parts::WideButton(p, "btn_review_later", "button_grey", {}, "not_now", kMiddle, {0, -330}, {560, 130});
  later->onClick.Subscribe([screens] { screens->AnswerReview(false); });
  dim->gameObject()->SetActive(false);
  screens->reviewCard = dim->gameObject();
}

// The wifi unit may be null: the panel is still built and remembered, but its retry button then
// has no handler.
void BuildNoInternet(ServiceScreens* screens, engine::Transform* root, LumForceWifi* wifi) {
  engine::ui::Image* dim = Dim(root, "NoInternetPanel", 0.86f);
  engine::Transform* p = CardPanel(dim->transform(), "no_internet_title", {880, 780});
  UiBuilder::Image(p, "icon", "icon_lightning", kMiddle, {0, 160}, {160, 160})->raycastTarget = false;
  Line(p, "text", "no_internet_text", 50, {0, -40}, {760, 200});
  engine::ui::Button* retry = Parts::WideButton(p, "btn_retry_connection", "button_blue", "icon_replay", "retry",
                                                kMiddle, {0, -240}, {520, 150});
  if (wifi) retry->onClick.Subscribe([wifi] { wifi->CheckNow(); });
  dim->gameObject()->SetActive(false);
  screens->noInternet = dim->gameObject();
}

// Prefab builder for one entry of the strip. The whole entry is the button, with its own frame as
// the target graphic, and the preview and clock icon ignore raycasts so that taps on them reach
// it.
void BuildRelatedEntry(engine::GameObject& root) {
  engine::ui::RectTransform::Of(&root)->Place({0.0f, 0.5f}, {}, {300, 420});
  auto* frame = root.AddComponent<engine::ui::Image>();
  frame->SetSprite(engine::Sprite{});
  frame->color = engine::Color::FromRgba8(250, 244, 230, 255);
  auto* button = root.AddComponent<engine::ui::Button>();
  button->targetGraphic = frame;
  auto* item = root.AddComponent<RelatedAppsItem>();
  button->onClick.Subscribe([item] { item->OnClick(); });
  engine::ui::Image* preview =
      UiBuilder::Panel(root.transform(), "rImg", engine::Color::White(), {0.5f, 1.0f}, {0, -20}, {260, 300});
  preview->raycastTarget = false;
  preview->preserveAspect = true;
  // The preview starts hidden while the clock stays visible, so a new entry shows its waiting
  // state. The item receives both objects and can swap them.
  preview->gameObject()->SetActive(false);
  item->rImg = preview;
  engine::ui::Image* loading =
      UiBuilder::Image(root.transform(), "iLoading", "icon_clock", {0.5f, 1.0f}, {0, -170}, {110, 110});
  loading->raycastTarget = false;
  item->iLoading = loading->gameObject();
}

// Without a related-apps unit the strip is still made and stored on the screens component, but
// nothing else refers to it.
void BuildRelatedStrip(ServiceScreens* screens, engine::Transform* root, LumRelatedApps* related) {
  engine::ui::Image* strip = UiBuilder::Panel(root, "RelatedAppsObject", engine::Color(0.1f, 0.12f, 0.2f, 0.9f),
                                              {0.5f, 0.0f}, {0, 420}, {UiBuilder::kWidth, 480});
  engine::GameObject* viewport = engine::ui::RectTransform::Create("viewport", strip->transform());
  engine::ui::RectTransform::Of(viewport)->StretchToParent();
  auto* scroll = viewport->AddComponent<engine::ui::ScrollView>();
  scroll->horizontal = true;
  scroll->vertical = false;
  engine::GameObject* content = engine::ui::RectTransform::Create("scrollContent", viewport->transform());
  // The heights nest: an entry is 420 tall, this content 440 and the strip 480, so entries centred
  // on the row keep a margin.
  engine::ui::RectTransform::Of(content)->Place({0.0f, 0.5f}, {20, 0}, {2000, 440});
  strip->gameObject()->SetActive(false);
  screens->relatedStrip = strip->gameObject();
  if (related) {
    related->RelatedAppsObject = strip->gameObject();
    related->scrollContent = content->transform();
    related->scroll = scroll;
  }
}

const engine::PrefabRegistrar kRelatedEntry("RelatedAppsItem", &BuildRelatedEntry);

}  // namespace

ServiceScreens* ServiceScreens::Build(engine::GameObject* services) {
  if (!services) return nullptr;
  // Returning here also skips the static event subscription below. Otherwise another pass through
  // the loading scene would add a second handler and raise the restart twice.
  if (ServiceScreens* existing = services->GetComponentInChildren<ServiceScreens>(true)) return existing;
  // Above the scenes' canvases; the ad screens (900) may cover the review card but never the offline panel.
  engine::ui::Canvas* canvas = UiBuilder::Canvas("CanvasServices", 950, services->transform());
  auto* screens = canvas->gameObject()->AddComponent<ServiceScreens>();
  engine::Transform* root = canvas->transform();
  // A renderer that is not open counts as headless too. The answer is taken once, so both
  // launchers below are chosen by the same value.
  const bool headless = engine::Renderer::headless() || !engine::Renderer::isOpen();

  auto* wifi = services->GetComponent<LumForceWifi>();
  auto* related = services->GetComponent<LumRelatedApps>();
  BuildRelatedStrip(screens, root, related);
  BuildReviewCard(screens, root);
  BuildNoInternet(screens, root, wifi);
  if (wifi) wifi->popupNoInternetConnection = screens->noInternet;
  // The offline panel interrupts play: the level clock stops behind it, and starts again when it goes.
  LumForceWifi::OnPanelChanged().Subscribe([](bool shown) {
    // Only the hiding side is handled here, since LateUpdate does the stopping. The handler
    // captures nothing, so it does not depend on this component still existing.
    if (!shown) ControllerWexo::TimeEvent().Raise(1);
  });
  LumRelatedApps::SetLauncher(headless ? &HeadlessLauncher() : nullptr);

  if (auto* notification = services->GetComponent<LumNotification>())
    notification->askPermission = &POPUP_NOTIFICATION::Ask;
  if (auto* review = services->GetComponent<LumInappReview>()) {
    // The manager's fields are filled in before it is handed to the review unit at the end of the
    // block, so the unit does not receive a half-configured one.
    auto manager = std::make_shared<DesktopReviewManager>();
    manager->storeUrl = StorePage::StoreUrl();
    manager->launcher = headless ? &HeadlessLauncher() : nullptr;
    // The hook lives in the manager and can outlast these screens. The weak token tells whether
    // the component still exists before the raw pointer is used.
    std::weak_ptr<engine::LifeToken> alive = screens->lifeToken();
    manager->showCard = [screens, alive](std::function<void(bool)> answer) {
      // With the screens gone the request is answered as "not now", so the caller is not left
      // waiting for a card that cannot appear.
      if (alive.expired()) return answer(false);
      screens->ShowReviewCard(std::move(answer));
    };
    review->_reviewManager = manager;
  }
  return screens;
}

// Checked each frame, but the stop is raised only while the timer still runs, so a paused clock
// gets no repeated events. With no timer nothing happens.
void ServiceScreens::LateUpdate() {
  // A level that starts while the panel is up pauses too.
  if (noInternet && noInternet->activeSelf())
    if (Timer* timer = Timer::instance(); timer && !timer->IsPaused()) ControllerWexo::TimeEvent().Raise(0);
}

// There is room for one pending answer: a new call replaces the callback that is waiting.
void ServiceScreens::ShowReviewCard(std::function<void(bool)> onAnswer) {
  m_reviewAnswer = std::move(onAnswer);
  if (reviewCard) reviewCard->SetActive(true);
}

void ServiceScreens::AnswerReview(bool rate) {
  if (reviewCard) reviewCard->SetActive(false);
  // The callback is taken out and the slot cleared before the call. If the callback asks for
  // another review, its new answer is stored and not wiped afterwards. The explicit null is needed
  // because a moved-from std::function has no guaranteed state. A second press finds the slot
  // empty and calls nothing.
  std::function<void(bool)> answer = std::move(m_reviewAnswer);
  m_reviewAnswer = nullptr;
  if (answer) answer(rate);
}

}  // namespace game
