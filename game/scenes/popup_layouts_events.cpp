// The live events' popup layouts: the daily popup (daily reward and quests), the lucky spin, the spring treasure
// and the win-streak tower. Each template ends inactive, so its behaviour wakes when it is first shown.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/prefabs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/daily_quests/daily_quest_control.h"
#include "game/daily_quests/daily_quest_scroll_item.h"
#include "game/daily_quests/daily_quest_target_ui.h"
#include "game/daily_rewards/daily_reward_card.h"
#include "game/daily_rewards/daily_reward_control.h"
#include "game/daily_rewards/popup_daily.h"
#include "game/frontend/daily_tab.h"
#include "game/frontend/lum_scene_manager.h"
#include "game/frontend/popup_manager.h"
#include "game/frontend/popup_name.h"
#include "game/lucky_spin/popup_spin.h"
#include "game/lucky_spin/popup_spin_reward.h"
#include "game/lucky_spin/spin_element.h"
#include "game/profile/daily_quest_manager.h"
#include "game/profile/game_manager.h"
#include "game/profile/item_reward_ui.h"
#include "game/scenes/popup_layout_parts.h"
#include "game/scenes/ui_builder.h"
#include "game/services/localize_ui.h"
#include "game/skins/skin_manager.h"
#include "game/skins/skin_module.h"
#include "game/services/notification_manager.h"
#include "game/spring_treasure/popup_spring_treasure.h"
#include "game/spring_treasure/spring_treasure_item.h"
#include "game/spring_treasure/spring_treasure_manager.h"
#include "game/win_streak/popup_win_streak.h"
#include "game/win_streak/tower_segment.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;
using Parts = PopupLayoutParts;

// Anchors are fractions of the parent's rect, with y = 1 at the top. The same point serves as the
// child's pivot when it is placed, so offsets from kTop go down as negative y and measure to the
// child's top edge, and kRight offsets go left as negative x.
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kMiddle{0.5f, 0.5f};
constexpr Vector2 kLeft{0.0f, 0.5f};
constexpr Vector2 kRight{1.0f, 0.5f};

// Hands back the label it was given, so it can wrap a UiBuilder::Label call inside an assignment.
// It sets bold as well as the rim, so callers that use it need not set bold themselves.
engine::ui::Text* Outlined(engine::ui::Text* t, float width = 3) {
  t->bold = true;
  t->outlineWidth = width;
  t->outlineColor = Color(0, 0, 0, 0.45f);
  return t;
}

// An empty positioned box.
engine::Transform* Box(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size) {
  // The box draws nothing; it only gives its children a rect to anchor to. The transform is
  // returned because callers go straight on to hang children under it.
  engine::GameObject* o = engine::ui::RectTransform::Create(name, parent);
  engine::ui::RectTransform::Of(o)->Place(anchor, at, size);
  return o->transform();
}

// A reward line: the item's icon fitted into `icon` and "x" + amount beside or under it.
ItemRewardUI* RewardLine(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 at, float icon,
                         int fontSize, bool amountBelow, Color ink = Color::White()) {
  // The box is sized so that icon and amount do not overlap. With the amount below, icon 100 and
  // font 40 give 160 x 148, the lowest 48 being the text. Beside, icon 90 gives 252 x 90: 90 for
  // the icon, 153 for the text and a gap of 9.
  engine::Transform* box = Box(parent, name, anchor, at, amountBelow ? Vector2{icon * 1.6f, icon + fontSize * 1.2f}
                                                                    : Vector2{icon * 2.8f, icon});
  engine::ui::Image* img = UiBuilder::Image(box, "icon", "icon_coin", amountBelow ? kTop : kLeft,
                                            amountBelow ? Vector2{0, 0} : Vector2{0, 0}, {icon, icon});
  img->raycastTarget = false;
  // The amount is pinned to the edge opposite the icon: the bottom when it goes below, the right
  // when it goes beside. The label starts empty and is reached later through ui->text.
  engine::ui::Text* amount =
      UiBuilder::Label(box, "amount", "", fontSize, ink, amountBelow ? Vector2{0.5f, 0.0f} : kRight,
                       amountBelow ? Vector2{0, 0} : Vector2{0, 0},
                       amountBelow ? Vector2{icon * 1.6f, fontSize * 1.2f} : Vector2{icon * 1.7f, icon},
                       amountBelow ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::MiddleLeft);
  // Amounts vary in length, so the text stays on one line and is fitted to its box instead of
  // wrapping out of it.
  amount->wrap = false;
  amount->bestFit = true;
  // White text needs a dark rim to read on light art; dark ink does not. Outlined already sets
  // bold, so both branches end up bold.
  if (ink == Color::White()) Outlined(amount, 2);
  else amount->bold = true;
  auto* ui = box->gameObject()->AddComponent<ItemRewardUI>();
  ui->image = img;
  ui->text = amount;
  // W and H keep the square the icon has to fit into, so a sprite of another shape can be measured
  // against it.
  ui->W = icon;
  ui->H = icon;
  return ui;
}

// A filled bar over a dark track.
engine::ui::Image* Bar(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size,
                       Color fill) {
  // The caller gets the fill, not this track. Whoever needs the track, as QuestRow does for its
  // progress text, reaches it as the fill's parent.
  engine::ui::Image* track = UiBuilder::Panel(parent, name, Color(0.25f, 0.16f, 0.09f, 0.55f), anchor, at, size);
  track->raycastTarget = false;
  // The fill has the track's full size and stays that way. Progress is shown through fillAmount
  // from 0 to 1, growing from the left, so the width must not be changed to show it. It starts
  // empty.
  engine::ui::Image* bar = UiBuilder::Panel(track->transform(), "fill", fill, kLeft, {0, 0}, size);
  bar->type = engine::ui::ImageType::Filled;
  bar->fillMethod = engine::ui::FillMethod::Horizontal;
  bar->fillAmount = 0;
  bar->raycastTarget = false;
  return bar;
}

