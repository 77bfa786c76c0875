/*
 * Builds the booster interface from code: the bar buttons, the ticket counters, the booster and
 * ticket popups, the hammer swing and the hard-level offer. Small helpers make plates, rows and
 * buttons, and the larger builders place them and store the resulting pointers in the public
 * fields of components such as GameInBooster, MagicTicket and HardSupport. Those components hold
 * the behaviour; a tap reaches them through click handlers that keep a plain pointer to the
 * component. What should not show at first is switched off once it has been built and wired. The
 * roots of the two popups are also handed to CanvasManagerGamePlay, while the bar and the counters
 * are built by separate calls under parents the caller supplies.
 */
#include "game/scenes/booster_screens.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/animation_clip.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/boosters/button_function_back.h"
#include "game/boosters/button_function_hammer.h"
#include "game/boosters/button_function_nail_pull.h"
#include "game/boosters/button_function_replay.h"
#include "game/boosters/game_in_booster.h"
#include "game/boosters/hammer.h"
#include "game/boosters/magic_ticket.h"
#include "game/boosters/ticket_ui_ingame.h"
#include "game/purchase_link/product_purchase.h"
#include "game/frontend/sound_button.h"
#include "game/purchases/iap_product_id_name.h"
#include "game/purchases/lum_in_app_purchase.h"
#include "game/purchases/lum_in_app_purchase_button.h"
#include "game/features/hud/button_audio.h"
#include "game/features/hud/canvas_manager_game_play.h"
#include "game/features/hud/help_bar_controller.h"
#include "game/profile/item_ui.h"
#include "game/scenes/art_sprites.h"
#include "game/scenes/popup_layout_parts.h"
#include "game/scenes/ui_builder.h"
#include "game/services/localize_ui.h"
#include "game/play_support/game_monitor.h"
#include "game/play_support/hard_support.h"
#include "game/play_support/warning_image.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;
using Parts = PopupLayoutParts;

// Anchors are fractions of the parent with y growing upwards, so offsets from kTop go down when y
// is negative, and offsets from kRight go inwards when x is negative.
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kMiddle{0.5f, 0.5f};
constexpr Vector2 kLeft{0.0f, 0.5f};
constexpr Vector2 kRight{1.0f, 0.5f};
const Color kShadow{0, 0, 0, 0.35f};

// Meant for decoration: a picture lying over a button or a panel would otherwise compete with it
// for the tap.
void NoTaps(engine::ui::Image* i) { i->raycastTarget = false; }

// Returns the text it was given, so it can wrap the call that creates a label and still pass the
// pointer on. With wrapping off and best fit on, a long translation has to be fitted on one line
// instead of breaking into two.
engine::ui::Text* Bold(engine::ui::Text* t, Color outline = kShadow, int width = 4) {
  t->bold = true;
  t->wrap = false;
  t->bestFit = true;
  t->outlineWidth = width;
  t->outlineColor = outline;
  return t;
}

// A full-screen root with a dark backdrop that stops taps reaching the board.
engine::GameObject* ModalRoot(engine::Transform* parent, const std::string& name, float alpha) {
  engine::GameObject* root = engine::ui::RectTransform::Create(name, parent);
  engine::ui::RectTransform::Of(root)->StretchToParent();
  root->AddComponent<engine::ui::Image>()->color = Color(0.02f, 0.03f, 0.08f, alpha);
  return root;
}

// A counter plate: icon, the item's count, optionally a plus button.
engine::GameObject* Counter(engine::Transform* parent, const std::string& name, ItemName item, const std::string& icon,
                            Vector2 anchor, Vector2 position, float width) {
  // The plate gets no button of its own and ignores taps; a caller that wants one adds it to the
  // returned object. The label takes what the icon leaves: with a width of 240 it starts at 96 and
  // is 240 - 110 = 130 wide, which leaves 14 units free at the right end.
  engine::ui::Image* plate = UiBuilder::Image(parent, name, "panel_dark", anchor, position, {width, 96});
  NoTaps(plate);
  NoTaps(UiBuilder::Image(plate->transform(), "icon", icon, kLeft, {6, 0}, {84, 84}));
  engine::ui::Text* count = Bold(UiBuilder::Label(plate->transform(), "count", "0", 52, Color::White(), kLeft,
                                                  {96, 2}, {width - 110, 84}, engine::TextAnchor::MiddleLeft),
                                 kShadow, 3);
  // The "0" above is only a starting text. ItemUI is told which item it stands for and which label
  // belongs to it, and this function never reads the item's count itself.
  auto* ui = plate->gameObject()->AddComponent<ItemUI>();
  ui->itemName = item;
  ui->text = count;
  return plate->gameObject();
}

