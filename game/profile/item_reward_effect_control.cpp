/*
 * Flies reward icons from a start point to an on-screen counter and credits the wallet as they
 * land. Play and PlayPaid both lead to Fly, which splits the amount into shares, takes pooled
 * icons and builds one tween sequence per icon. For unpaid rewards each share is also recorded in
 * m_pending under a grant id, and whoever removes that record pays it: the landing through Pay, or
 * a flush on pause, quit or destruction. The earn is reported once at launch, so the later wallet
 * calls switch tracking off.
 */
#include "game/profile/item_reward_effect_control.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/prefabs.h"
#include "engine/core/random.h"
#include "engine/render/drawable.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_library.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/profile/game_manager.h"
#include "game/profile/item_manager.h"
#include "game/services/lum_analytics.h"

namespace game {
namespace {

constexpr float kBurstSeconds = 0.8f;
constexpr float kGrowDelay = 0.8f;
constexpr float kGrowSeconds = 2.0f;
constexpr float kPunchUp = 50.0f;
constexpr float kPunchSeconds = 0.4f;
constexpr float kLandPunch = 0.5f;
constexpr float kLandPunchSeconds = 0.1f;

// A punch: out to `amount` and back, swinging a few times with falling strength, ending exactly at rest.
float PunchCurve(float p) { return std::sin(p * engine::kPi * 3.0f) * (1.0f - p); }

// On-screen size of a picture, pixels (zero when it cannot tell).
engine::Vector2 PictureSize(const engine::Drawable* picture) {
  // A zero size is the signal for "unknown"; Fly then leaves out the growth step instead of
  // dividing by it.
  if (picture == nullptr) return {0, 0};
  engine::ScreenRect bounds;
  const engine::DrawSpace space = engine::DrawSpace::Canvas();
  if (!picture->ScreenBounds(space, bounds)) return {0, 0};
  return {bounds.width(), bounds.height()};
}

// The reward's own picture at its size, else the catalogue icon at its native size, else the counter's picture.
void DefaultLook(engine::GameObject* icon, const ItemModule& item, engine::Drawable* imgStart,
                 engine::Drawable* target) {
  auto* image = icon->GetComponent<engine::ui::Image>();
  auto* rect = icon->GetComponent<engine::ui::RectTransform>();
  if (image == nullptr || rect == nullptr) return;
  auto* start = dynamic_cast<engine::ui::Image*>(imgStart);
  auto* end = dynamic_cast<engine::ui::Image*>(target);
  // The order matters: a valid start sprite wins over the catalogue icon, and the counter's sprite
  // is used only when neither is available.
  if (start != nullptr && start->sprite().valid()) {
    image->SetSprite(start->sprite());
    rect->SetSizeDelta(PictureSize(start));
  } else if (!item.itemIcon.empty() && engine::SpriteLibrary::Has(item.itemIcon)) {
    image->SetSprite(item.itemIcon);
    image->SetNativeSize();
  } else if (end != nullptr) {
    image->SetSprite(end->sprite());
    rect->SetSizeDelta(PictureSize(end));
  }
}

ItemRewardEffectControl::IconLook& Look() {
  // One look shared by all callers, created on first use with the default and replaced through
  // SetIconLook.
  static ItemRewardEffectControl::IconLook look = DefaultLook;
  return look;
}

}  // namespace

// The remainder goes to the first shares, one each, so the sum is exactly the amount. With five
// shares, 7 gives 2, 2, 1, 1, 1 and 3 gives 1, 1, 1, 0, 0; zero or a negative amount gives all
// zeros.
std::array<int32_t, ItemRewardEffectControl::kShares> ItemRewardEffectControl::SplitIntoShares(int32_t amount) {
  std::array<int32_t, kShares> shares{};
  if (amount <= 0) return shares;
  for (int k = 0; k < kShares; ++k) shares[k] = amount / kShares + (k < amount % kShares ? 1 : 0);
  return shares;
}

// Starts at 0 and ends at exactly 1, but is negative while t is below overshoot / (overshoot + 1).
// With overshoot 2 and t = 0.5 it gives 0.25 * (1.5 - 2) = -0.125, a step backwards before the
// dive.
float ItemRewardEffectControl::InBack(float t, float overshoot) { return t * t * ((overshoot + 1) * t - overshoot); }

engine::GameObject* ItemRewardEffectControl::TakeIcon() {
  if (!m_pool.empty()) {
    engine::GameObject* icon = m_pool.back();
    m_pool.pop_back();
    icon->SetActive(true);
    // A reused icon goes behind its siblings in the list so that it is drawn over icons launched
    // earlier.
    icon->transform()->SetAsLastSibling();
    return icon;
  }
  // With no usable prefab a bare object is created, and an Image is added if absent, so callers
  // can rely on both the icon and its picture.
  engine::GameObject* icon = nullptr;
  if (!itemPrefab.empty() && engine::Prefabs::Has(itemPrefab))
    icon = engine::Prefabs::Instantiate(itemPrefab, transform());
  if (icon == nullptr) icon = engine::ui::RectTransform::Create("RewardIcon", transform());
  if (icon->GetComponent<engine::ui::Image>() == nullptr) icon->AddComponent<engine::ui::Image>();
  // Flying icons never catch taps meant for the screen below.
  icon->GetComponent<engine::ui::Image>()->raycastTarget = false;
  return icon;
}

void ItemRewardEffectControl::ReturnIcon(engine::GameObject* icon) {
  // Tweens are stopped before the icon enters the pool; one still running would move or scale it
  // during its next flight. Scale is reset here, while position and sprite are set anew by Fly.
  engine::Tweens::Kill(icon);
  icon->SetActive(false);
  icon->transform()->SetLocalScale({1, 1, 1});
  m_pool.push_back(icon);
}

void ItemRewardEffectControl::Play(const ItemModule& item, int32_t amount, engine::Drawable* imgStart,
                                   engine::Component* target, std::string item_source, ItemSourceType source_type,
                                   std::string booster, std::optional<engine::Vector3> startPos,
                                   const ItemEffectArea* area) {
  Fly(item, amount, imgStart, target, std::move(item_source), source_type, std::move(booster), startPos, area, false);
}

void ItemRewardEffectControl::PlayPaid(const ItemModule& item, int32_t amount, engine::Drawable* imgStart,
                                       engine::Component* target, std::optional<engine::Vector3> startPos) {
  // The empty source and the Purchase type are mere fillers: with alreadyPaid true, Fly neither
  // reports an earn nor records a pending grant, so neither is read.
  Fly(item, amount, imgStart, target, {}, ItemSourceType::Purchase, {}, startPos, nullptr, true);
}

void ItemRewardEffectControl::Fly(const ItemModule& item, int32_t amount, engine::Drawable* imgStart,
                                  engine::Component* target, std::string item_source, ItemSourceType source_type,
                                  std::string booster, std::optional<engine::Vector3> startPos,
                                  const ItemEffectArea* area, bool alreadyPaid) {
  const ItemName name = item.name;
  // 1. Start point: given, else the reward's picture, else the middle of the screen (the popup layer).
  engine::Vector3 start = startPos ? *startPos
                          : imgStart != nullptr
                              ? imgStart->transform()->position()
                              : engine::Vector3{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f, 0};

  // 3. One earn report for the whole amount, with the balance it will have once every icon has landed.
  if (!alreadyPaid) {
    const ItemSaveModule& saved = *ItemManager::GetItemSaveData(name);
    // Added in 64 bits and capped, because the wallet keeps values within 0..2^31-1: a balance of
    // 2147483600 plus 100 is reported as 2147483647, not as a wrapped negative. An unlock item
    // reports 1, meaning held.
    const int64_t after =
        item.type == ItemType::NORMAL ? std::min<int64_t>(static_cast<int64_t>(saved.value) + amount, INT32_MAX) : 1;
    LumAnalytics::TrackResourceEarn(GameManager::dataSave().level, "", ItemNameText(name), std::to_string(amount),
                                    std::to_string(after), item_source, ItemSourceTypeText(source_type), booster);
  }

  // 4. An unlock item's value is an id: it flies as one icon and is never split.
  std::vector<int32_t> shares;
  if (item.type == ItemType::UNLOCK) {
    shares.push_back(amount);
  } else {
    // Empty shares get no icon, so an amount of 3 launches three icons.
    for (int32_t share : SplitIntoShares(amount))
      if (share > 0) shares.push_back(share);
  }

  // A given area replaces the component's own burst range and overshoot for this flight only.
  const float xMin = area ? area->xMIN : xMIN, xMax = area ? area->xMAX : xMAX;
  const float yMin = area ? area->yMIN : yMIN, yMax = area ? area->yMAX : yMAX;
  const float overshoot = static_cast<float>(area ? area->easeOvershot : 2);
  const engine::Vector2 startSize = PictureSize(imgStart);
  engine::Drawable* targetPicture = dynamic_cast<engine::Drawable*>(target);
  const engine::Vector2 targetSize = PictureSize(targetPicture);
  // The counter's screen may close, or this component may be destroyed, while icons are in the
  // air. The weak tokens let the callbacks check before touching either pointer; target itself
  // must not be null at launch.
  std::weak_ptr<engine::LifeToken> targetAlive = target->lifeToken();
  std::weak_ptr<engine::LifeToken> selfAlive = lifeToken();

  for (int32_t share : shares) {
    engine::GameObject* icon = TakeIcon();
    // 5. The reward's own picture (at its size), else the catalogue icon, else the counter's.
    if (Look()) Look()(icon, item, imgStart, targetPicture);
    icon->transform()->SetPosition(start);
    icon->transform()->SetLocalScale({1, 1, 1});
    // The id links this icon's landing to its share. The record is made before the animation
    // starts, so a flush at any moment of the flight still finds the share.
    const uint64_t grant = ++m_nextGrant;
    if (!alreadyPaid) m_pending.push_back(PendingGrant{grant, name, share, item_source, source_type, booster});

    auto timeline = engine::Tweens::Sequence();
    timeline->SetTarget(icon->lifeToken());
    engine::Vector3 burstEnd = start;
    if (amount > 1) {
      // 6. Burst to a random point around the start.
      burstEnd = start + engine::Vector3{engine::Random::Range(xMin, xMax), engine::Random::Range(yMin, yMax), 0};
      auto burst = engine::Tweens::Move(icon->transform(), burstEnd, kBurstSeconds);
      // The random delay keeps the icons of one reward from moving in step.
      burst->SetEase(engine::Ease::InOutBack).SetDelay(engine::Random::Range(0.0f, 0.2f));
      timeline->Append(burst);
    } else {
      engine::Transform* t = icon->transform();
      // Progress runs evenly from 0 to 1 and PunchCurve does the shaping: at p = 1/6 it is 5/6,
      // about 42 pixels up; at p = 1/2 it is -1/2, 25 pixels down; at p = 1 the icon is back at
      // the start.
      auto punch = engine::Tweens::To<float>([] { return 0.0f; },
                                             [t, start](float p) {
                                               t->SetPosition(start + engine::Vector3{0, kPunchUp * PunchCurve(p), 0});
                                             },
                                             1.0f, kPunchSeconds);
      punch->SetEase(engine::Ease::Linear);
      timeline->Append(punch);
    }
    if (imgStart != nullptr && startSize.x > 0 && startSize.y > 0 && targetSize.x > 0 && targetSize.y > 0) {
      // The icon begins at the start picture's size with scale 1, so the ratio brings it to the
      // counter's size: 50 pixels wide towards 100 gives 2. The check above keeps zero sizes out
      // of the division.
      const engine::Vector3 grown{targetSize.x / startSize.x, targetSize.y / startSize.y, 1};
      auto grow = engine::Tweens::Scale(icon->transform(), grown, kGrowSeconds);
      timeline->Insert(kGrowDelay, grow);
    }
    // 7. Dive to the counter; the flight takes as long as its distance needs at the fixed speed.
    const engine::Vector3 goal = target->transform()->position();
    // The duration is fixed from the counter's position at launch, even though the flight later
    // follows the counter. Speed counts in screen heights, so the pace looks alike at different
    // resolutions; the floor of 0.05 s keeps a very short flight visible.
    const float distance = (goal - burstEnd).Magnitude();
    const float pixelsPerSecond = kFlySpeed * static_cast<float>(std::max(1, engine::Screen::height()));
    const float flySeconds = std::max(0.05f, distance / pixelsPerSecond);
    engine::Transform* t = icon->transform();
    // Shared by the two lambdas below: OnStart overwrites the planned burst end with the icon's
    // real position when the dive begins, which avoids a jump.
    auto from = std::make_shared<engine::Vector3>(burstEnd);
    auto fly = engine::Tweens::To<float>([] { return 0.0f; },
                                         [t, from, target, targetAlive, overshoot](float p) {
                                           // The counter may move (a scrolling panel): aim at where it is now.
                                           const engine::Vector3 to =
                                               targetAlive.expired() ? t->position() : target->transform()->position();
                                           // The tween is linear because this curve supplies the
                                           // easing. At e = -0.125 the icon sits an eighth of the
                                           // distance behind its start; at p = 1 it is exactly on
                                           // the counter.
                                           const float e = InBack(p, overshoot);
                                           t->SetPosition(*from + (to - *from) * e);
                                         },
                                         1.0f, flySeconds);
    fly->SetEase(engine::Ease::Linear).SetDelay(engine::Random::Range(0.1f, 0.3f)).OnStart([t, from] {
      *from = t->position();
    });
    timeline->Append(fly);
    // 8. Landing: the counter pops, the share is added, the icon goes back to the pool.
    timeline->AppendCallback([this, selfAlive, icon, target, targetAlive, grant] {
      // A vanished counter only cancels the pop; the share is still paid below.
      if (!targetAlive.expired()) {
        engine::Transform* tt = target->transform();
        const engine::Vector3 rest = tt->localScale();
        auto pop = engine::Tweens::To<float>([] { return 0.0f; },
                                             [tt, rest](float p) {
                                               // At p = 1/6 the factor is 1 + 0.5 * 5/6, about 1.42
                                               // times the resting scale.
                                               const float s = 1.0f + kLandPunch * PunchCurve(p);
                                               tt->SetLocalScale({rest.x * s, rest.y * s, rest.z});
                                             },
                                             1.0f, kLandPunchSeconds);
        // Restoring the scale on kill keeps the counter from staying enlarged when the pop is cut
        // short.
        pop->SetEase(engine::Ease::Linear).SetTarget(targetAlive).OnKill([tt, rest, targetAlive] {
          if (!targetAlive.expired()) tt->SetLocalScale(rest);
        });
      }
      // Once this component is gone, its pending list and pool must not be touched; OnDestroy has
      // already paid the share.
      if (selfAlive.expired()) return;
      Pay(grant);
      ReturnIcon(icon);
    });
  }
}

// Passing an empty function restores the default look.
void ItemRewardEffectControl::SetIconLook(IconLook look) { Look() = look ? std::move(look) : IconLook(DefaultLook); }

// Removes the record before raising the item, so a change listener that triggers a flush cannot
// pay it again. The grant is copied first because erasing invalidates the iterator.
void ItemRewardEffectControl::Pay(uint64_t grant) {
  auto it = std::find_if(m_pending.begin(), m_pending.end(), [grant](const PendingGrant& g) { return g.id == grant; });
  if (it == m_pending.end()) return;  // already paid by a flush
  const PendingGrant g = *it;
  m_pending.erase(it);
  ItemManager::RaiseItem(g.name, g.share, g.item_source, g.source_type, g.booster, false);
}

void ItemRewardEffectControl::PayEverythingInFlight() {
  std::vector<PendingGrant> pending;
  // Emptying the member first makes the later landings of these icons find nothing to pay, and
  // lets listeners add new grants without disturbing the loop.
  pending.swap(m_pending);
  for (const PendingGrant& g : pending)
    ItemManager::RaiseItem(g.name, g.share, g.item_source, g.source_type, g.booster, false);
}

void ItemRewardEffectControl::OnApplicationPause(bool paused) {
  // A paused app may be ended without further notice, so shares are credited on the way out;
  // resuming needs nothing.
  if (paused) PayEverythingInFlight();
}

void ItemRewardEffectControl::OnApplicationQuit() { PayEverythingInFlight(); }

void ItemRewardEffectControl::OnDestroy() {
  // Pays before the base class teardown, since no landing callback will do so afterwards. Clearing
  // the pool only drops the pointers.
  PayEverythingInFlight();
  m_pool.clear();
  Singleton<ItemRewardEffectControl>::OnDestroy();
}

}  // namespace game
