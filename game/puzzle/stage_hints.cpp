/*
 * Puts short explanation cards beside level items and takes them away again at the first move. The
 * start event clears old cards and starts a delayed routine, which calls Show unless a move came
 * first. Show gathers the items, keeps the hints allowed at this level, lets Place position them
 * and collects pooled cards in m_cards. The move event then sets m_fade to 0, Update lowers the
 * alpha over the following frames, and Release returns the cards. Release also runs on stage
 * start, stage end and disable.
 */
#include "game/puzzle/stage_hints.h"

#include <algorithm>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_layout.h"
#include "engine/render/text_renderer.h"
#include "engine/storage/key_value_store.h"
#include "engine/tween/tweens.h"
#include "game/puzzle/ad_item.h"
#include "game/puzzle/boom_board_item.h"
#include "game/puzzle/boom_item.h"
#include "game/puzzle/controller_wexo.h"
#include "game/puzzle/hint_item.h"
#include "game/puzzle/level_controller.h"
#include "game/puzzle/level_items.h"
#include "game/puzzle/pools/pool_home.h"
#include "game/puzzle/puzzle_spawners.h"
#include "game/puzzle/slot_item.h"
#include "game/profile/game_manager.h"
#include "game/services/localize_manager.h"

namespace game {

namespace {

// Drawn radii of the items, world units, for a record scale of 1.
constexpr float kMoveBombRadius = 0.5f;
constexpr float kTimeBombRadius = 0.6f;
constexpr float kBoardBombRadius = 0.3f;
constexpr float kAdHoleRadius = 0.35f;
constexpr float kHoleRadius = 0.3f;
// The level caption and timer stand over the top of the view, the booster bar over its bottom.
// Fractions of the view's height and width.
constexpr float kTopInset = 0.14f, kBottomInset = 0.135f, kSideInset = 0.03f;
constexpr int kMeasurePx = 64;

float RecordScale(const engine::Transform* t) { return t ? std::max(t->lossyScale().x, 0.1f) : 1.0f; }

// Half the size of the card that holds `text`, world units.
engine::Vector2 CardHalf(const std::string& text) {
  engine::TextStyle style;
  style.fontSize = kMeasurePx;
  style.bold = true;
  // Pixels per world unit: 64 / 0.24 = 266.7, so the wrap width of 2.5 units becomes 666 px. Text
  // measured 400 px wide is 1.5 units, which gives a half width of 0.75 + 0.13 = 0.88.
  const float pxPerUnit = kMeasurePx / StageHints::kTextSize;
  const engine::Vector2 px =
      engine::TextLayout::Measure(text, style, static_cast<int>(StageHints::kTextWidth * pxPerUnit));
  return {px.x / pxPerUnit * 0.5f + StageHints::kPadding, px.y / pxPerUnit * 0.5f + StageHints::kPadding};
}

// A card centred at c with half size `half` reaches into the circle at `at`.
bool Touches(engine::Vector2 c, engine::Vector2 half, engine::Vector2 at, float radius) {
  // Distance from the circle's centre to the nearest point of the card, 0 on an axis where the
  // centre lies within it. With half.x 1, a centre 1.3 to the right has dx 0.3.
  const float dx = std::max(std::abs(at.x - c.x) - half.x, 0.0f);
  const float dy = std::max(std::abs(at.y - c.y) - half.y, 0.0f);
  return dx * dx + dy * dy < radius * radius;
}

}  // namespace

std::vector<Hint> StageHints::Place(const std::vector<Spot>& spots, const Frame& frame,
                                    const std::vector<Obstacle>& obstacles) {
  struct Box {
    engine::Vector2 c, half;
  };
  std::vector<Box> placed;
  auto inside = [&frame](engine::Vector2 c, engine::Vector2 half) {
    // The inner max covers a card larger than the frame: std::clamp is undefined when its upper
    // bound is below the lower one. Both bounds become equal and the card lines up with the left
    // or bottom edge.
    c.x = std::clamp(c.x, frame.left + half.x, std::max(frame.left + half.x, frame.right - half.x));
    c.y = std::clamp(c.y, frame.bottom + half.y, std::max(frame.bottom + half.y, frame.top - half.y));
    return c;
  };
  // How much a card at c hides: obstacles it touches, and earlier cards (which count more).
  auto cost = [&](engine::Vector2 c, engine::Vector2 half) {
    // The weights are 1 for an obstacle, 3 for an explained item and 4 for an earlier card. They
    // rank the sides and forbid none, so a crowded card still gets a place.
    int n = 0;
    for (const Obstacle& o : obstacles) n += Touches(c, half, o.at, o.radius);
    // The items being explained matter most: a card never hides another card's bomb.
    for (const Spot& item : spots) n += 3 * Touches(c, half, item.at, item.radius);
    for (const Box& b : placed)
      n += 4 * (std::abs(b.c.x - c.x) < b.half.x + half.x && std::abs(b.c.y - c.y) < b.half.y + half.y);
    return n;
  };
  std::vector<Hint> out;
  std::set<std::string> done;
  for (const Spot& s : spots) {
    if (!done.insert(s.hintId).second) continue;
    const float reach = s.radius + kGap;
    const float up = reach + s.half.y, across = reach + s.half.x;
    // A corner card touches the item's rim at 45 degrees.
    const float corner = s.radius * 0.71f + kGap;
    const float cx = corner + s.half.x, cy = corner + s.half.y;
    // The order is the preference order, since an equal cost does not replace an earlier side.
    const engine::Vector2 sides[] = {{s.at.x, s.at.y + up},      {s.at.x, s.at.y - up},
                                     {s.at.x + across, s.at.y},  {s.at.x - across, s.at.y},
                                     {s.at.x + cx, s.at.y + cy}, {s.at.x - cx, s.at.y + cy},
                                     {s.at.x + cx, s.at.y - cy}, {s.at.x - cx, s.at.y - cy}};
    engine::Vector2 best{};
    int bestCost = -1;
    for (const engine::Vector2& side : sides) {
      const engine::Vector2 c = inside(side, s.half);
      // A card pushed back over its own item is no good on that side.
      const int k = cost(c, s.half) + (Touches(c, s.half, s.at, s.radius) ? 100 : 0);
      if (bestCost < 0 || k < bestCost) {
        best = c;
        bestCost = k;
      }
    }
    placed.push_back({best, s.half});
    Hint h;
    h.pos = {best.x, best.y, 0};
    h.scale = {1, 1, 1};
    h.hintId = s.hintId;
    out.push_back(h);
  }
  return out;
}

bool StageHints::ShowsAt(const std::string& hintId, int level) {
  const engine::KeyValueStore& store = GameManager::Store();
  const std::string key = kStoreKeyPrefix + hintId;
  return !store.HasKey(key) || store.GetInt(key) == level;
}

void StageHints::OnEnable() {
  m_start = LevelController::EventStartGame().Subscribe([this] {
    Release();
    // A restart within the delay would otherwise leave two routines waiting, and each could call
    // Show.
    engine::Routines::Stop(m_wait);
    m_moved = false;
    // The component is passed as an argument because coroutine parameters are copied into the
    // coroutine's frame, while captures would live in the lambda object, which is gone once this
    // statement ends.
    m_wait = engine::Routines::Start(this, [](StageHints* self) -> engine::Routine {
      co_await engine::WaitForSeconds{kShowDelay};
      self->m_wait = 0;
      if (!self->m_moved) self->Show();
    }(this));
  });
  m_end = LevelController::EventEndGame().Subscribe([this] { Release(); });
  m_move = Slot_Item::EventDisActiveNailOther().Subscribe([this] {
    m_moved = true;
    // The m_fade test keeps later moves from setting the clock back. A move during the delay finds
    // no cards to fade, and m_moved then stops the routine from showing them.
    if (!m_cards.empty() && m_fade < 0) m_fade = 0;
  });
}

// The subscribed lambdas and the waiting routine hold this component's pointer, so both are
// dropped here before the component can go away.
void StageHints::OnDisable() {
  LevelController::EventStartGame().Unsubscribe(m_start);
  LevelController::EventEndGame().Unsubscribe(m_end);
  Slot_Item::EventDisActiveNailOther().Unsubscribe(m_move);
  m_start = m_end = m_move = 0;
  engine::Routines::Stop(m_wait);
  m_wait = 0;
  Release();
}

std::vector<StageHints::Spot> StageHints::Spots() const {
  std::vector<Spot> spots;
  ControllerWexo* cw = ControllerWexo::get_Instance();
  const RootLevel* root = cw ? cw->rootlevel.get() : nullptr;
  if (!root) return spots;
  auto add = [&spots](const char* id, const engine::Transform* t, float radius) {
    const engine::Vector3 p = t->position();
    spots.push_back({id, {p.x, p.y}, radius * RecordScale(t), CardHalf(LocalizeManager::GetText(id))});
  };
  for (Boom_Item* b : root->listBoom) {
    if (!b || !b->gameObject()->activeInHierarchy() || b->exploded()) continue;
    const bool moves = b->TypeBoom == TypeBoom::Move;
    add(moves ? kMoveBomb : kTimeBomb, b->transform(), moves ? kMoveBombRadius : kTimeBombRadius);
  }
  for (BoomBoardItem* b : root->listBoomBoard)
    if (b && !b->exploded()) add(kBoardBomb, b->transform(), kBoardBombRadius);
  for (Ad_Item* a : root->listad)
    if (a && a->gameObject()->activeInHierarchy()) add(kAdHole, a->transform(), kAdHoleRadius);
  return spots;
}

std::vector<StageHints::Obstacle> StageHints::Obstacles() const {
  std::vector<Obstacle> out;
  ControllerWexo* cw = ControllerWexo::get_Instance();
  const RootLevel* root = cw ? cw->rootlevel.get() : nullptr;
  if (!root) return out;
  for (const auto& e : root->litsslot_mydictionary) {
    if (!e.value) continue;
    const engine::Vector3 p = e.value->transform()->position();
    out.push_back({{p.x, p.y}, kHoleRadius});
  }
  for (const auto& e : root->litsnail_mydictionary) {
    if (!e.value || !e.value->gameObject()->activeInHierarchy()) continue;
    const engine::Vector3 p = e.value->transform()->position();
    out.push_back({{p.x, p.y}, kHoleRadius});
  }
  return out;
}

void StageHints::Show() {
  const int level = LevelController::LevelIDInt();
  std::vector<Spot> spots;
  for (Spot& s : Spots())
    if (ShowsAt(s.hintId, level)) spots.push_back(std::move(s));
  if (spots.empty()) return;
  Frame frame{-4, 4, -6, 6};
  if (engine::Camera* cam = engine::Camera::main()) {
    const engine::Vector3 c = cam->transform()->position();
    // h and w are half the view, so an inset fraction is taken of twice that. With size 5 and the
    // camera at height 0, bottom is -5 + 10 * 0.135 = -3.65 and top is 5 - 1.4 = 3.6.
    const float h = cam->orthographicSize, w = h * cam->aspect();
    frame = {c.x - w + 2 * w * kSideInset, c.x + w - 2 * w * kSideInset, c.y - h + 2 * h * kBottomInset,
             c.y + h - 2 * h * kTopInset};
  }
  // The cards wait with the pools, which outlive the scene: a scene change destroys the level's objects before
  // this component gives its cards back.
  engine::Transform* parent = PoolHome::Get();
  Hint_Spawner* spawner = Hint_Spawner::get_Instance();
  // Leaving before the loop keeps the store untouched, so these hints can still appear on a later
  // level.
  if (!spawner) {
    engine::Log::Warning("StageHints: no Hint_Spawner in the scene; no hints shown");
    return;
  }
  engine::KeyValueStore& store = GameManager::Store();
  for (const Hint& h : Place(spots, frame, Obstacles())) {
    Hint_Item* card = spawner->_pool.Get();
    if (!card) continue;
    card->transform()->SetParent(parent ? parent : spawner->transform(), false);
    card->transform()->SetPosition(h.pos.ToVector3());
    card->transform()->SetLocalEulerAngles(h.rot.ToVector3());
    const std::string text = LocalizeManager::GetText(h.hintId);
    card->SetUpTextIdHint(text);
    if (card->textIdHint) {
      card->textIdHint->boxSize = {kTextWidth, 0};
      // Update releases a faded card with alpha 0, so a reused card is made opaque again here, and
      // its paper below.
      card->textIdHint->style.color.a = 1;
    }
    const engine::Vector2 half = CardHalf(text);
    if (auto* paper = card->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true)) {
      paper->size = {half.x * 2, half.y * 2};
      paper->color.a = 1;
    }
    // The card pops in from a little smaller.
    card->transform()->SetLocalScale({0.6f * h.scale.x, 0.6f * h.scale.y, 1});
    engine::Tweens::Scale(card->transform(), h.scale.x, 0.25f);
    m_cards.push_back(card);
    const std::string key = kStoreKeyPrefix + h.hintId;
    // Written once, when the card goes up: a hint first shown at level 7 stores 7, so ShowsAt
    // passes on a replay of 7 and fails at 8.
    if (!store.HasKey(key)) store.SetInt(key, level);
  }
  m_fade = m_moved ? 0 : -1;
}

void StageHints::Update() {
  if (m_fade < 0 || m_cards.empty()) return;
  m_fade += engine::Time::deltaTime();
  // m_fade is both the switch and the clock: 0.175 s into the 0.35 s fade gives alpha 0.5.
  const float a = std::clamp(1.0f - m_fade / kFadeSeconds, 0.0f, 1.0f);
  for (Hint_Item* card : m_cards) {
    if (card->textIdHint) card->textIdHint->style.color.a = a;
    if (auto* paper = card->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true)) paper->color.a = a;
  }
  // Release empties m_cards, so it has to wait until the loop over it is done.
  if (a <= 0) Release();
}

void StageHints::Release() {
  std::vector<Hint_Item*> cards;
  cards.swap(m_cards);
  for (Hint_Item* card : cards) {
    // The 0.25 s pop-in may still be running; stopped first, it cannot go on scaling a card that
    // is back in the pool.
    engine::Tweens::Kill(card->transform(), false);
    card->ResetPool();
  }
  m_fade = -1;
}

}  // namespace game
