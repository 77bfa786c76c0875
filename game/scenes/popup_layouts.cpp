// The popups' layouts: the templates PopupManager makes popups from ("Popups/<name>") and the language row the
// language panel is filled with. Each template ends inactive, so its behaviour wakes when it is first shown.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/prefabs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/frontend/custom_toggle.h"
#include "game/frontend/language_item.h"
#include "game/frontend/popup_name.h"
#include "game/frontend/popup_notification.h"
#include "game/frontend/popup_rate.h"
#include "game/frontend/popup_set_language.h"
#include "game/frontend/popup_setting.h"
#include "game/scenes/popup_layout_parts.h"
#include "game/scenes/ui_builder.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;
using Parts = PopupLayoutParts;

// Popup content hangs from the panel's top edge, so its y offsets are negative and keep their
// distance from the title when the panel height changes.
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kMiddle{0.5f, 0.5f};

// One switch row of the settings: icon, name and the switch on the right.
CustomToggle* SwitchRow(engine::Transform* panel, const std::string& name, const std::string& icon,
                        const std::string& key, float y) {
  // Rows are 136 high and the caller places them 156 apart, which leaves a gap of 20.
  engine::ui::Image* row = UiBuilder::Image(panel, "row_" + name, "panel_inner", kTop, {0, y}, {760, 136});
  row->raycastTarget = false;
  UiBuilder::Image(row->transform(), "icon", icon, {0.0f, 0.5f}, {24, 0}, {100, 100})->raycastTarget = false;
  // The label spans 150 to 520 of the row's 760. The switch begins at 760 - 24 - 200 = 536, so a
  // wider label would run into it.
  engine::ui::Text* label = UiBuilder::Label(row->transform(), "label", "", 54, Parts::kInk, {0.0f, 0.5f}, {150, 0},
                                             {370, 110}, engine::TextAnchor::MiddleLeft);
  label->bold = true;
  UiBuilder::Localize(label, key);
  // Only the switch answers taps; the row, its icon and its label do not toggle anything.
  return Parts::Switch(row->transform(), "tg_" + name, {1.0f, 0.5f}, {-24, 0}, {200, 100});
}

// One template serves both the home screen and a level. It builds the button groups for both, plus
// the language panel, and gives them to the popup component.
void BuildSetting(engine::GameObject& root) {
  Parts::Backdrop(root);
  auto* popup = root.AddComponent<POPUP_SETTING>();
  // The component has to be added before the panel, because the panel's starting height is read
  // from it.
  engine::ui::Image* panel = Parts::Panel(root, "settings", {900, popup->homeHeight});
  popup->rectTrans = engine::ui::RectTransform::Of(panel->gameObject());
  engine::Transform* p = panel->transform();
  Parts::CloseButton(p, "btn_close")->onClick.Subscribe([popup] { popup->Close(); });
  popup->tgSound = SwitchRow(p, "sound", "icon_sound", "sound", -200);
  popup->tgMusic = SwitchRow(p, "music", "icon_music", "music", -356);
  popup->tgVibrate = SwitchRow(p, "vibrate", "icon_vibrate", "vibration", -512);

  engine::ui::Button* language =
      Parts::WideButton(p, "btn_language", "button_blue", "icon_language", "language", kTop, {-190, -700}, {360, 150});
  language->onClick.Subscribe([popup] { popup->OnClickLanguage(); });
  engine::ui::Button* rate =
      Parts::WideButton(p, "btn_rate", "button_yellow", "icon_star", "rate_us", kTop, {190, -700}, {360, 150});
  rate->onClick.Subscribe([popup] { popup->OnClickRate(); });

  // Home: the privacy policy and the version. In a level: replay and home.
  engine::GameObject* home = engine::ui::RectTransform::Create("groupHome", p);
  // groupHome and groupGame start at the same height under the shared buttons, so they overlap if
  // both are active. Neither is hidden here.
  engine::ui::RectTransform::Of(home)->Place(kTop, {0, -860}, {760, 300});
  engine::ui::Button* privacy = Parts::WideButton(home->transform(), "btn_privacy", "button_grey", {},
                                                  "privacy_policy", kTop, {0, 0}, {600, 130});
  privacy->onClick.Subscribe([popup] { popup->OnClickPrivacy(); });
  engine::ui::Text* version = UiBuilder::Label(home->transform(), "version", "", 38, Parts::kInkSoft, kTop, {0, -190},
                                               {700, 70});
  // The version is passed as an argument to the localized text, so each language can put it where
  // it belongs in the sentence.
  UiBuilder::Localize(version, "version_x", {SCREWFALL_VERSION_TEXT});
  popup->groupHome = home;

  engine::GameObject* game = engine::ui::RectTransform::Create("groupGame", p);
  engine::ui::RectTransform::Of(game)->Place(kTop, {0, -860}, {760, 170});
  engine::ui::Button* replay = Parts::WideButton(game->transform(), "btn_replay", "button_green", "icon_replay",
                                                 "replay", kTop, {-190, 0}, {360, 150});
  replay->onClick.Subscribe([popup] { popup->OnClickReplay(); });
  engine::ui::Button* toHome = Parts::WideButton(game->transform(), "btn_home", "button_blue", "icon_home", "home",
                                                 kTop, {190, 0}, {360, 150});
  toHome->onClick.Subscribe([popup] { popup->OnClickHome(); });
  popup->groupGame = game;

  // The language panel lies over the settings panel.
  engine::GameObject* langRoot = engine::ui::RectTransform::Create("POPUP_SET_LANGUAGE", root.transform());
  engine::ui::RectTransform::Of(langRoot)->StretchToParent();
  auto* langDim = langRoot->AddComponent<engine::ui::Image>();
  langDim->color = Color(0, 0, 0, 0.35f);  // taps on the dim area stop here
  engine::ui::Image* langPanel = Parts::Panel(*langRoot, "language", {940, 1380});
  auto* lang = langRoot->AddComponent<POPUP_SET_LANGUAGE>();
  Parts::CloseButton(langPanel->transform(), "btn_language_close")->onClick.Subscribe([lang] { lang->Close(); });
  engine::GameObject* grid = engine::ui::RectTransform::Create("container", langPanel->transform());
  engine::ui::RectTransform::Of(grid)->Place(kTop, {0, -190}, {860, 1120});
  // The parent for the language rows, which are made from the "LanguageItem" template below. It
  // stays empty here.
  lang->container = grid->transform();
  popup->popupLanguage = lang;
  // Hidden separately from the root, otherwise showing the settings would open the language panel
  // with them.
  langRoot->SetActive(false);
  root.SetActive(false);
}