// A pill button with an icon on its left and a plain (not localized) caption.
engine::ui::Button* PriceButton(engine::Transform* parent, const std::string& name, const std::string& art,
                                const std::string& icon, Vector2 anchor, Vector2 position, Vector2 size,
                                engine::ui::Text** captionOut) {
  // The layout scales with the button's size. For 370 by 160 the icon is 112 square at x 29.6, and
  // the caption starts at 44.4 + 112 = 156.4 with a width of 296 - 112 = 184. Much narrower or
  // taller sizes squeeze the caption, because the icon follows the height alone.
  engine::ui::Button* b = UiBuilder::Button(parent, name, art, anchor, position, size);
  NoTaps(UiBuilder::Image(b->transform(), "icon", icon, kLeft, {size.x * 0.08f, 4}, {size.y * 0.7f, size.y * 0.7f}));
  engine::ui::Text* caption = Bold(UiBuilder::Label(b->transform(), "caption", "", 60, Color::White(), kLeft,
                                                    {size.x * 0.12f + size.y * 0.7f, 6},
                                                    {size.x * 0.8f - size.y * 0.7f, size.y * 0.7f}));
  // The caption is created empty and the caller fills it through this pointer; null is accepted
  // when the caller has no use for it.
  if (captionOut) *captionOut = caption;
  b->gameObject()->AddComponent<ButtonAudio>();
  return b;
}

// ---- booster bar ----

template <class T>
T* Booster(engine::ui::Button* b) {
  // Works for any component type that has the fields set here, which lets the four bar buttons
  // share one wiring routine. The component goes on the button's own object, next to the Image it
  // takes as its background.
  auto* f = b->gameObject()->AddComponent<T>();
  f->BackButton = b;
  f->imageBackground = b->gameObject()->GetComponent<engine::ui::Image>();
  // The icon is looked up by child name, so a button whose picture is called something else ends
  // up with a null imageNhan and its colortarget unset.
  f->imageNhan = b->transform()->Find("icon") ? b->transform()->Find("icon")->gameObject()->GetComponent<engine::ui::Image>()
                                              : nullptr;
  // The order matters to whoever indexes this list: the normal art comes first and the disabled
  // art second.
  f->sprite = {ArtSprites::Get("booster_button"), ArtSprites::Get("booster_button_disabled")};
  // Takes the icon's colour as it is at this moment, so any tint meant to be part of it has to be
  // applied before this call.
  if (f->imageNhan) f->colortarget = f->imageNhan->color;
  return f;
}

// ---- booster popup ----

