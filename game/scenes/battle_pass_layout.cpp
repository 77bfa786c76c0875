// The battle pass popup's layout ("Popups/POPUP_BATTLE_PASS"): the pass header, the scrolling list of level
// cells with their free and master rewards, the pass bank, the master-pass offer, the waiting group and the
// claim-all panel.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/prefabs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/battle_pass/battle_pass_bank.h"
#include "game/battle_pass/battle_pass_item.h"
#include "game/battle_pass/battle_pass_manager.h"
#include "game/battle_pass/claim_all_battle_pass_control.h"
#include "game/battle_pass/pass_cell_ui.h"
#include "game/battle_pass/pass_sticky_header.h"
#include "game/battle_pass/popup_battle_pass.h"
#include "game/frontend/popup_manager.h"
#include "game/frontend/popup_name.h"
#include "game/profile/item_manager.h"
#include "game/scenes/art_sprites.h"
#include "game/scenes/popup_layout_parts.h"
#include "game/scenes/ui_builder.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;
using Parts = PopupLayoutParts;
// Offsets from kTop run downwards as negative y, so {0, -1340} lies 1340 below the parent's top
// edge; offsets from kMiddle count from its centre.
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kMiddle{0.5f, 0.5f};
const Color kShadow{0, 0, 0, 0.35f};
const Color kGold = Color::FromRgba8(255, 196, 64, 255);

// The label starts out empty: the caller sets its text, passes it to Localize, or hands the
// pointer to a component that can fill it in later.
engine::ui::Text* Bold(engine::Transform* parent, const std::string& name, int size, Color color, Vector2 anchor,
                       Vector2 at, Vector2 box) {
  engine::ui::Text* t = UiBuilder::Label(parent, name, "", size, color, anchor, at, box);
  t->bold = true;
  t->wrap = false;
  t->bestFit = true;
  return t;
}

// Two nested images: a dark frame of the given size and, in its middle, a fill 20 narrower and 18
// lower, so a {620, 70} bar has a {600, 52} fill. The fill is what is returned and what carries
// the plain name, so a label parented to the result sits on the fill, not the frame.
engine::ui::Image* Bar(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size,
                       Color fill) {
  engine::ui::Image* frame = UiBuilder::Image(parent, name + "_frame", "panel_dark", anchor, at, size);
  frame->raycastTarget = false;
  engine::ui::Image* bar =
      UiBuilder::Panel(frame->transform(), name, fill, kMiddle, {}, {size.x - 20, size.y - 18});
  bar->type = engine::ui::ImageType::Filled;
  bar->fillMethod = engine::ui::FillMethod::Horizontal;
  bar->raycastTarget = false;
  return bar;
}

// Returns the dot, so that hiding it hides the number with it, and writes the number's label to
// *text, which must not be a null pointer.
engine::GameObject* Badge(engine::Transform* parent, const std::string& name, Vector2 at, engine::ui::Text** text) {
  engine::ui::Image* dot = UiBuilder::Image(parent, name, "badge_dot", kMiddle, at, {64, 64});
  dot->raycastTarget = false;
  *text = Bold(dot->transform(), "count", 34, Color::White(), kMiddle, {0, 0}, {56, 50});
  return dot->gameObject();
}

