// The challenge calendar's layout ("Popups/POPUP_DAILY_CHALLENGE"): the month title, the weekday row, a grid of
// 6 × 7 day slots, the milestone bar with its five rewards, and the play buttons under it.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/prefabs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/events/daily_challenge_manager.h"
#include "game/events/dc_day.h"
#include "game/events/dc_target.h"
#include "game/events/popup_daily_challenge.h"
#include "game/frontend/popup_name.h"
#include "game/frontend/sound_button.h"
#include "game/profile/item_ui.h"
#include "game/scenes/popup_layout_parts.h"
#include "game/scenes/ui_builder.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;
using Parts = PopupLayoutParts;

// Anchors are fractions of the parent with y pointing up, so offsets from kTop are negative to go
// down.
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kMiddle{0.5f, 0.5f};
// Six rows fit every month: 31 days starting in the last column need 6 + 31 = 37 cells, more than
// the 35 of five rows.
constexpr int kColumns = 7, kRows = 6;
constexpr float kCell = 124, kPitchX = 128, kPitchY = 118;

struct Milestone {
  int32_t value;
  std::vector<ItemRewardModule> rewards;
};
// Days won this month → what each milestone pays.
const std::vector<Milestone>& Milestones() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid. The entries must stay in ascending order, because the bar places them by index from
  // left to right.
  static const std::vector<Milestone> list = {
      {0, {}},
      {3, {{nullptr, ItemName::COIN, 100}}},
      {7, {{nullptr, ItemName::TICKET_MAGIC, 1}, {nullptr, ItemName::COIN, 100}}},
      {14, {{nullptr, ItemName::COIN, 250}}},
      {21, {{nullptr, ItemName::TICKET_MAGIC, 2}}},
      {28, {{nullptr, ItemName::COIN, 500}, {nullptr, ItemName::TICKET_MAGIC, 2}}},
  };
  return list;
}

// Every reward other than COIN gets the ticket icon, so a new kind of reward in the table needs
// its own case here and in the bubble text.
const char* IconOf(ItemName name) { return name == ItemName::COIN ? "icon_coin" : "icon_ticket_magic"; }

// Builds one calendar cell; the index runs row by row from the top left. Index 10 is column 3 of
// row 1, so it lands at x = 0 and y = -118 - 62 = -180.
Dc_day* DaySlot(engine::Transform* grid, int index) {
  // Column 3 is the middle of seven, so x runs from -384 to 384 around the grid's centre.
  const float x = (static_cast<float>(index % kColumns) - 3.0f) * kPitchX;
  const float y = -static_cast<float>(index / kColumns) * kPitchY - kCell * 0.5f;
  engine::ui::Image* bg = UiBuilder::Image(grid, "dc_slot_" + std::to_string(index),
                                           POPUP_DAILY_CHALLENGE::kSprDayNormal, kTop, {x, y}, {kCell, kCell * 0.9f});
  auto* button = bg->gameObject()->AddComponent<engine::ui::Button>();
  button->targetGraphic = bg;
  button->pressedScale = 0.94f;
  auto* slot = bg->gameObject()->AddComponent<Dc_day>();
  slot->iBg = bg;
  slot->canvasGroup = bg->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  slot->tDay = UiBuilder::Label(bg->transform(), "tDay", "", 50, Parts::kInk, kMiddle, {0, 2}, {kCell, kCell * 0.8f});
  slot->tDay->bold = true;
  engine::ui::Image* tick = UiBuilder::Image(bg->transform(), "iNoti", "icon_tick", {1.0f, 0.0f}, {-4, 4}, {52, 52});
  // The tick must not take taps, or the corner it covers would stop answering for the slot's
  // button.
  tick->raycastTarget = false;
  tick->gameObject()->SetActive(false);
  slot->iNoti = tick->gameObject();
  // The raw pointer can be captured because the slot and the button are components of the same
  // object.
  button->onClick.Subscribe([slot] { slot->OnClick(); });
  return slot;
}