void BuildBoosterPopup(engine::Transform* canvas, CanvasManagerGamePlay* registry) {
  engine::GameObject* root = ModalRoot(canvas, "GameInBooster", 0.72f);
  // The handlers below capture this pointer by value. Their buttons sit under the same root as the
  // component, so they belong to the same object tree.
  auto* popup = root->AddComponent<GameInBooster>();
  engine::ui::Image* panel = Parts::Panel(*root, "hammerStr", {860, 900});
  popup->panel = panel->gameObject();
  engine::Transform* p = panel->transform();
  // Relies on the panel having a "header" child with a "title" child inside it; neither lookup is
  // checked, so renaming one of them in the panel's layout breaks this line.
  popup->textBooster = p->Find("header")->Find("title")->gameObject()->GetComponent<engine::ui::Text>();
  engine::ui::Button* close = Parts::CloseButton(p, "btn_booster_close");
  close->onClick.Subscribe([popup] { popup->Hide(); });
  close->gameObject()->AddComponent<ButtonAudio>();

  // The wallet, above the panel's content.
  engine::GameObject* wallet = Counter(p, "coinMain", ItemName::TICKET_MAGIC, "icon_ticket_magic", kTop, {-40, -130},
                                       300);
  // Hangs on the right end of the ticket plate and is a child of it, so it moves along with the
  // wallet. It leads from this popup to the tickets through ShowTicket.
  engine::ui::Button* more =
      UiBuilder::Button(wallet->transform(), "btn_booster_more", "button_green", kRight, {52, 0}, {84, 84}, {}, "+");
  if (engine::ui::Text* plus = UiBuilder::CaptionOf(more)) Bold(plus)->fontSize = 64;
  more->onClick.Subscribe([popup] { popup->ShowTicket(); });
  more->gameObject()->AddComponent<ButtonAudio>();
  popup->coinMain = wallet;

  engine::GameObject* main = engine::ui::RectTransform::Create("imageMain", p);
  engine::ui::RectTransform::Of(main)->Place(kTop, {0, -200}, {800, 680});
  popup->imageMain = main;
  engine::Transform* m = main->transform();
  // The halo, nhan1 and nhan2 share one position and size, so the two pictures are stacked on the
  // same spot. nhan2 starts switched off so that the open hole does not cover the booster's icon,
  // while the halo is separate and stays when they are swapped.
  engine::ui::Image* halo = UiBuilder::Image(m, "halo", "panel_inner", kTop, {0, -20}, {340, 340});
  NoTaps(halo);
  engine::GameObject* nhan1 = engine::ui::RectTransform::Create("nhan1", m);
  engine::ui::RectTransform::Of(nhan1)->Place(kTop, {0, -20}, {340, 340});
  popup->anhBooster = UiBuilder::Image(nhan1->transform(), "anhBooster", "icon_hammer", kMiddle, {}, {250, 250});
  NoTaps(popup->anhBooster);
  popup->nhan1 = nhan1;
  engine::GameObject* nhan2 = engine::ui::RectTransform::Create("nhan2", m);
  engine::ui::RectTransform::Of(nhan2)->Place(kTop, {0, -20}, {340, 340});
  NoTaps(UiBuilder::Image(nhan2->transform(), "hole", "icon_hole_open", kMiddle, {}, {250, 250}));
  nhan2->SetActive(false);
  popup->nhan2 = nhan2;

  // Two button groups: the first use of the level and the later ones (their prices differ).
  auto group = [&](const std::string& name, engine::ui::Text** price) {
    engine::GameObject* g = engine::ui::RectTransform::Create(name, m);
    engine::ui::RectTransform::Of(g)->Place(kTop, {0, -470}, {800, 170});
    // The two buttons are 370 wide and centred at -200 and 200, so their inner edges are at -15
    // and 15 and a gap of 30 remains between them.
    engine::ui::Button* ticket = PriceButton(g->transform(), "btn_booster_ticket", "button_green", "icon_ticket_magic",
                                             kMiddle, {-200, 0}, {370, 160}, price);
    ticket->onClick.Subscribe([popup] { popup->UseTicket(); });
    engine::ui::Text* free = nullptr;
    engine::ui::Button* video = PriceButton(g->transform(), "btn_booster_video", "button_blue", "icon_play", kMiddle,
                                            {200, 0}, {370, 160}, &free);
    UiBuilder::Localize(free, "free");
    video->onClick.Subscribe([popup] { popup->ViewAds(); });
    return g;
  };
  // Both groups occupy the same place and neither is switched off here, so only one should be
  // active while the popup is open. Each has its own price label, which stays empty until
  // GameInBooster's fields are used to fill it: button2x goes with textTicketMagic, button1x with
  // textTicketMagic2.
  popup->button2x = group("button2x", &popup->textTicketMagic);
  popup->button1x = group("button1x", &popup->textTicketMagic2);
  // Comes after all children exist and are wired, so the popup is complete before it is hidden and
  // handed to the registry.
  root->SetActive(false);
  registry->GameBoosterUI = root;
}

// ---- ticket popup ----

