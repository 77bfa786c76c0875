/*
 * Maps a product to a localization key and parameters, then resolves them to text in the current
 * language. Products that differ only by a number share one key and pass the number as a
 * parameter, so vip_7_days becomes "vip_x_days" with "7".
 */
#include "game/purchases/product_title.h"

#include "game/services/localize_manager.h"

namespace game {

ProductTitle ProductTitle::Of(IAPProductIDName name) {
  using N = IAPProductIDName;
  // With no default case, a compiler that warns about unhandled enumerators can point out a new
  // product that has no title here.
  switch (name) {
    case N::noads: return {"no_ads", {}};
    case N::noads_pack: return {"no_ads_pack", {}};
    case N::starter_pack: return {"starter_pack", {}};
    case N::endless_1: return {"treasure_step", {"1"}};
    case N::endless_2: return {"treasure_step", {"2"}};
    case N::endless_3: return {"treasure_step", {"3"}};
    case N::master_pass: return {"master_pass", {}};
    case N::extra_spin: return {"extra_spin", {}};
    case N::vip_3_days: return {"vip_x_days", {"3"}};
    case N::vip_7_days: return {"vip_x_days", {"7"}};
    case N::vip_30_days: return {"vip_x_days", {"30"}};
    case N::bag_bundle: return {"bag_bundle", {}};
    case N::barrow_bundle: return {"barrow_bundle", {}};
    case N::magic_ticket_10: return {"x_magic_tickets", {"10"}};
    case N::magic_ticket_30: return {"x_magic_tickets", {"30"}};
    case N::magic_ticket_60: return {"x_magic_tickets", {"60"}};
    case N::magic_ticket_130: return {"x_magic_tickets", {"130"}};
    case N::magic_ticket_250: return {"x_magic_tickets", {"250"}};
    case N::magic_ticket_600: return {"x_magic_tickets", {"600"}};
    case N::silver_ticket_15: return {"x_silver_tickets", {"15"}};
    case N::silver_ticket_45: return {"x_silver_tickets", {"45"}};
    case N::silver_ticket_90: return {"x_silver_tickets", {"90"}};
  }
  // Reached by a value without a case above: the product's own name text serves as the key, with
  // no parameters.
  return {IAPProductIDNameText(name), {}};
}

// An empty parameter list selects the plain lookup; otherwise the parameters go along with the
// key, as with "x_magic_tickets" and "10".
std::string ProductTitle::Text(IAPProductIDName name) {
  const ProductTitle t = Of(name);
  return t.parameters.empty() ? LocalizeManager::GetText(t.key) : LocalizeManager::GetTextWith(t.key, t.parameters);
}

}  // namespace game
