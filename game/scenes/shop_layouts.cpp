// The shop page and the offer popups' layouts ("Popups/POPUP_STARTER_PACK", "Popups/POPUP_REMOVE_ADS",
// "Popups/POPUP_TRIGGER_PACKS").

#include "game/scenes/shop_layouts.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/prefabs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/frontend/popup_name.h"
#include "game/profile/vip_manager.h"
#include "game/purchases/in_app_purchase_database.h"
#include "game/purchases/lum_in_app_purchase.h"
#include "game/purchases/lum_in_app_purchase_button.h"
#include "game/purchases/product_title.h"
#include "game/scenes/popup_layout_parts.h"
#include "game/scenes/ui_builder.h"
#include "game/shop/popup_remove_ads.h"
#include "game/shop/popup_starter_pack.h"
#include "game/shop/popup_trigger_packs.h"
#include "game/shop/shop_control.h"
#include "game/shop/shop_vip_pack.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;
using Parts = PopupLayoutParts;
// Anchor for things laid out downwards from the top centre of their parent, so their y values are
// zero or negative.
constexpr Vector2 kTop{0.5f, 1.0f};
// The pitch of the list, not the drawn height: cells are drawn 14 shorter and start 7 lower, which
// leaves a gap of 14 between neighbours.
constexpr float kCellHeight = 210;

// Picture for a reward item. Items without a case fall back to the gift, so a new item still shows
// something.
const char* IconOf(ItemName item) {
  switch (item) {
    case ItemName::COIN: return "icon_coin";
    case ItemName::TICKET_MAGIC: return "icon_ticket_magic";
    case ItemName::TICKET_SILVER: return "icon_ticket_silver";
    case ItemName::BATTLE_PASS_VIP: return "icon_chest";
    default: return "icon_gift";
  }
}

// Picture for a product. The magic-ticket bundles have no case of their own and rely on the
// default, so a new product of another kind needs a case here or it will show a magic ticket.
const char* ProductIcon(IAPProductIDName p) {
  using N = IAPProductIDName;
  switch (p) {
    case N::noads: case N::noads_pack: return "icon_no_ads";
    case N::starter_pack: case N::bag_bundle: case N::barrow_bundle: return "icon_gift_box";
    case N::master_pass: return "icon_chest";
    case N::vip_3_days: case N::vip_7_days: case N::vip_30_days: return "icon_vip";
    case N::silver_ticket_15: case N::silver_ticket_45: case N::silver_ticket_90: return "icon_ticket_silver";
    default: return "icon_ticket_magic";
  }
}

// The label is created empty; its text comes from the localisation key together with the title's
// parameters.
engine::ui::Text* Title(engine::Transform* parent, const ProductTitle& t, Vector2 anchor, Vector2 at, Vector2 size,
                        int fontSize = 48) {
  engine::ui::Text* label = UiBuilder::Label(parent, "title", "", fontSize, Parts::kInk, anchor, at, size,
                                             engine::TextAnchor::MiddleLeft);
  label->bold = true;
  UiBuilder::Localize(label, t.key, t.parameters);
  return label;
}

// The buy button of a product: its caption is the price (the placeholder until the store is ready).
engine::ui::Button* BuyButton(engine::Transform* parent, IAPProductIDName product, Vector2 anchor, Vector2 at,
                              Vector2 size) {
  // The product's text goes into the object name, so each product's button has its own name.
  engine::ui::Button* b = UiBuilder::Button(parent, "btn_buy_" + IAPProductIDNameText(product), "button_green",
                                            anchor, at, size, {}, "...");
  if (engine::ui::Text* c = UiBuilder::CaptionOf(b)) {
    c->fontSize = 46;
    c->bold = true;
    // Wrapping is off so that a long price stays on one line.
    c->wrap = false;
  }
  // This component ties the button to its product. No click handler is added here; a caller that
  // needs more to happen subscribes to the returned button.
  auto* buy = b->gameObject()->AddComponent<LumInAppPurchaseButton>();
  buy->ProductName = product;
  return b;
}

// The reward line: an icon and "xN" per reward, from the catalogue, in a row placed by its left edge (cells) or
// its middle (popups) at `at`.
constexpr float kRewardStep = 190;