engine::GameObject* PackRow(engine::Transform* page, const std::string& product, const std::string& icon,
                            const std::string& amount, float y) {
  // The product string does three jobs: it makes the object names unique, is looked up for the
  // price, and is the key passed to the purchase. Changing it for one of them changes all three.
  engine::ui::Image* row = UiBuilder::Image(page, "row_" + product, "panel_inner", kTop, {0, y}, {780, 150});
  NoTaps(row);
  NoTaps(UiBuilder::Image(row->transform(), "icon", icon, kLeft, {24, 0}, {110, 110}));
  Bold(UiBuilder::Label(row->transform(), "amount", amount, 60, Parts::kInk, kLeft, {150, 2}, {300, 110},
                        engine::TextAnchor::MiddleLeft),
       Color(1, 1, 1, 0.6f), 2);
  // The caption is the pack's price, as on the shop's buy buttons (the placeholder until the store is ready); the
  // tap still goes through the purchase door below.
  engine::ui::Button* buy = UiBuilder::Button(row->transform(), "btn_pack_" + product, "button_yellow", kRight,
                                              {-20, 0}, {300, 120}, {}, "...");
  buy->gameObject()->AddComponent<SoundButton>();
  if (engine::ui::Text* caption = UiBuilder::CaptionOf(buy)) {
    caption->fontSize = 46;
    caption->bold = true;
    caption->wrap = false;
    // A name with no matching product id gets no price component, so its caption keeps the "..."
    // while the button itself still works.
    if (std::optional<IAPProductIDName> id = IAPProductIDNameFromText(product)) {
      // On the caption, not the button: it shows the price and leaves the tap alone.
      auto* price = caption->gameObject()->AddComponent<LumInAppPurchaseButton>();
      price->ProductName = *id;
      price->useCustomText = true;
      price->tPrice = caption;
    }
  }
  // The product is copied into the handler because the parameter is a reference to a string that
  // may be gone long before the player taps.
  buy->onClick.Subscribe([product] {
    if (!ProductPurchase::HasStore()) {
      ProductPurchase::Purchase(product);  // logs that no store is there
      return;
    }
    ProductPurchase::Purchase(product);
    // Runs straight after Purchase returns, and only when a store exists; the branch above leaves
    // before reaching it.
    MagicTicket::Instance().Chaymuado();
  });
  return row->gameObject();
}

void ExchangeRow(engine::Transform* page, const std::string& name, const std::string& coins, const std::string& icon,
                 float y, std::function<void()> onClick) {
  // The numbers on this row are text only. The coins label and the fixed "X3" do not drive the
  // exchange, which is entirely up to onClick, so a change of rate has to be made in both places.
  engine::ui::Image* row = UiBuilder::Image(page, "row_" + name, "panel_inner", kTop, {0, y}, {780, 170});
  NoTaps(row);
  NoTaps(UiBuilder::Image(row->transform(), "coin", "icon_coin", kLeft, {24, 0}, {96, 96}));
  Bold(UiBuilder::Label(row->transform(), "coins", coins, 56, Parts::kInk, kLeft, {126, 2}, {150, 100},
                        engine::TextAnchor::MiddleLeft),
       Color(1, 1, 1, 0.6f), 2);
  Bold(UiBuilder::Label(row->transform(), "arrow", ">", 64, Parts::kInkSoft, kLeft, {270, 2}, {60, 100}), Color(1, 1, 1, 0.6f),
       2);
  NoTaps(UiBuilder::Image(row->transform(), "ticket", icon, kLeft, {330, 0}, {96, 96}));
  Bold(UiBuilder::Label(row->transform(), "tickets", "X3", 56, Parts::kInk, kLeft, {430, 2}, {100, 100},
                        engine::TextAnchor::MiddleLeft),
       Color(1, 1, 1, 0.6f), 2);
  engine::ui::Button* b = Parts::WideButton(row->transform(), "btn_exchange_" + name, "button_green", {}, "buy", kRight,
                                            {-20, 0}, {220, 120});
  // The handler is taken by value and moved on, so the row keeps no copy of it.
  b->onClick.Subscribe(std::move(onClick));
}

