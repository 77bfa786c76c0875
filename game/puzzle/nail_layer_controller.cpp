/*
 * Assigns physics layers to nails by the set of board layers they pin, keeping a key-to-layer
 * table in step with the Physics2D collision matrix. SetupLayer has to run after each ClearLayer,
 * because InputNumber can only answer layer 6 while the all-"X" key is empty. InputNumber reuses
 * the layer of a known key, takes a free one, or falls back to FindTheClosetString; CheckRootNail
 * then moves the nail to its new key and frees the old one once unused. A freed layer can pass to
 * one waiting nail through FetchDictionaryErrorNail. InputNumber only returns the number; putting
 * the nail on that layer is left to the caller.
 */
#include "game/puzzle/nail_layer_controller.h"

#include <algorithm>
#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/physics_2d.h"
#include "game/puzzle/controller_wexo.h"
#include "game/puzzle/layer_keys.h"
#include "game/puzzle/level_builder_base.h"
#include "game/puzzle/nail_item.h"
#include "game/puzzle/physics_layers.h"
#include "game/puzzle/slot_item.h"

namespace game {

namespace {
using PhysicsLayers::kDefaultNail;
using PhysicsLayers::kFirstBoard;
using PhysicsLayers::kFreeNail;
using PhysicsLayers::kLastNail;
constexpr int kLayerCount = engine::Physics2D::kLayerCount;
// IntIndexPosition's answer when every candidate layer is taken.
constexpr int kNoLayer = 2000;
}  // namespace

int NailLayerController::MaxLayerBoard() const {
  LevelBuilderBase* db = LevelBuilderBase::get_Instance();
  // Without a builder the highest board layer counts as 7, so nail candidates start at 8.
  return db ? db->MaxLayerBoard : kFirstBoard;
}

int NailLayerController::LayerOf(const std::string& key) const {
  for (const auto& [k, l] : keyValuePairs)
    if (k == key) return l;
  return -1;
}

void NailLayerController::EraseKey(const std::string& key) {
  std::erase_if(keyValuePairs, [&](const auto& e) { return e.first == key; });
}

void NailLayerController::SetKey(const std::string& key, int layer) {
  for (auto& e : keyValuePairs)
    if (e.first == key) {
      e.second = layer;
      return;
    }
  keyValuePairs.emplace_back(key, layer);
}

// Keys carry no use count; this scan of the stage's nails decides whether one is still held, so
// keyLayer must be current before asking. With no stage loaded, every key counts as unheld.
bool NailLayerController::AnyNailHasKey(const std::string& key) const {
  ControllerWexo* cw = ControllerWexo::get_Instance();
  if (!cw || !cw->rootlevel) return false;
  for (const auto& e : cw->rootlevel->litsnail_mydictionary)
    if (e.value && e.value->keyLayer == key) return true;
  return false;
}

void NailLayerController::ClearLayer() {
  try {
    keyValuePairs.clear();
    CleanLayerBoard();
    dictionaryNaillError.clear();
    ListDefaultFullLayer.clear();
    allxstring.clear();
    checkerror = 0;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("NailLayerController.ClearLayer: ") + e.what());
    engine::SceneManager::LoadScene("scn_home");
  }
}

void NailLayerController::CleanLayerBoard() {
  for (int a = kFirstBoard; a <= PhysicsLayers::kClearedBoardsLast; ++a)
    for (int b = kFirstBoard; b <= PhysicsLayers::kClearedBoardsLast; ++b)
      engine::Physics2D::IgnoreLayerCollision(a, b, a != b);
}

void NailLayerController::SetupLayerBoard() {
  int max = std::min(MaxLayerBoard(), kLastNail);
  for (int a = kFirstBoard; a <= max; ++a)
    for (int b = kFirstBoard; b <= max; ++b) engine::Physics2D::IgnoreLayerCollision(a, b, a != b);
  // A nail waiting for its layer must not knock the boards it pins.
  for (int b = kFirstBoard; b < kLayerCount; ++b) engine::Physics2D::IgnoreLayerCollision(kDefaultNail, b, true);
}