// One reward of a cell: the tappable card, its picture and amount, claim button, claimed tick and lock.
BattlePassItem* Reward(engine::Transform* cell, int row, bool vip, Vector2 at, POPUP_BATTLE_PASS* popup) {
  // Row and side together keep the names apart: row 3 gives bp_vip_3 and btn_claim_vip_3 on one
  // side, bp_free_3 and btn_claim_free_3 on the other.
  const std::string tag = std::string(vip ? "vip_" : "free_") + std::to_string(row);
  engine::ui::Button* card = UiBuilder::Button(cell, "bp_" + tag, vip ? "button_yellow" : "button_blue", kMiddle, at,
                                               {300, 180});
  auto* item = card->gameObject()->AddComponent<BattlePassItem>();
  item->level = row;
  item->isVIP = vip;
  item->icon = UiBuilder::Image(card->transform(), "icon", "icon_coin", kMiddle, {-60, 14}, {110, 110});
  // Pictures lying on the card give up their taps, so a tap on the coin still reaches the card
  // button under it.
  item->icon->raycastTarget = false;
  item->amount = Bold(card->transform(), "amount", 44, Color::White(), kMiddle, {50, 14}, {120, 70});
  item->amount->outlineWidth = 3;
  item->amount->outlineColor = kShadow;
  engine::ui::Button* claim = Parts::WideButton(card->transform(), "btn_claim_" + tag, "button_green", {}, "claim",
                                                kMiddle, {0, -58}, {220, 70});
  // The claim button and the card around it both end in the same OnClick, so the item, not this
  // layout, decides what a tap does. The lambda copies the pointer because the local variable ends
  // with this function.
  claim->onClick.Subscribe([item] { item->OnClick(); });
  item->claimButton = claim->gameObject();
  engine::ui::Image* tick = UiBuilder::Image(card->transform(), "claimed", "icon_tick", kMiddle, {100, 50}, {80, 80});
  tick->raycastTarget = false;
  item->claimedMark = tick->gameObject();
  engine::ui::Image* lock = UiBuilder::Image(card->transform(), "lock", "icon_lock", kMiddle, {128, 64}, {54, 54});
  lock->raycastTarget = false;
  item->lockMark = lock->gameObject();
  // The item gets a callback instead of the popup itself. The captured pointer is a plain one, so
  // the popup must live at least as long as its cells.
  item->openBuyPanel = [popup] { popup->ShowBuyPanel(); };
  card->onClick.Subscribe([item] { item->OnClick(); });
  return item;
}

PassCellUI* Cell(engine::ui::RectTransform* list, int row, POPUP_BATTLE_PASS* popup) {
  engine::GameObject* g = engine::ui::RectTransform::Create("cell_" + std::to_string(row), list->transform());
  // Rows count from 0 and start 10 below the header, one kCellHeight apart. Each cell is 16
  // shorter than that step, which leaves a gap of 16 between neighbours. Row 2 sits at
  // -kHeaderHeight - 2 * kCellHeight - 10.
  engine::ui::RectTransform::Of(g)->Place(kTop, {0, -POPUP_BATTLE_PASS::kHeaderHeight - row * POPUP_BATTLE_PASS::kCellHeight - 10},
                                          {900, POPUP_BATTLE_PASS::kCellHeight - 16});
  engine::Transform* c = g->transform();
  auto* cell = g->AddComponent<PassCellUI>();
  cell->row = row;
  // Made before the back and a little larger, 900 x 204 against 880 x 190, so it shows only as a
  // rim of 10 at the sides and 7 above and below.
  cell->highlight = UiBuilder::Panel(c, "highlight", Color(1.0f, 0.85f, 0.3f, 0.55f), kMiddle, {}, {900, 204});
  cell->highlight->raycastTarget = false;
  UiBuilder::Image(c, "back", "panel_inner", kMiddle, {}, {880, 190})->raycastTarget = false;
  engine::ui::Image* star = UiBuilder::Image(c, "level", "icon_star", kMiddle, {0, 26}, {120, 120});
  star->raycastTarget = false;
  cell->levelLabel = Bold(star->transform(), "levelLabel", 46, Color::White(), kMiddle, {0, -4}, {90, 64});
  cell->levelLabel->outlineWidth = 3;
  cell->levelLabel->outlineColor = Color(0.45f, 0.25f, 0.0f, 0.9f);
  cell->bar = Bar(c, "bar", kMiddle, {0, -50}, {130, 34}, Color::FromRgba8(120, 210, 90, 255));
  // The rewards stand 280 to either side of the centre, the same distance as the head_free and
  // head_master titles in the header; move them together or the columns no longer line up.
  cell->freeItem = Reward(c, row, false, {-280, 0}, popup);
  cell->vipItem = Reward(c, row, true, {280, 0}, popup);
  // Shares its spot with the progress bar and is larger and made later, so it covers the bar while
  // it is active. PassCellUI holds buyButton to switch it.
  engine::ui::Button* buy = UiBuilder::Button(c, "btn_buy_tickets_" + std::to_string(row), "button_grey", kMiddle,
                                              {0, -50}, {150, 60});
  UiBuilder::Image(buy->transform(), "coin", "icon_coin", {0.0f, 0.5f}, {6, 0}, {50, 50})->raycastTarget = false;
  cell->priceText = Bold(buy->transform(), "price", 36, PassCellUI::kAffordable, kMiddle, {22, 0}, {90, 50});
  buy->onClick.Subscribe([cell] { cell->OnClickBuy(); });
  cell->buyButton = buy->gameObject();
  cell->openShop = [] {
    // The shop lives on the home strip; from here the pass closes so the player can go there.
    PopupManager::HidePopup(PopupName::POPUP_BATTLE_PASS);
  };
  return cell;
}