// Builds one row of the language panel. Unlike the popup builders it leaves its root active, so a
// row made from it needs no extra step to show.
void BuildLanguageItem(engine::GameObject& root) {
  auto* rect = engine::ui::RectTransform::Of(&root);
  // The row is 20 smaller than its grid cell in both directions, which makes the gap between
  // neighbours. It hangs from the top left corner with a zero position, so whoever fills the grid
  // has to place it.
  rect->Place({0.0f, 1.0f}, {}, {POPUP_SET_LANGUAGE::kCellSize.x - 20, POPUP_SET_LANGUAGE::kCellSize.y - 20});
  auto* hit = root.AddComponent<engine::ui::Image>();
  // Invisible, but it gives the button an area to be tapped; the visible backgrounds ignore taps.
  hit->color = Color(1, 1, 1, 0);
  auto* button = root.AddComponent<engine::ui::Button>();
  button->targetGraphic = hit;
  button->pressedScale = 0.95f;
  auto* toggle = root.AddComponent<CustomToggle>();
  // The 1 by 1 size is only a starting value, since Stretch fits the picture to the row. The same
  // goes for the "on" picture, which is created later and so lies above this one.
  engine::ui::Image* off = UiBuilder::Image(root.transform(), "off", "panel_inner", kMiddle, {}, {1, 1});
  UiBuilder::Stretch(off->gameObject());
  off->raycastTarget = false;
  engine::ui::Image* on = UiBuilder::Image(root.transform(), "on", "button_green", kMiddle, {}, {1, 1});
  UiBuilder::Stretch(on->gameObject());
  on->raycastTarget = false;
  toggle->groupOn = on->gameObject();
  toggle->groupOff = off->gameObject();
  auto* item = root.AddComponent<LanguageItem>();
  item->tg = toggle;
  // The two labels share the row: the language name slightly above the middle, the smaller font
  // name below it. Best fit shrinks a long name to the 360 available.
  item->tLanguageName = UiBuilder::Label(root.transform(), "tLanguageName", "", 46, Color::White(), kMiddle, {0, 12},
                                         {360, 70});
  item->tLanguageName->bold = true;
  item->tLanguageName->bestFit = true;
  item->tLanguageName->outlineWidth = 3;
  item->tLanguageName->outlineColor = Color(0, 0, 0, 0.45f);
  item->tFontName = UiBuilder::Label(root.transform(), "tFontName", "", 26, Color(1, 1, 1, 0.85f), kMiddle, {0, -36},
                                     {360, 36});
  item->tFontName->outlineWidth = 2;
  item->tFontName->outlineColor = Color(0, 0, 0, 0.35f);
}