void NailLayerController::SetupLayer() {
  checkerror = 0;
  ListDefaultFullLayer.clear();
  int first = MaxLayerBoard() + 1;
  // With a highest board layer of 10 the candidates are 11 to 40, of which only 11 to 30 are
  // usable; callers reject the rest by comparing with kLastNail.
  for (int i = 0; i < PhysicsLayers::kNailLayerCandidates; ++i) ListDefaultFullLayer.push_back(first + i);
  allxstring = LayerKeys::AllX(MaxLayerBoard());
}

int NailLayerController::IntIndexPosition() const {
  for (int candidate : ListDefaultFullLayer) {
    bool taken = false;
    for (const auto& e : keyValuePairs)
      if (e.second == candidate) {
        taken = true;
        break;
      }
    if (!taken) return candidate;
  }
  return kNoLayer;
}

void NailLayerController::ResetLayer(int layer) {
  int max = MaxLayerBoard();
  for (int b = kFirstBoard; b <= max; ++b) {
    if (!PhysicsLayers::IsPhysicsLayer(layer) || b >= kLayerCount) {
      engine::Log::Error("goa tri loi gap phai la " + std::to_string(layer));
      continue;
    }
    engine::Physics2D::IgnoreLayerCollision(layer, b, false);
  }
}

// The reset comes first because a reused layer still ignores the boards of its former key. For
// inputs {0, 2} the layer ends up ignoring physics layers 7 and 9 and colliding with the stage's
// other board layers.
void NailLayerController::ChangeLayer(const std::vector<int>& inputs, int layer) {
  ResetLayer(layer);
  for (int i : inputs)
    if (i + kFirstBoard < kLayerCount && PhysicsLayers::IsPhysicsLayer(layer))
      engine::Physics2D::IgnoreLayerCollision(layer, i + kFirstBoard, true);
}

int NailLayerController::InputNumber(const std::vector<int>& inputs, Nail_Item* nailItem) {
  if (allxstring.empty()) return kDefaultNail;
  std::string key = LayerKeys::Make(allxstring, inputs);
  if (key == allxstring) {
    CheckRootNail(nailItem, allxstring);
    return kFreeNail;
  }
  if (int layer = LayerOf(key); layer >= 0) {
    CheckRootNail(nailItem, key);
    return layer;
  }
  int layer = IntIndexPosition();
  // One test covers both a candidate above 30 and the 2000 that means none is free.
  if (layer > kLastNail) return FindTheClosetString(ListDefaultFullLayer, nailItem, inputs);
  // The key is stored before CheckRootNail runs, since that call may hand a free layer to a
  // waiting nail and must see this one as taken.
  SetKey(key, layer);
  ChangeLayer(inputs, layer);
  CheckRootNail(nailItem, key);
  return layer;
}

int NailLayerController::FindTheClosetString(const std::vector<int>& /*numberArray*/, Nail_Item* nailItem,
                                             const std::vector<int>& inputs) {
  std::string key = LayerKeys::Make(allxstring, inputs);
  int best = LayerKeys::ClosestSuperset(keyValuePairs, key);
  if (best >= 0) {
    checkerror += 1;
    // Key and layer are copied out because CheckRootNail can erase or add table entries, which
    // would make the index or a reference stale.
    std::string chosen = keyValuePairs[static_cast<size_t>(best)].first;
    int layer = keyValuePairs[static_cast<size_t>(best)].second;
    CheckRootNail(nailItem, chosen);
    return layer;
  }
  // Runs before the nail joins the waiting list, so a layer freed here is offered to the nails
  // already listed.
  CheckRootNail(nailItem, allxstring);
  bool known = std::any_of(dictionaryNaillError.begin(), dictionaryNaillError.end(),
                           [&](const auto& e) { return e.first == inputs; });
  if (!known) dictionaryNaillError.emplace_back(inputs, nailItem);
  checkerror += 1;
  return kDefaultNail;
}

