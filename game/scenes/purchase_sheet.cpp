/*
 * Builds a purchase card and then keeps it in step with the local test store by polling. Build
 * creates the canvas and widgets, hides them and returns the view; LateUpdate reads the store's
 * current request, fills the title and price when the product changes, and shows or hides the
 * card. The two buttons just report Buy or Cancel to the store, so the card goes away once the
 * store no longer has a request.
 */
#include "game/scenes/purchase_sheet.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frontend/sound_manager.h"
#include "game/purchases/in_app_purchase_database.h"
#include "game/purchases/local_test_store.h"
#include "game/purchases/lum_in_app_purchase.h"
#include "game/purchases/product_title.h"
#include "game/scenes/popup_layout_parts.h"
#include "game/scenes/ui_builder.h"

namespace game {
namespace {

const engine::Color kInk = engine::Color::FromRgba8(40, 44, 60, 255);
const engine::Color kAccent = engine::Color::FromRgba8(52, 168, 83, 255);

}  // namespace

PurchaseSheet* PurchaseSheet::Build(LumInAppPurchase* unit) {
  // Above the scenes, their popups and the ads.
  engine::ui::Canvas* canvas = UiBuilder::Canvas("CanvasPurchase", 950, unit->transform());
  engine::Transform* root = canvas->transform();
  auto* view = canvas->gameObject()->AddComponent<PurchaseSheet>();
  engine::ui::Image* dim = UiBuilder::Panel(root, "PurchaseSheet", engine::Color(0.02f, 0.03f, 0.08f, 0.62f),
                                            {0.5f, 0.5f}, {}, {UiBuilder::kWidth, UiBuilder::kHeight});
  UiBuilder::Stretch(dim->gameObject());  // takes every tap while up
  engine::ui::Image* card = UiBuilder::Panel(dim->transform(), "card", engine::Color::FromRgba8(248, 249, 251, 255),
                                             {0.5f, 0.0f}, {0, 0}, {UiBuilder::kWidth, 760});
  engine::Transform* c = card->transform();
  UiBuilder::Panel(c, "handle", engine::Color::FromRgba8(200, 204, 214, 255), {0.5f, 1.0f}, {0, -30}, {140, 14})
      ->raycastTarget = false;
  engine::ui::Text* store = UiBuilder::Label(c, "store", "", 44, engine::Color::FromRgba8(110, 116, 132, 255),
                                             {0.5f, 1.0f}, {0, -100}, {900, 70});
  UiBuilder::Localize(store, "test_store");
  view->title = UiBuilder::Label(c, "product", "", 64, kInk, {0.5f, 1.0f}, {0, -210}, {940, 110});
  view->title->bold = true;
  view->title->bestFit = true;
  view->price = UiBuilder::Label(c, "price", "", 96, kAccent, {0.5f, 1.0f}, {0, -330}, {700, 120});
  view->price->bold = true;
  engine::ui::Button* buy = PopupLayoutParts::WideButton(c, "btn_iap_buy", "button_green", {}, "buy", {0.5f, 0.0f},
                                                         {0, 190}, {760, 150});
  // The store is looked up at click time instead of being captured, so a tap with no current store
  // plays the click and does nothing more.
  buy->onClick.Subscribe([] {
    SoundManager::Instance().PlaySound(AudioClipType::SFX_GAME_UI_CLICK);
    if (LocalTestStore* s = LocalTestStore::Current()) s->Buy();
  });
  engine::ui::Button* cancel = PopupLayoutParts::WideButton(c, "btn_iap_cancel", "button_grey", {}, "cancel",
                                                            {0.5f, 0.0f}, {0, 40}, {760, 120});
  cancel->onClick.Subscribe([] {
    SoundManager::Instance().PlaySound(AudioClipType::SFX_GAME_UI_CLICK);
    if (LocalTestStore* s = LocalTestStore::Current()) s->Cancel();
  });
  view->sheet = dim->gameObject();
  // The dim layer is switched off, not the canvas object above it that carries this component, so
  // LateUpdate can still run and turn the layer on again.
  view->sheet->SetActive(false);
  return view;
}

void PurchaseSheet::LateUpdate() {
  LocalTestStore* store = LocalTestStore::Current();
  const bool up = store && store->sheet().has_value();
  if (up) {
    const auto& s = *store->sheet();
    // The texts are rewritten when the product id changes, not on each frame; title and price are
    // refreshed together.
    if (m_shownProduct != s.productId) {
      m_shownProduct = s.productId;
      const std::string prefix = std::string(InAppPurchaseDatabase::kApplicationIdentifier) + ".";
      // rfind from position 0 matches just at the front, so this is a "starts with" test. With the
      // identifier "a.b", "a.b.coins" becomes "coins", while "x.coins" is kept whole.
      const std::string name = s.productId.rfind(prefix, 0) == 0 ? s.productId.substr(prefix.size()) : s.productId;
      const std::optional<IAPProductIDName> product = IAPProductIDNameFromText(name);
      // A name that maps to no known product is shown as it is, so the title is not left with the
      // previous product's text.
      title->text = product ? ProductTitle::Text(*product) : name;
      price->text = s.price;
    }
  } else {
    // Forgetting the id makes the next request fill the texts again, even for the same product.
    m_shownProduct.clear();
  }
  if (sheet->activeSelf() != up) sheet->SetActive(up);
}

}  // namespace game