// A notification dot centred on nothing but its parent's top right corner, nudged by `at`. It
// starts hidden, and the object itself is returned so that its owner can switch it on and off.
engine::GameObject* Dot(engine::Transform* parent, Vector2 at) {
  engine::ui::Image* dot = UiBuilder::Image(parent, "badge", "badge_dot", {1.0f, 1.0f}, at, {56, 56});
  dot->raycastTarget = false;
  dot->gameObject()->SetActive(false);
  return dot->gameObject();
}

// ---- Daily popup ----

DailyRewardCard* Card(engine::Transform* parent, int day, Vector2 at, Vector2 size) {
  // Days count from 0 here, so the seven cards are named card_0 to card_6 and the same number goes
  // into _id and picks the default rewards.
  engine::ui::Image* back = UiBuilder::Image(parent, "card_" + std::to_string(day), "panel_inner", kTop, at, size);
  back->raycastTarget = false;
  auto* card = back->gameObject()->AddComponent<DailyRewardCard>();
  card->_id = day;
  // Both reward lists must be filled before the groups are built below, because their sizes decide
  // how many reward lines each group gets.
  card->Rewards = DailyRewardControl::DefaultRewards(day);
  card->RewardsFirstTime = DailyRewardControl::DefaultRewardsFirstTime(day);
  // The outline is 18 larger than the card in both directions and centred on it, which leaves a
  // rim of 9 on each side.
  engine::ui::Image* outline = UiBuilder::Image(back->transform(), "Outline", "button_yellow", kMiddle, {},
                                                {size.x + 18, size.y + 18});
  outline->raycastTarget = false;
  // First among the siblings, so the ribbon, the reward groups and the claimed shade are all drawn
  // over it.
  outline->transform()->SetSiblingIndex(0);
  outline->color = Color(1, 1, 1, 0.95f);
  card->outlineGO = outline->gameObject();
  // The positive y offset lets the ribbon stick out 14 above the card's top edge.
  engine::ui::Image* ribbon = UiBuilder::Image(back->transform(), "day", "panel_header", kTop, {0, 14},
                                               {size.x - 30, 70});
  ribbon->raycastTarget = false;
  card->tDayText = Outlined(UiBuilder::Label(ribbon->transform(), "tDayText", "", 36, Color::White(), kMiddle,
                                             {0, 3}, {size.x - 60, 60}), 2);
  card->tDayText->wrap = false;
  card->tDayText->bestFit = true;
  const int lines = static_cast<int>(std::max(card->Rewards.size(), card->RewardsFirstTime.size()));
  // Builds one set of reward lines and appends them to `uis` in reward order, so line i belongs to
  // reward i. Both sets fill the same area of the card, which is why each comes back as an object
  // of its own that can be shown or hidden. The captures are by reference, which holds because the
  // lambda is only called within Card.
  auto group = [&](const char* name, std::vector<ItemRewardUI*>& uis, int count, bool special) {
    // The group is 80 shorter than the card and sits 22 below its middle, which keeps the rewards
    // clear of the ribbon at the top.
    engine::Transform* g = Box(back->transform(), name, kMiddle, {0, -22}, {size.x, size.y - 80});
    if (special) {
      engine::ui::Text* tag = Outlined(UiBuilder::Label(g, "first_time", "", 26, Color::FromRgba8(255, 236, 120, 255),
                                                        {0.5f, 0.0f}, {0, 6}, {size.x - 20, 36}), 2);
      tag->wrap = false;
      UiBuilder::Localize(tag, "first_time_bonus");
    }
    // Several rewards share the width, so their icons shrink from 110 to 86.
    const float icon = count > 1 ? 86.0f : 110.0f;
    for (int i = 0; i < count; ++i) {
      // Splits the width into equal columns centred on the card. Two rewards on the 880 wide card
      // land at (0 - 0.5) * 440 = -220 and +220; on a 280 wide card at -70 and +70. A single
      // reward stays in the middle.
      const float x = count > 1 ? (i - (count - 1) * 0.5f) * (size.x / count) : 0;
      uis.push_back(RewardLine(g, "reward_" + std::to_string(i), kMiddle, {x, 10}, icon, 40, true, Parts::kInk));
    }
    return g->gameObject();
  };
  card->groupRewardNormal = group("groupRewardNormal", card->normalUIs, static_cast<int>(card->Rewards.size()), false);
  card->groupRewardFirstTime =
      group("groupRewardFirstTime", card->firstTimeUIs, static_cast<int>(card->RewardsFirstTime.size()), true);
  (void)lines;
  // Added after the reward groups so the shade and its tick lie on top of them. Its object is the
  // parent of the tick, so switching claimedGO switches both.
  engine::ui::Image* claimed = UiBuilder::Panel(back->transform(), "Claimed", Color(0.1f, 0.08f, 0.05f, 0.45f),
                                                kMiddle, {}, size);
  claimed->raycastTarget = false;
  UiBuilder::Image(claimed->transform(), "tick", "icon_tick", kMiddle, {0, -10}, {120, 120})->raycastTarget = false;
  card->claimedGO = claimed->gameObject();
  return card;
}