void RewardRow(engine::Transform* parent, const std::vector<ItemRewardModule>& rewards, Vector2 anchor, Vector2 at) {
  engine::GameObject* row = engine::ui::RectTransform::Create("rewards", parent);
  // The width matters when the row is anchored by its middle: two rewards give 2 * 190 - 40 = 340,
  // so the row starts 170 left of centre. An empty list would give -40, which the lower bound
  // turns into 1.
  const float width = std::max(1.0f, static_cast<float>(rewards.size()) * kRewardStep - 40);
  engine::ui::RectTransform::Of(row)->Place(anchor, at, {width, 64});
  const Vector2 left{0.0f, 0.5f};
  float x = 0;
  for (const ItemRewardModule& r : rewards) {
    // Icons are placed from the row's own left edge, so this loop is the same for cells and
    // popups.
    UiBuilder::Image(row->transform(), "reward_icon", IconOf(r.name), left, {x, 0}, {64, 64})->raycastTarget = false;
    // The battle pass reward is shown as a bare icon with no amount. It still takes a full step in
    // the row.
    if (r.name != ItemName::BATTLE_PASS_VIP) {
      // The amount starts 70 past the icon's left edge and is 110 wide, so it ends at 180, 10
      // short of the next icon at 190.
      engine::ui::Text* n = UiBuilder::Label(row->transform(), "reward_value", "x" + std::to_string(r.value), 36,
                                             Parts::kInkSoft, left, {x + 70, 0}, {110, 56},
                                             engine::TextAnchor::MiddleLeft);
      n->bold = true;
      n->wrap = false;
    }
    x += kRewardStep;
  }
}

// A product the catalogue does not know gets an empty list: the row object is created with nothing
// in it, and the cell around it is still built.
void RewardLine(engine::Transform* parent, IAPProductIDName product, Vector2 anchor, Vector2 at) {
  const IAPProductModule* entry = LumInAppPurchase::GetProduct(product);
  RewardRow(parent, entry ? entry->Rewards : std::vector<ItemRewardModule>{}, anchor, at);
}

}  // namespace

// Builds one row for a product: icon, title, rewards and buy button. The y is the top of a
// 210-high slot measured from the parent's top, so y = 0 draws the cell from -7 to -203. The
// object is named after the product, and BuildShopPage finds cells by that name.
void ShopLayouts::ProductCell(engine::Transform* parent, IAPProductIDName product, float y, float width) {
  engine::ui::Image* cell = UiBuilder::Image(parent, "cell_" + IAPProductIDNameText(product), "panel_inner", kTop,
                                             {0, y - 7}, {width, kCellHeight - 14});
  // The cell and its icon ignore raycasts, so in the shop list a drag that begins on them reaches
  // the scroll area behind.
  cell->raycastTarget = false;
  engine::Transform* c = cell->transform();
  UiBuilder::Image(c, "icon", ProductIcon(product), {0.0f, 0.5f}, {20, 0}, {130, 130})->raycastTarget = false;
  // The 480 taken off the width is 170 for the icon side, 280 for the button with its margin, and
  // 30 to spare. In an 860-wide cell the title ends at 550 and the button starts at 580.
  Title(c, ProductTitle::Of(product), {0.0f, 0.5f}, {170, 36}, {width - 480, 80});
  RewardLine(c, product, {0.0f, 0.5f}, {170, -46});
  BuyButton(c, product, {1.0f, 0.5f}, {-20, 0}, {260, 130});
}

// Like ProductCell, but with a status line in place of the rewards and a second button for
// claiming. The added ShopVIPPack gets references to these parts.
ShopVIPPack* ShopLayouts::VipCell(engine::Transform* parent, IAPProductIDName product, float y, float width) {
  // A product other than the 3-day and 7-day ones is taken as the 30-day kind, so callers must
  // pass a VIP product.
  const VipType kind = product == IAPProductIDName::vip_3_days   ? VipType::VIP3
                       : product == IAPProductIDName::vip_7_days ? VipType::VIP7
                                                                 : VipType::VIP30;
  engine::ui::Image* cell = UiBuilder::Image(parent, "cell_" + IAPProductIDNameText(product), "panel_inner", kTop,
                                             {0, y - 7}, {width, kCellHeight - 14});
  cell->raycastTarget = false;
  engine::Transform* c = cell->transform();
  UiBuilder::Image(c, "icon", "icon_vip", {0.0f, 0.5f}, {20, 0}, {130, 130})->raycastTarget = false;
  Title(c, ProductTitle::Of(product), {0.0f, 0.5f}, {170, 44}, {width - 480, 76});
  engine::ui::Text* status = UiBuilder::Label(c, "status", "", 34, Parts::kInkSoft, {0.0f, 0.5f}, {170, -36},
                                              {width - 480, 60}, engine::TextAnchor::MiddleLeft);
  UiBuilder::Localize(status, "unpurchase");
  auto* pack = cell->gameObject()->AddComponent<ShopVIPPack>();
  pack->vipType = kind;
  pack->product = product;
  pack->status = status;
  pack->purchaseButton = BuyButton(c, product, {1.0f, 0.5f}, {-20, 0}, {260, 130})->gameObject();
  // The claim button has exactly the same place and size as the buy button, so the two are meant
  // to be shown one at a time.
  engine::ui::Button* claim = UiBuilder::Button(c, "btn_vip_claim_" + VIPManager::VipTypeText(kind), "button_yellow",
                                                {1.0f, 0.5f}, {-20, 0}, {260, 130}, {}, " ");
  if (engine::ui::Text* t = UiBuilder::CaptionOf(claim)) {
    t->fontSize = 36;
    t->bold = true;
    UiBuilder::Localize(t, "claim");
    pack->claimText = t;
  }
  pack->claimButton = claim;
  claim->onClick.Subscribe([pack] { pack->OnClickClaim(); });
  // The cell starts in its unpurchased state: buy button visible, claim button hidden.
  claim->gameObject()->SetActive(false);
  return pack;
}