// The ticket popup on a root of its own (the game screen's, or the challenge scene's copy of the template).
void BuildTicketPopupOn(engine::GameObject& rootObject) {
  engine::GameObject* root = &rootObject;
  // The root comes from the caller, so the stretch and the backdrop are applied here rather than
  // through ModalRoot, which creates an object of its own. It has to sit under its parent already
  // for the stretch to fit that parent.
  engine::ui::RectTransform::Of(root)->StretchToParent();
  root->AddComponent<engine::ui::Image>()->color = Color(0.02f, 0.03f, 0.08f, 0.8f);
  auto* popup = root->AddComponent<MagicTicket>();
  engine::ui::Image* panel = Parts::Panel(*root, "magic_ticket", {900, 1000});
  engine::Transform* p = panel->transform();
  popup->textPopup = p->Find("header")->Find("title")->gameObject()->GetComponent<engine::ui::Text>();
  // The page-dependent title shares its label with the localized one set up by the panel, so the
  // localizer is disabled to keep it from competing for the text. A panel title without a
  // localizer is accepted.
  if (auto* l = popup->textPopup->gameObject()->GetComponent<LocalizeUI>()) l->SetEnabled(false);  // titled by page
  engine::ui::Button* close = Parts::CloseButton(p, "btn_ticket_close");
  close->onClick.Subscribe([popup] { popup->Disactiveui(); });
  close->gameObject()->AddComponent<ButtonAudio>();

  // The wallet: coins, magic and silver tickets.
  Counter(p, "wallet_coin", ItemName::COIN, "icon_coin", kTop, {-270, -130}, 240);
  Counter(p, "wallet_magic", ItemName::TICKET_MAGIC, "icon_ticket_magic", kTop, {0, -130}, 240);
  Counter(p, "wallet_silver", ItemName::TICKET_SILVER, "icon_ticket_silver", kTop, {270, -130}, 240);

  // The pages all get the same rectangle, one on top of another, and none is switched off here.
  // They are stored in the popup at the end so that it can show one at a time.
  auto page = [&](const std::string& name) {
    engine::GameObject* g = engine::ui::RectTransform::Create(name, p);
    engine::ui::RectTransform::Of(g)->Place(kTop, {0, -210}, {860, 940});
    return g;
  };
  engine::GameObject* magic = page("MagicOption");
  // Pack rows are 150 high and placed 170 apart, at -20, -190 and -360, which leaves a gap of 20.
  // A further pack would need the exchange row below moved down.
  PackRow(magic->transform(), "magic_ticket_10", "icon_ticket_magic", "X10", -20);
  PackRow(magic->transform(), "magic_ticket_30", "icon_ticket_magic", "X30", -190);
  PackRow(magic->transform(), "magic_ticket_60", "icon_ticket_magic", "X60", -360);
  ExchangeRow(magic->transform(), "magic", "150", "icon_ticket_magic", -560, [popup] { popup->Change150to3smagic(); });
  engine::GameObject* silver = page("SliverOption");
  PackRow(silver->transform(), "silver_ticket_15", "icon_ticket_silver", "X15", -20);
  PackRow(silver->transform(), "silver_ticket_45", "icon_ticket_silver", "X45", -190);
  PackRow(silver->transform(), "silver_ticket_90", "icon_ticket_silver", "X90", -360);
  ExchangeRow(silver->transform(), "silver", "100", "icon_ticket_silver", -560, [popup] { popup->Change100to3sliver(); });
  engine::GameObject* coin = page("CoinOption");
  engine::ui::Text* shortLine =
      UiBuilder::Label(coin->transform(), "line", "", 50, Parts::kInk, kTop, {0, -40}, {780, 100});
  UiBuilder::Localize(shortLine, "not_enough_coins");
  // These rows start with an empty amount because the coin count is not written here but looked up
  // below; the pair's second value is the row's vertical position.
  for (auto [product, y] : {std::pair{"bag_bundle", -160.0f}, std::pair{"barrow_bundle", -330.0f}}) {
    engine::GameObject* row = PackRow(coin->transform(), product, "icon_chest", "", y);
    // Depends on PackRow naming its label "amount"; the lookup is not checked, so the two names
    // must be changed together.
    auto* amount = row->transform()->Find("amount")->gameObject()->GetComponent<engine::ui::Text>();
    // The row names the coins the bundle pays, from the product catalogue.
    int coins = 0;
    const std::optional<IAPProductIDName> id = IAPProductIDNameFromText(product);
    // An unknown product name and a missing catalogue entry both skip the loop and leave coins at
    // 0. Several coin rewards in one bundle are added up, so 100 and 200 would show as 300, and
    // other items are passed over.
    if (const IAPProductModule* entry = id ? LumInAppPurchase::GetProduct(*id) : nullptr)
      for (const ItemRewardModule& r : entry->Rewards)
        if (r.name == ItemName::COIN) coins += r.value;
    // Zero means that the product or its entry was not found, or that it lists no coins. The row
    // then shows the plain "coin" text instead of an amount of zero, and the log names the
    // product.
    if (coins > 0) {
      UiBuilder::Localize(amount, "x_coins", {std::to_string(coins)});
    } else {
      engine::Log::Warning(std::string("MagicTicket: no coins listed for \"") + product + "\" in the catalogue");
      UiBuilder::Localize(amount, "coin");
    }
  }
  popup->MagicOption = magic;
  popup->SliverOption = silver;
  popup->CoinOption = coin;
  root->SetActive(false);
}