// Makes one row under the scroll content. BuildQuestsPage does not call it directly but hands it
// to the quest control as makeRow, so the rows appear when the control asks for them. Mission,
// progress and reward texts start empty.
DailyQuestScrollItem* QuestRow(engine::Transform* content) {
  engine::ui::Image* back = UiBuilder::Image(content, "quest_row", "panel_inner", kTop, {}, {860, 160});
  back->raycastTarget = false;
  auto* row = back->gameObject()->AddComponent<DailyQuestScrollItem>();
  engine::Transform* b = back->transform();
  row->tMission = UiBuilder::Label(b, "tMission", "", 38, Parts::kInk, {0.0f, 1.0f}, {30, -14}, {520, 64},
                                   engine::TextAnchor::MiddleLeft);
  row->tMission->bold = true;
  row->tMission->bestFit = true;
  row->tMission->wrap = false;
  row->iProgress = Bar(b, "bar", {0.0f, 0.0f}, {30, 30}, {400, 44}, Color::FromRgba8(98, 200, 92, 255));
  // Parented to the track, after the fill, so the text is centred on the whole bar and drawn over
  // the coloured part.
  row->tProgress = Outlined(UiBuilder::Label(row->iProgress->transform()->parent(), "tProgress", "", 32,
                                             Color::White(), kMiddle, {0, 2}, {390, 44}), 2);
  // The lower half of the 860 wide row is laid out in columns: bar from 30 to 430, star from 450
  // to 520, reward from 522 to 612, and the button from 626 to 836. Widening one of them means
  // moving its neighbours.
  engine::ui::Image* star = UiBuilder::Image(b, "badge_icon", "icon_star", {0.0f, 0.5f}, {450, -8}, {70, 70});
  star->raycastTarget = false;
  row->tReward = UiBuilder::Label(b, "tReward", "", 36, Parts::kInk, {0.0f, 0.5f}, {522, -8}, {90, 60},
                                  engine::TextAnchor::MiddleLeft);
  row->tReward->bold = true;
  row->bClaim = Parts::WideButton(b, "btn_quest_claim", "button_green", {}, "claim", kRight, {-24, 0}, {210, 110});
  row->bClaim->onClick.Subscribe([row] { row->OnClickClaim(); });
  // Go takes exactly the place and size of claim, so the two are meant to be shown one at a time.
  // Neither is hidden here.
  row->bGoTo = Parts::WideButton(b, "btn_quest_go", "button_blue", {}, "go", kRight, {-24, 0}, {210, 110});
  row->bGoTo->onClick.Subscribe([row] { row->OnClickGoTo(); });
  // The shade covers the whole row, buttons included, because it is added after them. With
  // raycastTarget left on it would take the presses meant for the buttons.
  engine::ui::Image* dim = UiBuilder::Panel(b, "dim", Color(0.1f, 0.08f, 0.05f, 0.35f), kMiddle, {}, {860, 160});
  dim->raycastTarget = false;
  row->dimGroup = dim;
  // Added after the shade, so the tick is not darkened by it.
  engine::ui::Image* tick = UiBuilder::Image(b, "tick", "icon_tick", kRight, {-70, 0}, {110, 110});
  tick->raycastTarget = false;
  row->tick = tick->gameObject();
  return row;
}