// Fills the page from top to bottom with a running y that each block lowers by its own height.
// ShopControl is added early because the button handlers need its pointer, and its references are
// filled in as the rows appear.
ShopControl* ShopLayouts::BuildShopPage(engine::Transform* page) {
  // The list runs from under the wallet to the tab row.
  engine::GameObject* view = engine::ui::RectTransform::Create("shop_scroll", page);
  // Keeps 170 clear at the top and 210 at the bottom; the view takes what remains of the reference
  // height.
  const float top = 170, bottom = 210, height = UiBuilder::kHeight - top - bottom;
  engine::ui::RectTransform::Of(view)->Place(kTop, {0, -top}, {UiBuilder::kWidth, height});
  auto* hit = view->AddComponent<engine::ui::Image>();
  // Fully transparent, yet it gives the view a surface for touches. The cells do not take raycasts
  // themselves, so dragging the list depends on this image.
  hit->color = Color(1, 1, 1, 0);
  // Clips the rows that lie outside the view, since the content is far taller.
  view->AddComponent<engine::ui::RectMask2D>();
  auto* scroll = view->AddComponent<engine::ui::ScrollView>();
  scroll->horizontal = false;
  scroll->vertical = true;
  engine::GameObject* content = engine::ui::RectTransform::Create("content", view->transform());
  scroll->content = engine::ui::RectTransform::Of(content);
  engine::Transform* list = content->transform();
  auto* shop = page->gameObject()->AddComponent<ShopControl>();
  shop->scroll = scroll;

  float y = -10;
  // Places a section ribbon and moves the shared y past it: 24 of space above, then 130 for a
  // ribbon 120 high. The first call takes y from -10 to -34 for the ribbon and leaves it at -164.
  auto header = [&](const std::string& key) {
    y -= 24;
    engine::ui::Image* ribbon = UiBuilder::Image(list, "header_" + key, "panel_header", kTop, {0, y}, {620, 120});
    ribbon->raycastTarget = false;
    engine::ui::Text* t = UiBuilder::Label(ribbon->transform(), "title", "", 54, Color::White(), {0.5f, 0.5f}, {0, 4},
                                           {560, 96});
    t->bold = true;
    t->outlineWidth = 3;
    t->outlineColor = Color(0, 0, 0, 0.4f);
    UiBuilder::Localize(t, key);
    y -= 130;
  };
  header("shop");
  // The free coins, paid by a rewarded video.
  engine::ui::Image* free = UiBuilder::Image(list, "cell_free_coins", "panel_inner", kTop, {0, y - 7},
                                             {960, kCellHeight - 14});
  free->raycastTarget = false;
  UiBuilder::Image(free->transform(), "icon", "icon_coin", {0.0f, 0.5f}, {20, 0}, {130, 130})->raycastTarget = false;
  Title(free->transform(), {"free_coins", {}}, {0.0f, 0.5f}, {170, 36}, {480, 80});
  // There is no catalogue product behind this row, so the reward list is written here by hand with
  // the amount ShopControl defines.
  RewardRow(free->transform(), {{nullptr, ItemName::COIN, ShopControl::kFreeCoins}}, {0.0f, 0.5f}, {170, -46});
  engine::ui::Button* watch = UiBuilder::Button(free->transform(), "btn_free_coins", "button_blue", {1.0f, 0.5f},
                                                {-20, 0}, {260, 130}, "icon_play", " ");
  if (engine::ui::Text* c = UiBuilder::CaptionOf(watch)) UiBuilder::Localize(c, "free");
  watch->onClick.Subscribe([shop] { shop->OnClickFreeCoin(); });
  // Gives ShopControl the whole row, so it can act on the free offer as one object.
  shop->freeCoinPack = free->gameObject();
  y -= kCellHeight;

  // Every product with a reward list of its own (the event products are sold where their events are).
  using N = IAPProductIDName;
  // The coin bundles near the top (the battle pass opens the list at 0.8 for them), the VIP cells near the end
  // (the home VIP button opens it at 0.11).
  for (N p : {N::starter_pack, N::bag_bundle, N::barrow_bundle, N::master_pass, N::magic_ticket_10,
              N::magic_ticket_30, N::magic_ticket_60, N::magic_ticket_130, N::magic_ticket_250, N::magic_ticket_600}) {
    // The free row has left y at -374, so the starter pack gets that slot, and the ten cells
    // together bring y to -2474.
    ProductCell(list, p, y);
    y -= kCellHeight;
  }
  // The remove-ads section: both cells in one section object.
  engine::GameObject* section = engine::ui::RectTransform::Create("section_no_ads", list);
  y -= 24;
  // The height is the ribbon's 130 plus two cells, 550 in all. Children are placed relative to the
  // section, so the two cells sit at -130 and -340 whatever the section's own y is.
  engine::ui::RectTransform::Of(section)->Place(kTop, {0, y}, {UiBuilder::kWidth, 130 + 2 * kCellHeight});
  {
    engine::Transform* s = section->transform();
    // Built by hand because header() would put the ribbon in the list and move y, while this one
    // must belong to the section.
    engine::ui::Image* ribbon = UiBuilder::Image(s, "header_no_ads", "panel_header", kTop, {0, 0}, {620, 120});
    ribbon->raycastTarget = false;
    engine::ui::Text* t = UiBuilder::Label(ribbon->transform(), "title", "", 54, Color::White(), {0.5f, 0.5f}, {0, 4},
                                           {560, 96});
    t->bold = true;
    UiBuilder::Localize(t, "no_ads");
    ProductCell(s, IAPProductIDName::noads, -130);
    ProductCell(s, IAPProductIDName::noads_pack, -130 - kCellHeight);
  }
  // Moves y past the whole section in one step, from -2498 to -3048, since the cells inside it did
  // not change y.
  y -= 130 + 2 * kCellHeight;
  shop->noadsSection = section;
  // The names must match what ProductCell builds from the product's text. The search starts at the
  // section because these cells are its children, not the list's.
  shop->noads = section->transform()->Find("cell_noads")->gameObject();
  shop->noadsPack = section->transform()->Find("cell_noads_pack")->gameObject();

  header("vip");
  engine::ui::Text* info = UiBuilder::Label(list, "vip_info", "", 34, Color::White(), kTop, {0, y}, {960, 56});
  info->outlineWidth = 3;
  info->outlineColor = Color(0, 0, 0, 0.4f);
  UiBuilder::Localize(info, "vip_daily_info");
  y -= 64;
  for (IAPProductIDName p : {IAPProductIDName::vip_3_days, IAPProductIDName::vip_7_days, IAPProductIDName::vip_30_days}) {
    // The returned component is not kept here: it already holds its own buttons and status label.
    VipCell(list, p, y);
    y -= kCellHeight;
  }
  header("silver_ticket");
  for (N p : {N::silver_ticket_15, N::silver_ticket_45, N::silver_ticket_90}) {
    ProductCell(list, p, y);
    y -= kCellHeight;
  }
  // The height is known only now that y has passed the last row. It ends at -4680, so the content
  // is 4700 high, with 20 to spare below the last cell. New rows must be added before this line.
  engine::ui::RectTransform::Of(content)->Place(kTop, {0, 0}, {UiBuilder::kWidth, -y + 20});
  shop->starterPack = list->Find("cell_starter_pack")->gameObject();
  // Called last, when the rows, the content height and the references on ShopControl are in place.
  shop->RecordLayout();
  return shop;
}