// Builds the rating popup: a question, five star buttons and OK. Tapping a star only reports its
// number to the popup; OK has its own handler.
void BuildRate(engine::GameObject& root) {
  Parts::Backdrop(root);
  auto* popup = root.AddComponent<POPUP_RATE>();
  engine::ui::Image* panel = Parts::Panel(root, "rate_us", {880, 820});
  engine::Transform* p = panel->transform();
  Parts::CloseButton(p, "btn_rate_close")->onClick.Subscribe([popup] { popup->Close(); });
  UiBuilder::Image(p, "heart", "icon_star", kTop, {0, -170}, {170, 170})->raycastTarget = false;
  engine::ui::Text* ask = UiBuilder::Label(p, "question", "", 50, Parts::kInk, kTop, {0, -360}, {760, 130});
  UiBuilder::Localize(ask, "rate_question");
  engine::GameObject* stars = engine::ui::RectTransform::Create("starContainer", p);
  engine::ui::RectTransform::Of(stars)->Place(kTop, {0, -490}, {760, 140});
  popup->starContainer = stars;
  for (int i = 1; i <= 5; ++i) {
    // Star 3 is the centre: x is -290, -145, 0, 145, 290. At 130 wide the stars stand 15 apart and
    // reach 355 to each side, inside the container's 380.
    engine::ui::Button* star = UiBuilder::Button(stars->transform(), "btn_star_" + std::to_string(i),
                                                 "icon_star_empty", kMiddle, {(i - 3) * 145.0f, 0}, {130, 130});
    // The filled star lies exactly over the empty one as its child and lets taps through to the
    // button.
    UiBuilder::Image(star->transform(), "filled", "icon_star", kMiddle, {}, {130, 130})->raycastTarget = false;
    // The star number is captured by value because the loop variable is gone by the time of a tap.
    // It runs from 1 to 5, while allStars starts at 0, so star i is allStars[i - 1].
    star->onClick.Subscribe([popup, i] { popup->OnClickStar(i); });
    popup->allStars.push_back(star->gameObject());
  }
  engine::ui::Button* ok = Parts::WideButton(p, "btn_rate_ok", "button_green", {}, "ok", kTop, {0, -660}, {420, 140});
  ok->onClick.Subscribe([popup] { popup->OnClickOK(); });
  root.SetActive(false);
}

// The reminder permission: what the reminders are, then "Allow" or "Not now".
void BuildNotification(engine::GameObject& root) {
  Parts::Backdrop(root);
  auto* popup = root.AddComponent<POPUP_NOTIFICATION>();
  engine::ui::Image* panel = Parts::Panel(root, "notification_title", {880, 1000});
  engine::Transform* p = panel->transform();
  // The close button calls Close directly and does not go through OnClickLater, so work meant for
  // every dismissal does not belong in that handler alone.
  Parts::CloseButton(p, "btn_notification_close")->onClick.Subscribe([popup] { popup->Close(); });
  UiBuilder::Image(p, "icon", "icon_clock", kTop, {0, -200}, {180, 180})->raycastTarget = false;
  engine::ui::Text* ask = UiBuilder::Label(p, "question", "", 50, Parts::kInk, kTop, {0, -410}, {760, 240});
  UiBuilder::Localize(ask, "notification_text");
  // Allow and Not now differ in size and colour, and each reports to its own handler; the layout
  // itself asks for no permission.
  engine::ui::Button* allow =
      Parts::WideButton(p, "btn_notification_allow", "button_green", "icon_tick", "allow", kTop, {0, -660}, {520, 150});
  allow->onClick.Subscribe([popup] { popup->OnClickAllow(); });
  engine::ui::Button* later =
      Parts::WideButton(p, "btn_notification_later", "button_grey", {}, "not_now", kTop, {0, -840}, {520, 130});
  later->onClick.Subscribe([popup] { popup->OnClickLater(); });
  root.SetActive(false);
}

// These objects tie each template path to its builder during static initialization, before any
// popup can be requested. A new popup needs both a builder and an entry here.
const engine::PrefabRegistrar kSetting(PopupResourcePath(PopupName::POPUP_SETTING), &BuildSetting);
const engine::PrefabRegistrar kRate(PopupResourcePath(PopupName::POPUP_RATE), &BuildRate);
const engine::PrefabRegistrar kNotification(PopupResourcePath(PopupName::POPUP_NOTIFICATION), &BuildNotification);
// A row is not a popup, so its key is a plain name without the popup path. The code that creates
// rows must use exactly this string.
const engine::PrefabRegistrar kLanguageItem("LanguageItem", &BuildLanguageItem);

}  // namespace
}  // namespace game