// Fills the quest tab: badge bar with chests at the top, the scrolling quest list below. The popup
// is passed in only for the control's goTo callback, which has to switch tabs; the page lives
// under that popup, so the pointer captured there stays valid with it.
void BuildQuestsPage(engine::Transform* page, POPUP_DAILY* popup) {
  auto* control = page->gameObject()->AddComponent<DailyQuestControl>();
  // The badge count and its bar with the chests along it.
  engine::ui::Image* star = UiBuilder::Image(page, "badge_star", "icon_star", kTop, {-380, -40}, {110, 110});
  star->raycastTarget = false;
  control->tBadge = Outlined(UiBuilder::Label(star->transform(), "tBadge", "0", 40, Color::White(), kMiddle,
                                              {0, -2}, {100, 60}), 3);
  // The bar is centred at x = 40 and 720 wide, so it runs from -320 to 400. The chest positions
  // below repeat these numbers and must change together with them.
  control->iBadgeBar = Bar(page, "badge_bar", kTop, {40, -80}, {720, 36}, Color::FromRgba8(255, 196, 52, 255));
  // One chest per quest. An empty save falls back to the default quests, so the chests also appear
  // before any quests have been stored. The count is taken once, while the layout is built.
  const int chests = static_cast<int>(GameManager::dataSave().DailyQuests.empty()
                                          ? DailyQuestManager::DefaultQuests().size()
                                          : GameManager::dataSave().DailyQuests.size());
  for (int i = 0; i < chests; ++i) {
    // Chest i stands at the (i + 1)th of equal steps along the bar, so the last one is at its
    // right end. With five chests the step is 144: the first is at -320 + 144 = -176, the last at
    // 400. Multiplying by 720.0f first keeps the division in floating point.
    const float x = 40 - 360 + 720.0f * (i + 1) / chests;
    engine::ui::Button* b = UiBuilder::Button(page, "btn_chest_" + std::to_string(i), "icon_chest", kTop,
                                              {x - 10, -10}, {110, 110});
    auto* chest = b->gameObject()->AddComponent<DailyQuestTargetUI>();
    chest->id = i;
    // Each chest asks for one more kBadgesPerChest than the chest before it, matching the even
    // spacing along the bar.
    chest->require = DailyQuestManager::kBadgesPerChest * (i + 1);
    // Coins grow by 20 per chest: 20, 40, 60 and so on. The null is the icon slot of the reward,
    // left empty here.
    chest->Rewards = {{nullptr, ItemName::COIN, 20 + 20 * i}};
    // Every second chest adds magic tickets, with i / 2 rounding down: chest 1 gives 1, chest 3
    // gives 2.
    if (i % 2 == 1) chest->Rewards.push_back({nullptr, ItemName::TICKET_MAGIC, 1 + i / 2});
    // UiBuilder::Button returns the button, so the chest's picture is fetched from the same
    // object.
    chest->iChest = b->gameObject()->GetComponent<engine::ui::Image>();
    chest->tValue = Outlined(UiBuilder::Label(b->transform(), "tValue", "", 30, Color::White(), {0.5f, 0.0f},
                                              {0, -34}, {100, 40}), 2);
    engine::ui::Image* tick = UiBuilder::Image(b->transform(), "tick", "icon_tick", {0.5f, 0.0f}, {0, -30},
                                               {64, 64});
    tick->raycastTarget = false;
    chest->tick = tick->gameObject();
    b->onClick.Subscribe([chest] { chest->OnClick(); });
    control->chests.push_back(chest);
  }
  // Alpha 0 keeps the panel itself out of sight; it is there for its rect, which serves both as
  // the mask and as the scroll's viewport.
  engine::ui::Image* view = UiBuilder::Panel(page, "quest_view", Color(1, 1, 1, 0), kTop, {0, -200}, {880, 900});
  view->gameObject()->AddComponent<engine::ui::RectMask2D>();
  // The content hangs from the view's top and starts at the view's own height of 900, so there is
  // nothing to scroll until it is made taller.
  control->content = Box(view->transform(), "content", kTop, {}, {860, 900});
  auto* scroll = view->gameObject()->AddComponent<engine::ui::ScrollView>();
  scroll->content = engine::ui::RectTransform::Of(control->content->gameObject());
  scroll->viewport = engine::ui::RectTransform::Of(view->gameObject());
  scroll->horizontal = false;
  control->scroll = scroll;
  control->makeRow = [](engine::Transform* content) { return QuestRow(content); };
  // Sends the player to where a quest can be done. The login quest only needs the reward tab of
  // this same popup. The daily challenge has its own popup, so this one is hidden before the other
  // is shown. Any other quest type is played in the game scene.
  control->goTo = [popup](DailyQuestType type) {
    switch (type) {
      case DailyQuestType::LOGIN_GAME: popup->ShowTab(0); break;
      case DailyQuestType::PLAY_DAILY_CHALLENGE:
        PopupManager::HidePopup(PopupName::POPUP_DAILY);
        PopupManager::ShowPopup(PopupName::POPUP_DAILY_CHALLENGE, 0.9f);
        break;
      default: LumSceneManager::LoadScene(SceneName::scn_game); break;
    }
  };
}