// Registering is kept apart from building, so a scene that has its own root can use
// BuildTicketPopupOn without a CanvasManagerGamePlay.
void BuildTicketPopup(engine::Transform* canvas, CanvasManagerGamePlay* registry) {
  engine::GameObject* root = engine::ui::RectTransform::Create("MagicTicket", canvas);
  BuildTicketPopupOn(*root);
  registry->MagicTicketUI = root;
}

// ---- hammer ----

void BuildHammer(engine::Transform* canvas) {
  // The picture and the Hammer component live on different objects. That way the picture can be
  // switched off between swings without switching off the component that controls it.
  engine::ui::Image* picture = UiBuilder::Image(canvas, "animationHammer", "hammer", kMiddle, {}, {460, 460});
  NoTaps(picture);
  auto* rect = engine::ui::RectTransform::Of(picture->gameObject());
  // It swings about the end of its grip, right of the board's middle, and lays its head down near the centre.
  rect->SetPivot({0.5f, 0.06f});
  rect->SetAnchoredPosition({300, -60});
  auto* animator = picture->gameObject()->AddComponent<engine::ui::Animator>();
  engine::ui::AnimationClip swing;
  swing.name = "animation";
  auto& t = swing.Track();
  // The swing starts at 10 degrees, draws back to -28 by 0.55 s, then covers 112 degrees in 0.3 s
  // to reach 84 at 0.85 s. The last two keys are the rebound to 74 and the settling at 78.
  t.rotation = {{0, 10}, {0.55f, -28, engine::ui::KeyEase::EaseOut}, {0.85f, 84, engine::ui::KeyEase::EaseIn},
                {1.0f, 74, engine::ui::KeyEase::EaseOut}, {1.35f, 78}};
  t.scale = {{0, {0.7f, 0.7f, 1}}, {0.3f, {1, 1, 1}, engine::ui::KeyEase::EaseOut}, {1.35f, {1, 1, 1}}};
  // Equals the time of the last key in both the rotation and the scale; a shorter value would cut
  // off the settling, so move them together.
  swing.duration = 1.35f;
  animator->AddClip(swing);
  engine::GameObject* world = engine::GameObject::Create("Hammer");
  auto* hammer = world->AddComponent<Hammer>();
  hammer->animationHammer = picture->gameObject();
  hammer->skeletonAnimation = animator;
  picture->gameObject()->SetActive(false);
}

// ---- difficulty support ----

engine::ui::Button* OfferRow(engine::Transform* panel, const std::string& name, const std::string& icon,
                             const std::string& key, float y, engine::ui::Image** tick) {
  // Returns the buy button so that the caller can attach the action. The tick pointer is written
  // without a check and must not be null, unlike the optional caption of PriceButton.
  engine::ui::Image* row = UiBuilder::Image(panel, "row_" + name, "panel_inner", kTop, {0, y}, {780, 170});
  NoTaps(row);
  NoTaps(UiBuilder::Image(row->transform(), "icon", icon, kLeft, {24, 0}, {120, 120}));
  engine::ui::Text* label = UiBuilder::Label(row->transform(), "label", "", 52, Parts::kInk, kLeft, {160, 2},
                                             {300, 110}, engine::TextAnchor::MiddleLeft);
  label->bold = true;
  UiBuilder::Localize(label, key);
  engine::ui::Text* price = nullptr;
  engine::ui::Button* buy = PriceButton(row->transform(), "btn_support_" + name, "button_green", "icon_ticket_silver",
                                        kRight, {-20, 0}, {260, 130}, &price);
  // Only a label: the price actually charged is decided by the handler the caller attaches.
  price->text = "X1";
  *tick = UiBuilder::Image(row->transform(), "granted", "icon_tick", kLeft, {78, -40}, {72, 72});
  NoTaps(*tick);
  return buy;
}