// Builds one milestone on the bar: the mark with its number, the reward icons above it, a hidden
// tick and a hidden bubble. The Dc_target component receives the pieces, and x is measured from
// the middle of the bar.
Dc_target* Target(engine::Transform* bar, const Milestone& m, float x) {
  engine::ui::Image* mark =
      UiBuilder::Image(bar, "dc_target_" + std::to_string(m.value), "booster_button", kMiddle, {x, 0}, {104, 104});
  auto* button = mark->gameObject()->AddComponent<engine::ui::Button>();
  button->targetGraphic = mark;
  auto* t = mark->gameObject()->AddComponent<Dc_target>();
  t->targetValue = m.value;
  t->Rewards = m.rewards;
  t->ibg = mark;
  engine::ui::Text* value = UiBuilder::Label(mark->transform(), "value", std::to_string(m.value), 44, Color::White(),
                                             kMiddle, {0, 2}, {96, 80});
  value->bold = true;
  value->outlineWidth = 3;
  value->outlineColor = Color(0, 0, 0, 0.45f);
  // The reward icons over the mark.
  for (size_t i = 0; i < m.rewards.size(); ++i) {
    // Centres the icons as a group: one reward gives 0, two give -28 and 28. The size() - 1 would
    // wrap for an empty list, but then the loop body does not run.
    const float dx = (static_cast<float>(i) - 0.5f * static_cast<float>(m.rewards.size() - 1)) * 56;
    engine::ui::Image* icon = UiBuilder::Image(mark->transform(), "reward_" + std::to_string(i),
                                               IconOf(m.rewards[i].name), {0.5f, 1.0f}, {dx, 46}, {64, 64});
    icon->raycastTarget = false;
    t->rewardIcons.push_back(icon->gameObject());
  }
  engine::ui::Image* tick = UiBuilder::Image(mark->transform(), "tick", "icon_tick", {1.0f, 0.0f}, {6, -6}, {56, 56});
  tick->raycastTarget = false;
  tick->gameObject()->SetActive(false);
  t->tick = tick->gameObject();
  // The bubble under the mark: what the milestone pays.
  engine::ui::Image* bubble =
      UiBuilder::Image(mark->transform(), "desc", "panel_dark", {0.5f, 0.0f}, {0, -92}, {260, 84});
  bubble->raycastTarget = false;
  std::string text;
  // Joins the rewards into one line; the 7-day milestone reads "+1 ★  +100 ●". The 0 milestone has
  // no rewards and leaves the text empty.
  for (const ItemRewardModule& r : m.rewards)
    text += (text.empty() ? "+" : "  +") + std::to_string(r.value) + (r.name == ItemName::COIN ? " ●" : " ★");
  engine::ui::Text* line =
      UiBuilder::Label(bubble->transform(), "text", text, 34, Color::White(), kMiddle, {0, 0}, {250, 76});
  line->bold = true;
  line->bestFit = true;
  bubble->gameObject()->SetActive(false);
  t->desc = bubble->gameObject();
  button->onClick.Subscribe([t] { t->OnClick(); });
  return t;
}