// Builds the popup from the back forward, since later children are drawn over earlier ones:
// backdrop, panel, tabs, then the two pages. Along the way it hands the parts that change at run
// time to the popup, the tab switcher and the reward control.
void BuildDaily(engine::GameObject& root) {
  Parts::Backdrop(root);
  auto* popup = root.AddComponent<POPUP_DAILY>();
  engine::ui::Image* panel = Parts::Panel(root, "daily_reward", {980, 1560});
  engine::Transform* p = panel->transform();
  // Looked up before the tabs and hints add localized texts of their own, so the search can only
  // find what Parts::Panel made. The argument makes it look at inactive children too.
  popup->tTitle = panel->gameObject()->GetComponentInChildren<LocalizeUI>(true);
  Parts::CloseButton(p, "btn_close")->onClick.Subscribe([popup] { popup->Close(); });

  // The two tabs; the highlight is mirrored onto the tab shown.
  engine::Transform* tabs = Box(p, "tabs", kTop, {0, -150}, {880, 130});
  auto* tab = tabs->gameObject()->AddComponent<DailyTab>();
  // This box spans both tabs and is centred between them, so mirroring it about its middle carries
  // the lit image from -220 to 220, from one tab to the other. The lit image starts on the left,
  // over tab 0.
  engine::Transform* onOff = Box(tabs, "tabGroupOnOff", kMiddle, {}, {880, 130});
  engine::ui::Image* lit = UiBuilder::Image(onOff, "lit", "button_blue", kMiddle, {-220, 0}, {430, 124});
  lit->raycastTarget = false;
  tab->tabGroupOnOff = onOff->gameObject();
  const char* tabKeys[] = {"daily_reward", "daily_quests"};
  const char* tabNames[] = {"btn_tab_reward", "btn_tab_quests"};
  engine::GameObject* dots[2];
  for (int i = 0; i < 2; ++i) {
    // The cells are see-through and come after the highlight, so the lit image shows behind
    // whichever label it is under.
    engine::ui::Image* cell = UiBuilder::Panel(tabs, tabNames[i], Color(1, 1, 1, 0), kMiddle,
                                               {(i == 0 ? -220.0f : 220.0f), 0}, {430, 124});
    auto* button = cell->gameObject()->AddComponent<engine::ui::Button>();
    button->targetGraphic = cell;
    engine::ui::Text* t = Outlined(UiBuilder::Label(cell->transform(), "text", "", 42, Color::White(), kMiddle,
                                                    {0, 2}, {390, 100}), 3);
    t->wrap = false;
    UiBuilder::Localize(t, tabKeys[i]);
    dots[i] = Dot(cell->transform(), {-6, -6});
    // The index is captured by value, so each button keeps its own tab number after the loop has
    // ended.
    button->onClick.Subscribe([popup, i] { popup->ShowTab(i); });
  }
  // Dots follow tab order: 0 is the daily reward, 1 the quests.
  popup->notiDailyLogin = dots[0];
  popup->notiDailyQuest = dots[1];
  popup->tab = tab;

  // Tab 0: seven cards (three, three, and the big seventh) and the two buttons.
  engine::Transform* rewards = Box(p, "page_reward", kTop, {0, -275}, {900, 1300});
  auto* control = rewards->gameObject()->AddComponent<DailyRewardControl>();
  // A claimed reward is the moment to ask for reminders; once per process, the manager looked up when it fires.
  static const bool asksForReminders = [] {
    // A function-local static is initialised only the first time BuildDaily runs, so building the
    // popup again does not add a second handler. The handler holds no pointer to this popup, and
    // it does nothing if there is no manager when the event comes.
    DailyRewardControl::OnAskNotificationPermission().Subscribe([](bool) {
      if (NotificationManager* n = NotificationManager::Instance()) n->RequestNotificationPermission(1);
    });
    return true;
  }();
  (void)asksForReminders;
  for (int day = 0; day < 7; ++day) {
    const bool big = day == 6;
    const Vector2 size = big ? Vector2{880, 250} : Vector2{280, 290};
    // Small cards form a grid with steps of 300 across and 320 down, leaving gaps of 20 and 30.
    // Day 4 gives column 4 % 3 - 1 = 0 and row 4 / 3 = 1, so (0, -340). The seventh card starts at
    // -660, where a third row would begin, and takes the full width.
    const Vector2 at = big ? Vector2{0, -660} : Vector2{(day % 3 - 1) * 300.0f, -20 - (day / 3) * 320.0f};
    control->Cards.push_back(Card(rewards, day, at, size));
  }
  // The seventh card ends at -660 - 250 = -910, so both buttons at -1000 clear it by 90.
  control->bClaim = Parts::WideButton(rewards, "btn_daily_claim", "button_green", {}, "claim", kTop, {-220, -1000},
                                      {400, 150});
  control->bClaim->onClick.Subscribe([control] { control->OnClickClaim(); });
  control->bClaimExtra = Parts::WideButton(rewards, "btn_daily_bonus", "button_yellow", "icon_ticket_magic",
                                           "video_bonus", kTop, {220, -1000}, {400, 150});
  control->bClaimExtra->onClick.Subscribe([control] { control->OnClickClaimExtra(); });
  engine::ui::Text* hint = UiBuilder::Label(rewards, "bonus_hint", "", 32, Parts::kInkSoft, kTop, {0, -1170},
                                            {860, 60});
  UiBuilder::Localize(hint, "video_bonus_hint");
  popup->rewardControl = control;

  // Tab 1: today's quests.
  engine::Transform* quests = Box(p, "page_quests", kTop, {0, -240}, {900, 1300});
  BuildQuestsPage(quests, popup);
  // Same order as the tab buttons and the dots: the position in this list is the number passed to
  // ShowTab.
  tab->tabContentsList = {rewards->gameObject(), quests->gameObject()};
  // Only the reward page starts visible, in agreement with the highlight, which starts on the left
  // tab.
  quests->gameObject()->SetActive(false);
  root.SetActive(false);
}

// ---- Lucky spin ----