namespace {

// Prefab builder for the starter pack popup. The backdrop goes in before the panel so that it lies
// behind, and the popup component is added before the buttons because their handlers capture it.
void BuildStarterPack(engine::GameObject& root) {
  Parts::Backdrop(root);
  auto* popup = root.AddComponent<POPUP_STARTER_PACK>();
  engine::ui::Image* panel = Parts::Panel(root, "starter_pack", {900, 760});
  engine::Transform* p = panel->transform();
  Parts::CloseButton(p, "btn_close")->onClick.Subscribe([popup] { popup->Close(); });
  UiBuilder::Image(p, "icon", "icon_gift_box", kTop, {0, -250}, {220, 220})->raycastTarget = false;
  // With the top-centre anchor the row is centred under the icon, however many rewards the
  // catalogue lists.
  RewardLine(p, IAPProductIDName::starter_pack, kTop, {0, -440});
  engine::ui::Button* buy = BuyButton(p, IAPProductIDName::starter_pack, kTop, {0, -580}, {520, 150});
  // This handler comes on top of the purchase component that BuyButton has already put on the same
  // button.
  buy->onClick.Subscribe([popup] { popup->OnClickPurchaseStarterPack(); });
  // The finished popup is left inactive, so creating it does not yet show it.
  root.SetActive(false);
}

void BuildRemoveAds(engine::GameObject& root) {
  Parts::Backdrop(root);
  auto* popup = root.AddComponent<POPUP_REMOVE_ADS>();
  engine::ui::Image* panel = Parts::Panel(root, "no_ads", {940, 760});
  engine::Transform* p = panel->transform();
  Parts::CloseButton(p, "btn_close")->onClick.Subscribe([popup] { popup->Close(); });
  // Wraps a product cell in a named holder, so the popup can switch each offer on or off as one
  // object.
  auto group = [&](const char* name, IAPProductIDName product, float y) {
    engine::GameObject* g = engine::ui::RectTransform::Create(name, p);
    engine::ui::RectTransform::Of(g)->Place(kTop, {0, y}, {860, kCellHeight});
    ShopLayouts::ProductCell(g->transform(), product, 0, 860);
    return g;
  };
  popup->groupRemoveAds = group("groupRemoveAds", IAPProductIDName::noads, -180);
  // The first holder covers -180 to -390 and this one starts at -420, so both fit in the panel
  // with 30 between them.
  popup->groupRemoveAdsPack = group("groupRemoveAdsPack", IAPProductIDName::noads_pack, -420);
  root.SetActive(false);
}

void BuildTriggerPacks(engine::GameObject& root) {
  Parts::Backdrop(root);
  auto* popup = root.AddComponent<POPUP_TRIGGER_PACKS>();
  engine::ui::Image* panel = Parts::Panel(root, "vip_offer", {900, 820});
  engine::Transform* p = panel->transform();
  Parts::CloseButton(p, "btn_close")->onClick.Subscribe([popup] { popup->Close(); });
  UiBuilder::Image(p, "icon", "icon_vip", kTop, {0, -240}, {200, 200})->raycastTarget = false;
  engine::ui::Text* info = UiBuilder::Label(p, "info", "", 38, Parts::kInk, kTop, {0, -390}, {800, 70});
  UiBuilder::Localize(info, "vip_daily_info");
  // The three holders share one position, so there is room for one visible offer. They are all
  // left active here; the popup holds a reference to each and can choose between them.
  auto group = [&](const char* name, IAPProductIDName product) {
    engine::GameObject* g = engine::ui::RectTransform::Create(name, p);
    engine::ui::RectTransform::Of(g)->Place(kTop, {0, -450}, {820, kCellHeight});
    // Uses the plain product cell, not VipCell: the offer shows the rewards and a buy button,
    // without status or claiming.
    ShopLayouts::ProductCell(g->transform(), product, 0, 820);
    return g;
  };
  popup->VIP3 = group("VIP3", IAPProductIDName::vip_3_days);
  popup->VIP7 = group("VIP7", IAPProductIDName::vip_7_days);
  popup->VIP30 = group("VIP30", IAPProductIDName::vip_30_days);
  root.SetActive(false);
}

// These objects record each builder under its popup's resource path at start-up. Taking the path
// from PopupName keeps it in step with other code that derives it the same way.
const engine::PrefabRegistrar kStarter(PopupResourcePath(PopupName::POPUP_STARTER_PACK), &BuildStarterPack);
const engine::PrefabRegistrar kRemoveAds(PopupResourcePath(PopupName::POPUP_REMOVE_ADS), &BuildRemoveAds);
const engine::PrefabRegistrar kTrigger(PopupResourcePath(PopupName::POPUP_TRIGGER_PACKS), &BuildTriggerPacks);

}  // namespace
}  // namespace game