void NailLayerController::CheckRootNail(Nail_Item* nailItem, const std::string& flagkey) {
  if (!nailItem) return;
  // Set before the scan below, so this nail counts under its new key and not under the one it is
  // leaving.
  nailItem->keyLayer = flagkey;
  std::string pre = nailItem->keyLayerPre;
  if (!pre.empty() && pre != allxstring && !AnyNailHasKey(pre)) {
    EraseKey(pre);
    FetchDictionaryErrorNail(nailItem);
  }
  nailItem->keyLayerPre = flagkey;
}

// Unlike CheckRootNail, this offers the freed layer to no waiting nail; it stays free for a later
// request.
void NailLayerController::CheckRootNail_2(Nail_Item* nailItem) {
  if (!nailItem) return;
  nailItem->keyLayer = allxstring;
  std::string pre = nailItem->keyLayerPre;
  if (!pre.empty() && pre != allxstring && !AnyNailHasKey(pre)) EraseKey(pre);
  nailItem->keyLayerPre = allxstring;
}

// Making no offer here also ends the chain: one freed key serves at most one waiting nail and
// cannot recurse.
void NailLayerController::CheckRootNail2choError(Nail_Item* nailItem, const std::string& flagkey) {
  if (!nailItem) return;
  nailItem->keyLayer = flagkey;
  std::string pre = nailItem->keyLayerPre;
  if (!pre.empty() && flagkey != allxstring && !AnyNailHasKey(pre)) EraseKey(pre);
  nailItem->keyLayerPre = flagkey;
}

void NailLayerController::FetchDictionaryErrorNail(Nail_Item* nailItem) {
  // In re-sort mode no freed layer is offered on from here.
  if (dictionaryNaillError.empty() || FindnewTypeNail || !nailItem) return;
  engine::Vector3 from = nailItem->preslot_item ? nailItem->preslot_item->transform()->position()
                                                : nailItem->transform()->position();
  size_t nearest = 0;
  float best = 0;
  for (size_t i = 0; i < dictionaryNaillError.size(); ++i) {
    Nail_Item* n = dictionaryNaillError[i].second;
    // A null entry gets a huge distance, so it is picked only when no live nail is listed, and is
    // then dropped below.
    float d = n ? engine::Vector3::Distance(n->transform()->position(), from) : 1e30f;
    if (i == 0 || d < best) {
      best = d;
      nearest = i;
    }
  }
  std::vector<int> layers = dictionaryNaillError[nearest].first;
  Nail_Item* waiting = dictionaryNaillError[nearest].second;
  if (!waiting) {
    dictionaryNaillError.erase(dictionaryNaillError.begin() + static_cast<std::ptrdiff_t>(nearest));
    return;
  }
  int layer = InputNumber2choError(layers, waiting);
  if (layer != kDefaultNail) {
    waiting->gameObject()->SetLayer(layer);
    // Removes each entry of this nail, as it may be listed under several sets of board layers.
    std::erase_if(dictionaryNaillError, [&](const auto& e) { return e.second == waiting; });
  }
}

int NailLayerController::InputNumber2choError(const std::vector<int>& inputs, Nail_Item* nailItem) {
  std::string key = LayerKeys::Make(allxstring, inputs);
  int layer = IntIndexPosition();
  // On failure nothing is changed, so the nail keeps its key and its place in the waiting list.
  if (layer > kLastNail) return kDefaultNail;
  SetKey(key, layer);
  ChangeLayer(inputs, layer);
  CheckRootNail2choError(nailItem, key);
  return layer;
}

void NailLayerController::Sapxeplaithutu() {
  if (checkerror == 0) return;
  FindnewTypeNail = true;
  // This also zeroes checkerror and empties the candidates and the all-"X" key, which is why
  // SetupLayer follows at once.
  ClearLayer();
  SetupLayer();
  ControllerWexo* cw = ControllerWexo::get_Instance();
  if (!cw || !cw->rootlevel) return;
  for (const auto& e : cw->rootlevel->litsnail_mydictionary)
    if (e.value) e.value->gameObject()->SetLayer(kDefaultNail);
}

}  // namespace game
