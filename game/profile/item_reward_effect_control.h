#pragma once
// ItemRewardEffectControl: the reward burst — icons fly from where a reward was shown to its counter and add their
// share of the amount when they land.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/profile/item_effect_area.h"
#include "game/profile/item_module.h"
#include "game/profile/item_source_type.h"
#include "game/profile/singleton.h"

namespace engine {
class Drawable;
class GameObject;
}

namespace game {

class ItemRewardEffectControl : public Singleton<ItemRewardEffectControl> {
 public:
  /// Default burst offsets around the start point, canvas units.
  float xMIN = -150, xMAX = 150, yMIN = -150, yMAX = 150;
  /// Template name of the flying icon; empty (or unknown) builds a plain UI image.
  std::string itemPrefab;

  /// Gives a flying icon its picture and size. The default uses the reward's own picture when `imgStart` is a UI
  /// image, else the catalogue icon, else the counter's picture; an empty function restores it.
  using IconLook = std::function<void(engine::GameObject* icon, const ItemModule& item, engine::Drawable* imgStart,
                                      engine::Drawable* target)>;
  static void SetIconLook(IconLook look);
  /// Final flight speed, in screen heights per second.
  static constexpr float kFlySpeed = 1.2f;
  /// At most this many icons fly for one grant.
  static constexpr int kShares = 5;

  /// Deals `amount` into kShares shares: share k gets every kShares-th unit starting at unit k (7 → 2,2,1,1,1).
  static std::array<int32_t, kShares> SplitIntoShares(int32_t amount);
  /// In-back curve with a chosen overshoot (2 flies further back before it dives to the target).
  static float InBack(float t, float overshoot);

  /// Plays the burst for one grant; icons land on `target` (the counter's picture, or the counter itself). Reports the earn once, then each landing
  /// raises the item by its share without reporting.
  void Play(const ItemModule& item, int32_t amount, engine::Drawable* imgStart, engine::Component* target,
            std::string item_source, ItemSourceType source_type, std::string booster,
            std::optional<engine::Vector3> startPos, const ItemEffectArea* area);

  /// The same burst for an amount already in the wallet (a grant that had to reach the store at once): the icons
  /// fly and pop the counter but add nothing.
  void PlayPaid(const ItemModule& item, int32_t amount, engine::Drawable* imgStart, engine::Component* target,
                std::optional<engine::Vector3> startPos);

  /// Shares in flight, not yet added to the wallet.
  size_t flying() const { return m_pending.size(); }
  /// Adds every share still in flight at once. Runs when the effect goes away and when the app is paused or
  /// quits, so a reward shown to the player is never lost to a scene change or to the app being closed.
  void PayEverythingInFlight();

  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "ItemRewardEffectControl"; }

 private:
  struct PendingGrant {
    uint64_t id;
    ItemName name;
    int32_t share;
    std::string item_source;
    ItemSourceType source_type;
    std::string booster;
  };
  void Fly(const ItemModule& item, int32_t amount, engine::Drawable* imgStart, engine::Component* target,
           std::string item_source, ItemSourceType source_type, std::string booster,
           std::optional<engine::Vector3> startPos, const ItemEffectArea* area, bool alreadyPaid);
  engine::GameObject* TakeIcon();
  void ReturnIcon(engine::GameObject* icon);
  void Pay(uint64_t grant);
  std::vector<engine::GameObject*> m_pool;
  std::vector<PendingGrant> m_pending;
  uint64_t m_nextGrant = 0;
};

}  // namespace game