// A wheel with its six sectors; sector i sits i × rot degrees clockwise from the top.
engine::Transform* Wheel(engine::Transform* parent, const std::string& name, const std::string& art, bool paid,
                         std::vector<SpinElement*>& elements) {
  engine::ui::Image* disc = UiBuilder::Image(parent, name, art, kTop, {0, -60}, {720, 720});
  disc->raycastTarget = false;
  // The wheel turns about its hub.
  auto* discRect = engine::ui::RectTransform::Of(disc->gameObject());
  // The disc was placed by its top edge. Moving the pivot to the centre without lowering the
  // position by half of 720 would lift the wheel by 360, so the next line adds that half and the
  // disc stays 60 below the parent's top.
  discRect->SetPivot({0.5f, 0.5f});
  discRect->SetAnchoredPosition({0, -60 - 360});
  // One row per sector, in sector order clockwise from the top. Each table has to keep six rows,
  // since the loop below indexes 0 to 5, and at least one reward per row, since the icon is
  // attached to the first.
  struct Prize {
    int weight;
    std::vector<ItemRewardModule> reward;
  };
  // The weights add up to 100 in this table and in the next, so each can be read as a share in a
  // hundred. Keep the sum when changing one if that reading is to hold.
  const std::vector<Prize> free = {{30, {{nullptr, ItemName::COIN, 20}}},         {10, {{nullptr, ItemName::TICKET_MAGIC, 1}}},
                                   {25, {{nullptr, ItemName::COIN, 50}}},         {15, {{nullptr, ItemName::TICKET_SILVER, 2}}},
                                   {5, {{nullptr, ItemName::COIN, 200}}},         {15, {{nullptr, ItemName::TICKET_SILVER, 1}}}};
  const std::vector<Prize> bought = {{25, {{nullptr, ItemName::COIN, 200}}},      {15, {{nullptr, ItemName::TICKET_MAGIC, 3}}},
                                     {25, {{nullptr, ItemName::COIN, 300}}},      {15, {{nullptr, ItemName::TICKET_SILVER, 6}}},
                                     {5, {{nullptr, ItemName::COIN, 1000}}},      {15, {{nullptr, ItemName::TICKET_MAGIC, 5}}}};
  const std::vector<Prize>& prizes = paid ? bought : free;
  // The jackpots first pay a skin kept out of the random draw; once it is owned they pay their normal prize.
  auto fixedSkin = [](ItemName kind) -> std::optional<ItemRewardModule> {
    // Takes the first fixed skin of the wanted kind. If the list has none, the result is empty and
    // the sector simply keeps its normal prize.
    for (const SkinModule& sk : SkinManager::ListSkinFixed())
      if (sk.name == kind) return ItemRewardModule{nullptr, kind, sk.id};
    return std::nullopt;
  };
  std::optional<ItemRewardModule> firstTime[6];
  // The indexes tie skins to rows of the tables above. On the paid wheel they are sector 1 (3
  // magic tickets) and sector 4 (1000 coins); on the free wheel only sector 4 (200 coins).
  // Reordering a table moves the skin to a different normal prize.
  if (paid) {
    firstTime[1] = fixedSkin(ItemName::BACKGROUND_ID);
    firstTime[4] = fixedSkin(ItemName::BOARD_ID);
  } else {
    firstTime[4] = fixedSkin(ItemName::SCREW_ID);
  }
  for (int i = 0; i < 6; ++i) {
    // The sector's box is turned with it, so its prize reads upright at the top.
    engine::Transform* arm = Box(disc->transform(), "sector_" + std::to_string(i), kMiddle, {}, {10, 10});
    // Negative z turns clockwise, so sector 2 is at -120 degrees. Since the arm sits on the hub,
    // its contents at y = 230 swing out to the rim with it. Turning the disc by +60 * i cancels
    // the arm's angle and brings sector i upright under the pointer.
    arm->SetLocalEulerAngles({0, 0, -60.0f * i});
    auto* e = arm->gameObject()->AddComponent<SpinElement>();
    e->Weight = prizes[static_cast<size_t>(i)].weight;
    e->Reward = prizes[static_cast<size_t>(i)].reward;
    engine::Transform* normal = Box(arm, "groupRewardNormal", kMiddle, {0, 230}, {150, 170});
    e->uiNormal = RewardLine(normal, "reward", kMiddle, {}, 100, 40, true);
    // The tables leave the icon slot null; now that the sector's image exists, the sector's own
    // copy of the reward is pointed at it.
    e->Reward.front().iIcon = e->uiNormal->image;
    e->groupRewardNormal = normal->gameObject();
    // Sectors without a skin get no first-time group, and their RewardFirstTime and
    // groupRewardFirstTime are left untouched.
    if (const std::optional<ItemRewardModule>& skin = firstTime[i]) {
      engine::Transform* special = Box(arm, "groupRewardFirstTime", kMiddle, {0, 222}, {170, 190});
      engine::ui::Image* thumb = UiBuilder::Image(special, "skin", "panel_inner", kTop, {0, 0}, {124, 124});
      thumb->raycastTarget = false;
      thumb->preserveAspect = true;
      // Picture and prize are taken from the same skin entry, here and in RewardFirstTime below,
      // so the thumbnail shows what the sector pays.
      thumb->SetSprite(SkinManager::GetSkin(skin->name, skin->value, true));
      // White on a dark rim like the amounts, so it reads on the gold wheel too.
      engine::ui::Text* tag = Outlined(UiBuilder::Label(special, "skin_tag", "", 30, Color::White(), {0.5f, 0.0f},
                                                        {0, 10}, {170, 44}), 3);
      tag->outlineColor = Color(0.35f, 0.12f, 0.02f, 0.85f);
      tag->wrap = false;
      UiBuilder::Localize(tag, "new_skin");
      e->RewardFirstTime = ItemRewardModule{thumb, skin->name, skin->value};
      e->groupRewardFirstTime = special->gameObject();
    }
    // Appended in sector order, so an element's position in the list times 60 is its angle on the
    // wheel.
    elements.push_back(e);
  }
  // A child of the wheel's parent, not of the disc, so it stays still while the disc turns. It is
  // added after the disc to be drawn over its rim.
  engine::ui::Image* pointer = UiBuilder::Image(parent, name + "_pointer", "spin_pointer", kTop, {0, -20}, {110, 130});
  pointer->raycastTarget = false;
  return disc->transform();
}

// Lays two groups over the same area of the panel, one with the free wheel and one with the paid
// wheel. Each wheel fills its own element list, and the popup gets the disc to turn along with the
// group to show or hide.
void BuildSpin(engine::GameObject& root) {
  Parts::Backdrop(root);
  auto* popup = root.AddComponent<POPUP_SPIN>();
  engine::ui::Image* panel = Parts::Panel(root, "lucky_spin", {960, 1320});
  engine::Transform* p = panel->transform();
  Parts::CloseButton(p, "btn_close")->onClick.Subscribe([popup] { popup->Close(); });

  engine::Transform* free = Box(p, "groupSpin", kTop, {0, -110}, {900, 1180});
  popup->groupSpin = free->gameObject();
  popup->sprinBoard = Wheel(free, "sprinBoard", "spin_wheel", false, popup->SpinElements);
  // The wheel reaches down to -60 - 720 = -780 within the group, so the button at -860 leaves 80
  // below it. The paid group uses the same heights.
  popup->bSpin = Parts::WideButton(free, "btn_spin_free", "button_green", "icon_lucky_wheel", "spin", kTop, {0, -860},
                                   {460, 160});
  popup->bSpin->onClick.Subscribe([popup] { popup->OnClickSpin(); });
  engine::ui::Text* cost = UiBuilder::Label(free, "spin_cost", "", 34, Parts::kInkSoft, kTop, {0, -1040}, {860, 60});
  UiBuilder::Localize(cost, "spin_free_hint");

  engine::Transform* paid = Box(p, "groupSpinIAP", kTop, {0, -110}, {900, 1180});
  popup->groupSpinIAP = paid->gameObject();
  popup->spinBoardIAP = Wheel(paid, "spinBoardIAP", "spin_wheel_gold", true, popup->SpinElementsIAP);
  popup->bSpinIAP = Parts::WideButton(paid, "btn_spin_iap", "button_yellow", "icon_lucky_wheel", "spin_again", kTop,
                                      {-210, -860}, {400, 160});
  popup->bSpinIAP->onClick.Subscribe([popup] { popup->OnClickSpinIAP(); });
  popup->bNoThanks = Parts::WideButton(paid, "btn_no_thanks", "button_grey", {}, "no_thanks", kTop, {210, -860},
                                       {360, 160});
  popup->bNoThanks->onClick.Subscribe([popup] { popup->OnClickNoThanks(); });
  engine::ui::Text* offer = UiBuilder::Label(paid, "spin_offer", "", 34, Parts::kInkSoft, kTop, {0, -1040},
                                             {860, 60});
  UiBuilder::Localize(offer, "spin_again_hint");
  // The paid group starts hidden, so the popup opens on the free wheel and the two do not show
  // through each other.
  paid->gameObject()->SetActive(false);
  root.SetActive(false);
}