// Fills the popup's root and hands the component each piece it works with. Month title, day
// numbers and won count are created empty, so this function only fixes positions, looks and button
// handlers.
void BuildDailyChallenge(engine::GameObject& root) {
  Parts::Backdrop(root);
  auto* popup = root.AddComponent<POPUP_DAILY_CHALLENGE>();
  engine::ui::Image* panel = Parts::Panel(root, "daily_challenge", {1000, 1560});
  engine::Transform* p = panel->transform();
  Parts::CloseButton(p, "btn_close_challenge")->onClick.Subscribe([popup] { popup->Close(); });

  popup->tMonth = UiBuilder::Label(p, "tMonth", "", 54, Parts::kInk, kTop, {0, -150}, {860, 80});
  popup->tMonth->bold = true;
  popup->tMonth->wrap = false;
  popup->tMonth->bestFit = true;

  // Weekday row, Sunday first like the grid.
  for (int d = 0; d < kColumns; ++d) {
    // Uses the same column offset and pitch as DaySlot, so each heading stands over its column.
    // Change both together.
    engine::ui::Text* w = UiBuilder::Label(p, "weekday_" + std::to_string(d), "", 34, Parts::kInkSoft, kTop,
                                           {(static_cast<float>(d) - 3.0f) * kPitchX, -225}, {kCell, 50});
    w->bold = true;
    w->wrap = false;
    // The column index is part of the key, so weekday_short_0 has to be the Sunday text.
    UiBuilder::Localize(w, "weekday_short_" + std::to_string(d));
  }
  engine::GameObject* grid = engine::ui::RectTransform::Create("Days", p);
  // The grid is 7 * 128 = 896 wide and 6 * 118 = 708 high. Starting at 260 it ends at 968, just
  // above the won count at 1000.
  engine::ui::RectTransform::Of(grid)->Place(kTop, {0, -260}, {kColumns * kPitchX, kRows * kPitchY});
  // The selection marker sits behind the chosen slot's number.
  engine::ui::Image* marker = UiBuilder::Image(grid->transform(), "chooseDay", POPUP_DAILY_CHALLENGE::kSprDayChoose,
                                               kMiddle, {}, {kCell, kCell});
  marker->raycastTarget = false;
  popup->chooseDay = marker->gameObject();
  // Days[i] is the slot at grid index i; the push order keeps the two in step.
  for (int i = 0; i < kColumns * kRows; ++i) popup->Days.push_back(DaySlot(grid->transform(), i));

  // The milestone bar, with the month's count over it.
  popup->tWon = UiBuilder::Label(p, "tWon", "", 44, Parts::kInk, kTop, {0, -1000}, {860, 70});
  popup->tWon->bold = true;
  popup->tWon->wrap = false;
  popup->tWon->bestFit = true;
  engine::ui::Image* track =
      UiBuilder::Panel(p, "target_track", Color(0.25f, 0.17f, 0.1f, 0.35f), kTop, {0, -1140}, {800, 30});
  track->raycastTarget = false;
  engine::ui::Image* fill = UiBuilder::Panel(track->transform(), "iTargetProgress", Color::FromRgba8(255, 196, 48, 255),
                                             kMiddle, {}, {800, 30});
  // The fill amount only has an effect on an image of the Filled type. It starts at 0, an empty
  // bar.
  fill->type = engine::ui::ImageType::Filled;
  fill->fillMethod = engine::ui::FillMethod::Horizontal;
  fill->fillAmount = 0;
  fill->raycastTarget = false;
  popup->iTargetProgress = fill;
  const std::vector<Milestone>& ms = Milestones();
  for (size_t k = 0; k < ms.size(); ++k) {
    // Marks are spaced evenly by index, not by days: -400, -240, -80, 80, 240, 400. The 7-day mark
    // therefore stands at 2/5 of the bar and not at 7/28, which matters when days won are turned
    // into a fill amount. The table needs at least two entries, or this divides by zero.
    const float x = -400 + 800 * static_cast<float>(k) / static_cast<float>(ms.size() - 1);
    popup->Targets.push_back(Target(track->transform(), ms[k], x));
  }

  // The buttons: free play or the won mark; for a missed day, coins or a video.
  engine::GameObject* normal = engine::ui::RectTransform::Create("normalHolder", p);
  // normalHolder and stepHolder occupy the same rectangle, so only one of them should be active at
  // a time.
  engine::ui::RectTransform::Of(normal)->Place(kTop, {0, -1340}, {900, 170});
  popup->normalHolder = normal;
  engine::ui::Button* play = Parts::WideButton(normal->transform(), "btn_challenge_play", "button_green", "icon_play",
                                               "play", kMiddle, {0, 0}, {480, 160});
  play->onClick.Subscribe([popup] { popup->PlayFree(); });
  popup->bPlay = play->gameObject();
  // Lies on the same spot as the play button. Neither is hidden here; the popup gets both as bPlay
  // and bDone.
  engine::ui::Image* done = UiBuilder::Image(normal->transform(), "bDone", "panel_inner", kMiddle, {0, 0}, {480, 150});
  done->raycastTarget = false;
  UiBuilder::Image(done->transform(), "tick", "icon_tick", {0.0f, 0.5f}, {30, 0}, {100, 100})->raycastTarget = false;
  engine::ui::Text* doneText =
      UiBuilder::Label(done->transform(), "text", "", 54, Parts::kInk, kMiddle, {50, 0}, {320, 110});
  doneText->bold = true;
  UiBuilder::Localize(doneText, "completed");
  popup->bDone = done->gameObject();

  engine::GameObject* step = engine::ui::RectTransform::Create("stepHolder", p);
  engine::ui::RectTransform::Of(step)->Place(kTop, {0, -1340}, {900, 170});
  popup->stepHolder = step;
  engine::ui::Button* coins = UiBuilder::Button(step->transform(), "btn_challenge_coins", "button_yellow", kMiddle,
                                                {-220, 0}, {400, 150}, "icon_coin", " ");
  if (engine::ui::Text* c = UiBuilder::CaptionOf(coins)) {
    // The price on the button comes from the manager's constant, so the caption follows a change
    // to it. It is a plain number and needs no localization key.
    c->text = std::to_string(DailyChallengeManager::kMissedDayCoins);
    c->fontSize = 64;
    c->bold = true;
  }
  // WideButton adds this component by itself; a button made directly through UiBuilder gets it
  // here.
  coins->gameObject()->AddComponent<SoundButton>();
  coins->onClick.Subscribe([popup] { popup->PlayByCoins(); });
  Parts::WideButton(step->transform(), "btn_challenge_video", "button_blue", "icon_play", "watch_ad", kMiddle, {220, 0},
                    {400, 150})
      ->onClick.Subscribe([popup] { popup->PlayByVideo(); });
  step->SetActive(false);
  // Deactivated last, when the component's fields and handlers are all in place.
  root.SetActive(false);
}

// Constructed during static initialization, so PopupResourcePath has to work before main starts.
// No other code names this object, so the linker must be made to keep this file if it goes into a
// static library.
const engine::PrefabRegistrar kDailyChallengePopup(PopupResourcePath(PopupName::POPUP_DAILY_CHALLENGE),
                                                   &BuildDailyChallenge);

}  // namespace
}  // namespace game