void BuildHardSupport(engine::Transform* canvas) {
  engine::GameObject* root = engine::ui::RectTransform::Create("HardSupportRoot", canvas);
  engine::ui::RectTransform::Of(root)->StretchToParent();
  // The component is on the outer root, which stays active. Only its two children, the alert
  // overlay and the offer panel, are switched off below, so they can come and go while the
  // component keeps running.
  auto* support = root->AddComponent<HardSupport>();

  engine::GameObject* overlay = engine::ui::RectTransform::Create("CanvastHardSupport", root->transform());
  engine::ui::RectTransform::Of(overlay)->StretchToParent();
  support->CanvastHardSupport = overlay;
  support->imageBackground = overlay->AddComponent<engine::ui::Image>();
  support->imageBackground->color = Color(0.08f, 0.0f, 0.02f, 0.785f);
  // Created as a 1 by 1 panel and then stretched over the overlay. Its alpha starts at 0, so
  // nothing red is visible until WarningImage, which is given the same image and a colour with
  // alpha 0.35, changes it.
  engine::ui::Image* flash =
      UiBuilder::Panel(overlay->transform(), "WarningImage", Color(0.95f, 0.1f, 0.1f, 0), kMiddle, {}, {1, 1});
  UiBuilder::Stretch(flash->gameObject());
  // The flash covers the whole screen, so as a tap target it could swallow touches even while
  // transparent.
  NoTaps(flash);
  auto* warning = flash->gameObject()->AddComponent<WarningImage>();
  warning->image = flash;
  warning->color = Color(0.95f, 0.12f, 0.1f, 0.35f);
  support->warningImage = warning;

  // The alert: a ribbon with the lightning that flies in, bobs, and flies out.
  engine::ui::Image* alert = UiBuilder::Image(overlay->transform(), "alert", "panel_header", kMiddle, {0, 260}, {820, 230});
  NoTaps(alert);
  NoTaps(UiBuilder::Image(alert->transform(), "bolt", "icon_lightning", kLeft, {20, 6}, {170, 170}));
  engine::ui::Text* caption = Bold(UiBuilder::Label(alert->transform(), "caption", "", 80, Color::White(), kMiddle,
                                                    {70, 8}, {560, 150}));
  UiBuilder::Localize(caption, "hard_level");
  auto* animator = alert->gameObject()->AddComponent<engine::ui::Animator>();
  engine::ui::AnimationClip in, idle, out;
  in.name = "move in";
  // The slide in ends at x 0, exactly where the slide out begins, and the idle clip changes only
  // the scale. Keeping these values equal lets the clips follow one another without a jump.
  in.Track().position = {{0, {-1300, 0, 0}}, {0.45f, {0, 0, 0}, engine::ui::KeyEase::EaseOut}};
  idle.name = "idle";
  idle.loop = true;
  // The first and last keys are both scale 1, so the loop closes without a visible step every 0.6
  // s.
  idle.Track().scale = {{0, {1, 1, 1}}, {0.3f, {1.06f, 1.06f, 1}, engine::ui::KeyEase::EaseInOut},
                        {0.6f, {1, 1, 1}, engine::ui::KeyEase::EaseInOut}};
  out.name = "move out";
  out.Track().position = {{0, {0, 0, 0}}, {0.25f, {1300, 0, 0}, engine::ui::KeyEase::EaseIn}};
  for (const auto& c : {in, idle, out}) animator->AddClip(c);
  support->skeletonAnimationAlert = animator;
  alert->gameObject()->SetActive(false);

  // The offer panel, waiting below the screen.
  engine::GameObject* mainObject = engine::ui::RectTransform::Create("CanvasHardSupportMain", root->transform());
  engine::ui::RectTransform::Of(mainObject)->StretchToParent();
  engine::ui::Image* panel = Parts::Panel(*mainObject, "hard_level", {880, 760});
  // Two different objects are stored: the rectangle is the panel's, for moving it alone, while
  // CanvasHardSupportMain is the full-screen parent used to switch the whole offer on or off.
  support->rectCanvasHardSupportMain = engine::ui::RectTransform::Of(panel->gameObject());
  support->CanvasHardSupportMain = mainObject;
  engine::Transform* p = panel->transform();
  // OfferRow fills the tick field of HardSupport before the handler is attached. The rows are 170
  // high and 190 apart, leaving a gap of 20.
  OfferRow(p, "time", "icon_clock", "more_time", -170, &support->imageTime)->onClick.Subscribe([support] {
    support->AddTime();
  });
  OfferRow(p, "thunder", "icon_lightning", "lightning", -360, &support->imageThunder)->onClick.Subscribe([support] {
    support->AddThunder();
  });
  engine::ui::Button* back =
      Parts::WideButton(p, "btn_support_back", "button_blue", "icon_play", "play", kTop, {0, -580}, {420, 150});
  back->onClick.Subscribe([support] { support->Back(); });
  mainObject->SetActive(false);
  overlay->SetActive(false);
}

}  // namespace