// The reward panel: up to five lines in a row, scaled by the panel to their count.
void BuildSpinReward(engine::GameObject& root) {
  Parts::Backdrop(root);
  auto* popup = root.AddComponent<POPUP_SPIN_REWARD>();
  engine::ui::Image* panel = Parts::Panel(root, "your_reward", {900, 620});
  engine::Transform* p = panel->transform();
  engine::Transform* holder = Box(p, "holder", kMiddle, {0, 40}, {840, 260});
  popup->holder = holder;
  // All five lines are made up front, 200 apart and centred on the third: x runs -400, -200, 0,
  // 200, 400.
  for (int i = 0; i < 5; ++i)
    popup->RewardItems.push_back(
        RewardLine(holder, "reward_" + std::to_string(i), kMiddle, {(i - 2) * 200.0f, 0}, 150, 54, true, Parts::kInk));
  // This panel has no close button in its corner, unlike the other popups here; the ok button is
  // what calls Close.
  Parts::WideButton(p, "btn_reward_ok", "button_green", {}, "ok", {0.5f, 0.0f}, {0, 60}, {360, 140})
      ->onClick.Subscribe([popup] { popup->Close(); });
  root.SetActive(false);
}

// ---- Spring treasure ----

SpringTreasureItem* TreasureStep(engine::Transform* parent, const std::string& name, bool copy) {
  // Every step is created at the same spot at the ladder's top. The positions are kept apart from
  // the items, in the popup's AllItemsPos.
  engine::ui::Image* back = UiBuilder::Image(parent, name, "panel_inner", kTop, {}, {860, 250});
  back->raycastTarget = false;
  auto* item = back->gameObject()->AddComponent<SpringTreasureItem>();
  // Marks the one extra row made as a copy source, so the item can tell itself from the regular
  // steps.
  item->isPrefabItem = copy;
  engine::Transform* b = back->transform();
  engine::ui::Image* badge = UiBuilder::Image(b, "step", "icon_flower", kLeft, {20, 0}, {130, 130});
  badge->raycastTarget = false;
  item->tStep = Outlined(UiBuilder::Label(badge->transform(), "tStep", "", 44, Color::White(), kMiddle, {0, -2},
                                          {110, 70}), 3);
  // Two reward lines are made for every step. Each is 90 * 2.8 = 252 wide, so the step of 250 puts
  // the second right after the first, at 435.
  for (int i = 0; i < 2; ++i)
    item->ItemRewardUIs.push_back(
        RewardLine(b, "reward_" + std::to_string(i), kLeft, {185.0f + i * 250.0f, 0}, 90, 44, false, Parts::kInk));
  item->bClaim = Parts::WideButton(b, "btn_treasure_claim", "button_green", {}, "claim", kRight, {-24, 0}, {220, 120});
  item->bClaim->onClick.Subscribe([item] { item->OnClickClaim(); });
  // Buy lies exactly over claim, so a step is meant to show one of them at a time; both are wired
  // here and neither is hidden.
  item->bIAP = Parts::WideButton(b, "btn_treasure_buy", "button_yellow", {}, "buy", kRight, {-24, 0}, {220, 120});
  item->bIAP->onClick.Subscribe([item] { item->OnClickIAP(); });
  engine::ui::Image* lock = UiBuilder::Image(b, "icLock", "icon_lock", kLeft, {100, -45}, {70, 70});
  lock->raycastTarget = false;
  item->icLock = lock->gameObject();
  // Lock and tick share one place at the badge's lower right, as marks for different states of the
  // step.
  engine::ui::Image* tick = UiBuilder::Image(b, "icTick", "icon_tick", kLeft, {100, -45}, {70, 70});
  tick->raycastTarget = false;
  item->icTick = tick->gameObject();
  return item;
}