// Builds the popup under root and hands each part to the component that drives it. Siblings made
// later are drawn over earlier ones, so the order of the blocks matters: list, header holder,
// lower rows, then the overlay panels. The popup component is added early because the callbacks
// capture its pointer.
void BuildBattlePass(engine::GameObject& root) {
  // The cells pick their reward pictures by name; every item's picture is painted before they look.
  for (const ItemModule& item : ItemManager::DefaultCatalogue()) ArtSprites::Install(item.itemIcon);
  Parts::Backdrop(root);
  auto* popup = root.AddComponent<POPUP_BATTLE_PASS>();
  engine::ui::Image* panel = Parts::Panel(root, "battle_pass", {980, 1700});
  engine::Transform* p = panel->transform();
  Parts::CloseButton(p, "btn_bp_close")->onClick.Subscribe([popup] { popup->Close(); });

  // The list; its first child is the pass header, which stays on top while the cells scroll under it.
  constexpr float kListTop = -50, kListHeight = 1200;
  engine::GameObject* view = engine::ui::RectTransform::Create("viewport", p);
  engine::ui::RectTransform::Of(view)->Place(kTop, {0, kListTop}, {920, kListHeight});
  // With alpha 0 this image shows nothing, but unlike the decorative pictures its raycastTarget is
  // not cleared, so a drag that starts between two cells still has something to land on.
  auto* hit = view->AddComponent<engine::ui::Image>();
  hit->color = Color(1, 1, 1, 0);
  // Clips the cells to the viewport. The header escapes this when it moves to headerHolder, which
  // is a child of the panel and not of the viewport.
  view->AddComponent<engine::ui::RectMask2D>();
  engine::GameObject* content = engine::ui::RectTransform::Create("content", view->transform());
  // The content's height is fixed here from the level count, before any cell exists: 10 levels
  // give the header plus 10 cells plus 20. More rows than this would run past the end of the
  // content.
  const int rows = BattlePassManager::LevelCount();
  engine::ui::RectTransform::Of(content)->Place(
      kTop, {0, 0}, {920, POPUP_BATTLE_PASS::kHeaderHeight + rows * POPUP_BATTLE_PASS::kCellHeight + 20});
  auto* scroll = view->AddComponent<engine::ui::ScrollView>();
  scroll->content = engine::ui::RectTransform::Of(content);
  scroll->viewport = engine::ui::RectTransform::Of(view);
  popup->content = engine::ui::RectTransform::Of(content);
  // Cells are not built here. The popup calls this with the list and a row number for each one it
  // wants, so their cost is not part of this function.
  popup->makeCell = [popup](engine::ui::RectTransform* list, int row) { return Cell(list, row, popup); };

  // Header: season dates and the info button, pass level, tickets, season countdown, the column heads.
  engine::GameObject* headerObject = engine::ui::RectTransform::Create("passHeader", content->transform());
  engine::ui::RectTransform* header = engine::ui::RectTransform::Of(headerObject);
  header->Place(kTop, {0, 0}, {920, POPUP_BATTLE_PASS::kHeaderHeight});
  engine::Transform* h = headerObject->transform();
  // The panel's own cream under everything, so no cell shows through the header once it sticks.
  UiBuilder::Panel(h, "backing", Color::FromRgba8(250, 237, 215, 255), kMiddle, {}, {920, POPUP_BATTLE_PASS::kHeaderHeight})
      ->raycastTarget = false;
  UiBuilder::Image(h, "plate", "panel_inner", kMiddle, {0, 4}, {920, POPUP_BATTLE_PASS::kHeaderHeight - 8})
      ->raycastTarget = false;
  // Over the plate once the list scrolls: the header turns into a raised card with the cells passing under it.
  engine::ui::Image* fade = UiBuilder::Image(h, "fade", "panel", kMiddle, {0, 4}, {920, POPUP_BATTLE_PASS::kHeaderHeight - 8});
  fade->raycastTarget = false;
  fade->color = Color(1, 1, 1, 0);
  popup->seasonTitle = Bold(h, "seasonTitle", 40, Parts::kInk, kTop, {-30, -46}, {700, 60});
  engine::ui::Button* info = UiBuilder::Button(h, "btn_bp_info", "button_blue", kTop, {390, -48}, {92, 92});
  engine::ui::Text* glyph = Bold(info->transform(), "i", 60, Color::White(), kMiddle, {0, 2}, {70, 80});
  glyph->text = "i";
  glyph->outlineWidth = 3;
  glyph->outlineColor = kShadow;
  info->onClick.Subscribe([popup] { popup->ShowInfo(); });
  engine::ui::Image* star = UiBuilder::Image(h, "pass_level", "icon_star", kTop, {-340, -170}, {170, 170});
  star->raycastTarget = false;
  popup->textLevel = Bold(star->transform(), "textLevel", 64, Color::White(), kMiddle, {0, -6}, {120, 90});
  popup->textLevel->outlineWidth = 4;
  popup->textLevel->outlineColor = Color(0.45f, 0.25f, 0.0f, 0.9f);
  popup->mainBar = Bar(h, "mainBar", kTop, {90, -140}, {620, 70}, Color::FromRgba8(120, 210, 90, 255));
  popup->textTickets = Bold(popup->mainBar->transform(), "textTickets", 42, Color::White(), kMiddle, {0, 2}, {400, 56});
  popup->textTickets->outlineWidth = 3;
  popup->textTickets->outlineColor = kShadow;
  engine::ui::Text* time = Bold(h, "textTime", 38, Parts::kInkSoft, kTop, {90, -218}, {620, 56});
  popup->timeLabels.push_back(time);
  engine::ui::Text* free = Bold(h, "head_free", 44, Parts::kInk, kTop, {-280, -306}, {300, 60});
  UiBuilder::Localize(free, "free");
  engine::ui::Text* master = Bold(h, "head_master", 44, Color::FromRgba8(190, 120, 20, 255), kTop, {280, -306},
                                  {320, 60});
  UiBuilder::Localize(master, "master_pass");
  // A badge is a child of its column title, so it goes along when the header moves to the holder.
  // Its number label is written straight into the popup's field through the last argument.
  popup->badgeFree = Badge(free->transform(), "badgeFree", {120, 10}, &popup->badgeFreeText);
  popup->badgeVip = Badge(master->transform(), "badgeVip", {180, 10}, &popup->badgeVipText);
  // Waiting for the next season: covers the level and the bar.
  engine::ui::Image* waiting = UiBuilder::Image(h, "waitingGroup", "panel_dark", kTop, {0, -170}, {900, 190});
  popup->waitingLabel = Bold(waiting->transform(), "waitingLabel", 50, Color::White(), kMiddle, {}, {840, 80});
  popup->waitingGroup = waiting->gameObject();

  // The fixed holder the header moves into, over the top of the list.
  engine::GameObject* holder = engine::ui::RectTransform::Create("headerHolder", p);
  // Same anchor, offset and size as the header has at the top of the unscrolled list, so the
  // header keeps its place on screen when it changes parent. Made after the viewport, the holder
  // is drawn over the cells.
  engine::ui::RectTransform::Of(holder)->Place(kTop, {0, kListTop}, {920, POPUP_BATTLE_PASS::kHeaderHeight});
  auto* sticky = popup->gameObject()->AddComponent<PassStickyHeader>();
  sticky->header = header;
  sticky->list = popup->content;
  sticky->holder = engine::ui::RectTransform::Of(holder);
  sticky->fade = fade;
  popup->stickyHeader = sticky;

  // The bank.
  engine::ui::Image* bankRow = UiBuilder::Image(p, "bank", "panel_inner", kTop, {0, -1340}, {900, 150});
  auto* bank = bankRow->gameObject()->AddComponent<BattlePassBank>();
  engine::ui::Text* bankTitle = Bold(bankRow->transform(), "title", 40, Parts::kInk, {0.0f, 0.5f}, {24, 36},
                                     {300, 56});
  bankTitle->alignment = engine::TextAnchor::MiddleLeft;
  UiBuilder::Localize(bankTitle, "pass_bank");
  bank->bar = Bar(bankRow->transform(), "bankBar", {0.0f, 0.5f}, {24, -30}, {420, 48}, kGold);
  bank->progressText = Bold(bank->bar->transform(), "progress", 32, Color::White(), kMiddle, {0, 2}, {380, 40});
  bank->coinIcon = UiBuilder::Image(bankRow->transform(), "coin", "icon_coin", kMiddle, {90, 0}, {80, 80});
  bank->coinIcon->raycastTarget = false;
  bank->coinsText = Bold(bankRow->transform(), "coins", 44, Parts::kInk, kMiddle, {180, 0}, {120, 60});
  engine::ui::Button* bankClaim = Parts::WideButton(bankRow->transform(), "btn_bp_bank", "button_green", {}, "claim",
                                                    {1.0f, 0.5f}, {-20, 0}, {200, 90});
  bankClaim->onClick.Subscribe([bank] { bank->OnClick(); });
  bank->claimButton = bankClaim->gameObject();
  // Lies over the claim button at the right edge, so only one of the two should be active at a
  // time; the bank holds both objects to switch between them.
  engine::ui::Image* bankTick = UiBuilder::Image(bankRow->transform(), "claimed", "icon_tick", {1.0f, 0.5f},
                                                 {-70, 0}, {90, 90});
  bankTick->raycastTarget = false;
  bank->claimedMark = bankTick->gameObject();
  bank->openBuyPanel = [popup] { popup->ShowBuyPanel(); };
  popup->bank = bank;

  // Master pass held / offered.
  engine::GameObject* held = engine::ui::RectTransform::Create("masterGroup", p);
  // masterGroup and noMasterGroup take up the same place and size, and neither is switched off
  // here: the popup has to show one and hide the other, depending on whether the master pass is
  // held.
  engine::ui::RectTransform::Of(held)->Place(kTop, {0, -1530}, {900, 140});
  UiBuilder::Image(held->transform(), "crown", "icon_vip", kMiddle, {-230, 0}, {110, 110})->raycastTarget = false;
  UiBuilder::Localize(Bold(held->transform(), "label", 50, Color::FromRgba8(190, 120, 20, 255), kMiddle, {60, 0},
                           {500, 80}),
                      "master_pass");
  popup->masterGroup = held;
  engine::GameObject* offer = engine::ui::RectTransform::Create("noMasterGroup", p);
  engine::ui::RectTransform::Of(offer)->Place(kTop, {0, -1530}, {900, 140});
  Parts::WideButton(offer->transform(), "btn_bp_buy_master", "button_yellow", "icon_vip", "buy_master_pass", kMiddle,
                    {}, {620, 140})
      ->onClick.Subscribe([popup] { popup->ShowBuyPanel(); });
  popup->noMasterGroup = offer;


  // The buy-master-pass panel.
  engine::ui::Image* buyDim = UiBuilder::Panel(p, "buyPanel", Color(0, 0, 0, 0.45f), kMiddle, {0, 20}, {980, 1700});
  engine::ui::Image* buy = UiBuilder::Image(buyDim->transform(), "card", "panel", kMiddle, {0, 0}, {820, 700});
  UiBuilder::Image(buy->transform(), "crown", "icon_vip", kTop, {0, -140}, {200, 200})->raycastTarget = false;
  UiBuilder::Localize(Bold(buy->transform(), "title", 60, Parts::kInk, kTop, {0, -290}, {700, 90}), "master_pass");
  popup->buyStatus = UiBuilder::Label(buy->transform(), "status", "", 36, Color::FromRgba8(200, 60, 40, 255), kTop,
                                      {0, -410}, {720, 100});
  Parts::WideButton(buy->transform(), "btn_bp_master_buy", "button_green", {}, "buy", kTop, {0, -560}, {440, 140})
      ->onClick.Subscribe([popup] { popup->OnClickBuyMasterPass(); });
  Parts::CloseButton(buy->transform(), "btn_bp_buy_close")->onClick.Subscribe([buyDim] {
    buyDim->gameObject()->SetActive(false);
  });
  popup->buyPanel = buyDim->gameObject();

  // The claim-all panel.
  engine::ui::Image* allDim = UiBuilder::Panel(p, "claimAll", Color(0, 0, 0, 0.45f), kMiddle, {0, 20}, {980, 1700});
  engine::ui::Image* all = UiBuilder::Image(allDim->transform(), "card", "panel", kMiddle, {0, -40}, {900, 820});
  auto* claimAll = allDim->gameObject()->AddComponent<ClaimAllBattlePassControl>();
  UiBuilder::Localize(Bold(all->transform(), "title", 56, Parts::kInk, kTop, {0, -80}, {700, 80}), "claim_all");
  // Captures by reference, which works because it is called only while this function runs. The
  // stored callbacks copy their pointers instead, since they run after the locals are gone.
  auto row = [&](const std::string& name, float y) {
    engine::GameObject* g = engine::ui::RectTransform::Create(name, all->transform());
    engine::ui::RectTransform::Of(g)->Place(kTop, {0, y}, {840, 160});
    return g->transform();
  };
  claimAll->freeContainer = row("freeContainer", -170);
  claimAll->vipContainer = row("vipContainer", -360);
  // Makes one reward picture and returns it. r indexes the reward table directly, so it must be a
  // valid row; vip picks the master or the free reward of that row.
  claimAll->makeItem = [](engine::Transform* container, int r, bool vip) {
    const auto& rows = BattlePassManager::rewardDB().Rewards;
    const BattlePassRewardLine& line = vip ? rows[static_cast<size_t>(r)].VIPReward : rows[static_cast<size_t>(r)].FreeReward;
    // Counted before the new icon is added, so it is the new icon's own place. Icons are 96 wide
    // and stand 104 apart: the first is at 0, the fourth, with index 3, at 312.
    const int index = static_cast<int>(container->childCount());
    // A null result, for a reward that names no known item, falls back to the coin picture.
    const ItemModule* item = ItemManager::GetItem(line.name);
    engine::ui::Image* icon = UiBuilder::Image(container, "reward_" + std::to_string(r),
                                               item ? item->itemIcon : std::string("icon_coin"), {0.0f, 0.5f},
                                               {static_cast<float>(index % 8) * 104, 0}, {96, 96});
    icon->raycastTarget = false;
    return icon;
  };
  engine::ui::Button* claim = Parts::WideButton(all->transform(), "btn_claim_all", "button_green", {}, "claim_all",
                                                kTop, {-200, -640}, {360, 140});
  claim->onClick.Subscribe([claimAll] { claimAll->Claim(); });
  claimAll->claimButton = claim->gameObject();
  engine::ui::Button* allBuy = Parts::WideButton(all->transform(), "btn_claim_all_buy", "button_yellow", "icon_vip",
                                                 "buy_master_pass", kTop, {200, -640}, {360, 140});
  allBuy->onClick.Subscribe([popup] { popup->ShowBuyPanel(); });
  claimAll->buyButton = allBuy->gameObject();
  popup->claimAll = claimAll;

  // The info panel: how the pass works, over everything else.
  engine::ui::Image* infoDim = UiBuilder::Panel(p, "infoPanel", Color(0, 0, 0, 0.45f), kMiddle, {0, 20}, {980, 1700});
  engine::ui::Image* card = UiBuilder::Image(infoDim->transform(), "card", "panel", kMiddle, {0, 0}, {880, 1260});
  engine::Transform* ic = card->transform();
  UiBuilder::Localize(Bold(ic, "title", 56, Parts::kInk, kTop, {0, -80}, {760, 80}), "pass_info_title");
  struct Line {
    const char* icon;
    const char* key;
  };
  const Line lines[] = {{"icon_star", "pass_info_tickets"},
                        {"icon_gift", "pass_info_rewards"},
                        {"icon_vip", "pass_info_master"},
                        {"icon_clock", "pass_info_season"}};
  // Each line takes 210, so y runs -180, -390, -600, -810, and picture and text are placed 70
  // lower, at -250, -460, -670 and -880. A fifth line would land at -1090, on the button at -1120.
  float y = -180;
  for (const Line& line : lines) {
    UiBuilder::Image(ic, std::string("icon_") + line.key, line.icon, kTop, {-340, y - 70}, {120, 120})->raycastTarget =
        false;
    engine::ui::Text* text = UiBuilder::Label(ic, line.key, "", 38, Parts::kInk, kTop, {70, y - 70}, {640, 190},
                                              engine::TextAnchor::MiddleLeft);
    text->raycastTarget = false;
    // Building a std::string compares the characters; two char pointers would compare only
    // addresses. The season line goes to the popup instead of Localize, so its text has to come
    // from there.
    if (std::string(line.key) == "pass_info_season") {
      popup->infoSeasonLine = text;
    } else {
      UiBuilder::Localize(text, line.key);
    }
    y -= 210;
  }
  Parts::WideButton(ic, "btn_bp_info_ok", "button_green", {}, "got_it", kTop, {0, -1120}, {420, 140})
      ->onClick.Subscribe([popup] { popup->HideInfo(); });
  Parts::CloseButton(ic, "btn_bp_info_close")->onClick.Subscribe([popup] { popup->HideInfo(); });
  popup->infoPanel = infoDim->gameObject();
  // The three overlays and the waiting plate start hidden. The root goes last and is inactive when
  // the builder returns, so the popup appears only once something activates it.
  infoDim->gameObject()->SetActive(false);
  allDim->gameObject()->SetActive(false);
  buyDim->gameObject()->SetActive(false);
  waiting->gameObject()->SetActive(false);
  root.SetActive(false);
}

// Constructed during static initialisation, so the builder is handed over under the popup's path
// without a call from elsewhere. PopupResourcePath runs at that early point too and must not
// depend on statics of other source files being ready.
const engine::PrefabRegistrar kBattlePass(PopupResourcePath(PopupName::POPUP_BATTLE_PASS), &BuildBattlePass);

}  // namespace
}  // namespace game