void BoosterScreens::BuildBar(engine::ui::Image* bar, HelpBarController* help) {
  engine::Transform* t = bar->transform();
  // Icons and names run in parallel, and their order is also the order in which the component
  // types are attached further down. A new or moved entry has to be changed in all three places.
  const char* icons[] = {"icon_undo", "icon_hammer", "icon_screw_pull", "icon_replay"};
  const char* names[] = {"btn_undo", "btn_hammer", "btn_screw", "btn_replay"};
  // Buttons sit from the bar's left edge, 150 units apart: three fit the easy bar, the replay button the wide one.
  std::vector<engine::ui::Button*> buttons;
  for (int i = 0; i < 4; ++i) {
    // The centres come out at x 60, 230, 400 and 570. With a width of 136 that leaves 34 units
    // between buttons. Each starts with the disabled art, and the Booster call later supplies both
    // sprites.
    engine::ui::Button* b = UiBuilder::Button(t, names[i], "booster_button_disabled", {0.0f, 0.5f},
                                              {(i < 3 ? 60 + i * 170.0f : 60 + 3 * 170.0f), 0}, {136, 136}, icons[i]);
    b->gameObject()->AddComponent<ButtonAudio>();
    buttons.push_back(b);
  }
  Booster<ButtonFunctionBack>(buttons[0]);
  Booster<ButtonFunctionHammer>(buttons[1]);
  Booster<ButtonFunctionNailPull>(buttons[2]);
  Booster<ButtonFunctionReplay>(buttons[3]);
  // The replay button is fully wired like the others but starts hidden, and the help bar gets its
  // object so that it can be shown when wanted.
  help->ButtonReplay = buttons[3]->gameObject();
  buttons[3]->gameObject()->SetActive(false);
}

void BoosterScreens::BuildTicketCounters(engine::Transform* hudRoot) {
  auto* counters = hudRoot->gameObject()->AddComponent<TicketUIIngame>();
  // The two counters mirror each other, 36 units in from the left and right edges and 186 below
  // the top.
  engine::GameObject* magic =
      Counter(hudRoot, "ticket_magic", ItemName::TICKET_MAGIC, "icon_ticket_magic", {0.0f, 1.0f}, {36, -186}, 200);
  engine::GameObject* silver =
      Counter(hudRoot, "ticket_silver", ItemName::TICKET_SILVER, "icon_ticket_silver", {1.0f, 1.0f}, {-36, -186}, 200);
  for (auto [object, page] : {std::pair{magic, 1}, std::pair{silver, 2}}) {
    // Turns a plain counter into a button. Counter made the plate ignore taps, so raycastTarget
    // has to be set back to true here or the clicks would never arrive.
    auto* hit = object->AddComponent<engine::ui::Button>();
    hit->targetGraphic = object->GetComponent<engine::ui::Image>();
    object->GetComponent<engine::ui::Image>()->raycastTarget = true;
    object->AddComponent<ButtonAudio>();
    // Replaces the name given at creation, so later searches by name must use the btn_ form.
    object->SetName(page == 1 ? "btn_ticket_magic" : "btn_ticket_silver");
    // Page 1 opens the magic tickets and page 2 the silver ones; the value is copied per button,
    // so both share one handler body.
    hit->onClick.Subscribe([counters, page] {
      if (page == 1) counters->ActiveUITicket();
      else counters->ActiveUISliverTicket();
    });
  }
}

void BoosterScreens::Build(CanvasManagerGamePlay* registry) {
  // The offer, the hammer and the popups each get a canvas of their own, with the two popups
  // sharing the one numbered 300. The registry must not be null, since both popups store their
  // roots in it.
  engine::ui::Canvas* support = UiBuilder::Canvas("CanvasHardSupport", 240);
  BuildHardSupport(support->transform());
  engine::ui::Canvas* hammer = UiBuilder::Canvas("CanvasHammer", 230);
  BuildHammer(hammer->transform());
  engine::ui::Canvas* popups = UiBuilder::Canvas("CanvasBoosterPopups", 300);
  BuildBoosterPopup(popups->transform(), registry);
  BuildTicketPopup(popups->transform(), registry);
  engine::GameObject::Create("GameMonitor")->AddComponent<GameMonitor>();
}

}  // namespace game