void BuildSpringTreasure(engine::GameObject& root) {
  Parts::Backdrop(root);
  auto* popup = root.AddComponent<POPUP_SPRING_TREASURE>();
  engine::ui::Image* panel = Parts::Panel(root, "spring_treasure", {960, 1480});
  engine::Transform* p = panel->transform();
  Parts::CloseButton(p, "btn_close")->onClick.Subscribe([popup] { popup->Close(); });
  engine::ui::Text* desc = UiBuilder::Label(p, "desc", "", 36, Parts::kInkSoft, kTop, {0, -120}, {860, 90});
  UiBuilder::Localize(desc, "spring_treasure_desc");
  engine::Transform* ladder = Box(p, "ladder", kTop, {0, -230}, {860, 1200});
  // Slot k and item k belong together, so both lists grow in the same pass. Slots are 290 apart
  // for rows 250 tall, a gap of 40; the fourth starts at -870 and ends at -1120, inside the 1200
  // high ladder.
  for (int k = 0; k < 4; ++k) {
    popup->AllItemsPos.push_back({0, -290.0f * k});
    popup->Items.push_back(TreasureStep(ladder, "step_" + std::to_string(k), false));
  }
  // The spare row has the same build as the others but stays out of Items and is hidden, so it
  // does not count as a step.
  popup->itPrefab = TreasureStep(ladder, "step_copy", true);
  popup->itPrefab->gameObject()->SetActive(false);
  root.SetActive(false);
}

// ---- Win streak ----

TowerSegment* Floor() {
  // Created without a parent, so whoever calls the factory has to attach the floor to the tower.
  // It is anchored and pivoted at its bottom centre, so floors stack by raising y.
  engine::GameObject* o = engine::ui::RectTransform::Create("floor");
  engine::ui::RectTransform::Of(o)->Place({0.5f, 0.0f}, {}, {520, 130});
  auto* seg = o->AddComponent<TowerSegment>();
  engine::ui::Image* base = UiBuilder::Image(o->transform(), "iLevelBase", "panel_inner", kMiddle, {}, {520, 124});
  base->raycastTarget = false;
  seg->iLevelBase = base;
  // The green is partly transparent, so the base shows through it. It fills vertically over the
  // base and starts empty; the level text is added after it and stays readable on top.
  engine::ui::Image* progress = UiBuilder::Panel(o->transform(), "iProgress", Color::FromRgba8(98, 200, 92, 90),
                                                 kMiddle, {}, {500, 110});
  progress->type = engine::ui::ImageType::Filled;
  progress->fillMethod = engine::ui::FillMethod::Vertical;
  progress->fillAmount = 0;
  progress->raycastTarget = false;
  seg->iProgress = progress;
  seg->tLevel = UiBuilder::Label(o->transform(), "tLevel", "", 54, Parts::kInk, kMiddle, {}, {300, 110});
  seg->tLevel->bold = true;
  return seg;
}

void BuildWinStreak(engine::GameObject& root) {
  Parts::Backdrop(root);
  auto* popup = root.AddComponent<POPUP_WIN_STREAK>();
  engine::ui::Image* panel = Parts::Panel(root, "win_streak", {900, 1500});
  engine::Transform* p = panel->transform();
  Parts::CloseButton(p, "btn_close")->onClick.Subscribe([popup] { popup->Close(); });
  engine::ui::Image* view = UiBuilder::Panel(p, "viewport", Color(0.35f, 0.22f, 0.12f, 0.25f), kTop, {0, -130},
                                             {760, 1300});
  view->gameObject()->AddComponent<engine::ui::RectMask2D>();
  engine::GameObject* content = engine::ui::RectTransform::Create("content", view->transform());
  // Anchored to the viewport's bottom, so the tower keeps its foot there and extra height goes
  // upward. It starts at the viewport's size of 760 x 1300.
  engine::ui::RectTransform::Of(content)->Place({0.5f, 0.0f}, {}, {760, 1300});
  // The two roof pieces the floors are placed under.
  engine::GameObject* cap = engine::ui::RectTransform::Create("roof_ledge", content->transform());
  // The ledge and the roof share the floors' bottom centre anchor, so one y scale serves all the
  // pieces. Both start at y = 0 and have to be raised once the height of the tower is known.
  engine::ui::RectTransform::Of(cap)->Place({0.5f, 0.0f}, {}, {600, 60});
  UiBuilder::Image(cap->transform(), "plate", "panel_header", kMiddle, {}, {600, 60})->raycastTarget = false;
  engine::GameObject* roof = engine::ui::RectTransform::Create("roof", content->transform());
  engine::ui::RectTransform::Of(roof)->Place({0.5f, 0.0f}, {}, {300, 160});
  UiBuilder::Image(roof->transform(), "flag", "icon_star", kMiddle, {}, {150, 150})->raycastTarget = false;
  popup->content = content->transform();
  // A factory instead of a hidden template: each call builds a fresh floor, so no spare one has to
  // be kept in the scene.
  popup->towerPrefab = [] { return Floor(); };
  auto* scroll = view->gameObject()->AddComponent<engine::ui::ScrollView>();
  scroll->content = engine::ui::RectTransform::Of(content);
  scroll->viewport = engine::ui::RectTransform::Of(view->gameObject());
  scroll->horizontal = false;
  scroll->vertical = true;
  root.SetActive(false);
}

// These objects are the only users of the builders above, which are private to this file: without
// its line here a popup's layout cannot be reached. They are constructed during static
// initialisation, so PopupResourcePath must not rely on globals of other files that may not be set
// up yet.
const engine::PrefabRegistrar kDaily(PopupResourcePath(PopupName::POPUP_DAILY), &BuildDaily);
const engine::PrefabRegistrar kSpin(PopupResourcePath(PopupName::POPUP_SPIN), &BuildSpin);
const engine::PrefabRegistrar kSpinReward(PopupResourcePath(PopupName::POPUP_SPIN_REWARD), &BuildSpinReward);
const engine::PrefabRegistrar kTreasure(PopupResourcePath(PopupName::POPUP_SPRING_TREASURE), &BuildSpringTreasure);
const engine::PrefabRegistrar kWinStreak(PopupResourcePath(PopupName::POPUP_WIN_STREAK), &BuildWinStreak);

}  // namespace
}  // namespace game
