#pragma once
// RewardUIInGame: the chest screen after a win from level 3 on. Each showing counts a win on the chest bar; the
// first chest opens after 3 counted wins, every later one after 5, and gives a random locked skin (a magic ticket
// once every skin is owned). The count survives restarts in the key-value store.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "engine/render/sprite.h"

namespace engine {
class GameObject;
namespace ui {
class Animator;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class RewardUIInGame : public engine::Component {
 public:
  static constexpr const char* kIndexKey = "PlayerPrefsStringKeyCompleteIndex";
  static constexpr int kFirstChestWins = 3;
  static constexpr int kChestWins = 5;
  /// How far the gift rises out of the open chest, canvas units.
  static constexpr float kGiftRise = 300;

  engine::ui::Image* giftImage = nullptr;
  engine::Sprite spriteMagicTicket;
  int indexPercent = 0;
  int maxPercent = kFirstChestWins;
  engine::ui::Text* textPercent = nullptr;
  engine::GameObject* ContinueButton = nullptr;
  engine::ui::Image* imageChests = nullptr;
  engine::ui::Image* imageChestsBorder = nullptr;
  engine::ui::RectTransform* giftReward = nullptr;
  /// The big chest: "open" plays once when a chest opens (lid up, light, sparkles), then "idle_2" loops.
  engine::ui::Animator* skeletonAnimationGift = nullptr;
  /// The small chest over the bar, rocking ("idle") while the bar fills.
  engine::ui::Animator* chestInBar = nullptr;
  /// What the chest gave, under the gift once it has risen.
  engine::ui::Text* giftCaption = nullptr;
  engine::GameObject* PopupReward = nullptr;
  std::string playerPrefs_checkfirstchests = "playerPrefs_checkfirstchests";

  /// One counted win: the count before and after, the wins needed, whether a chest opens, and the need after it.
  struct Count {
    int before = 0, after = 0, max = kFirstChestWins;
    bool opens = false;
    int nextMax = kFirstChestWins;
  };
  static Count CountWin(int stored, int max);

  /// Unlocks a random locked skin and gives its picture, or none when every skin is owned (the skin shop installs
  /// it; without one every chest gives a magic ticket).
  using SkinUnlock = std::function<std::optional<engine::Sprite>()>;
  static void SetUnlockRandomSkin(SkinUnlock unlock);

  int IndexPercent() const { return indexPercent; }
  /// Sets the count and stores it.
  void SetIndexPercent(int value);
  /// Continue: through the blur into the next level.
  void NextLevel();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "RewardUIInGame"; }

 private:
  void BarFilled(Count c);
  void OpenChest();
  engine::Routine OpenAnimation();
  void GiftRisen();
  engine::Vector2 m_giftHome;
  /// A magic ticket granted by the chest, still to fly to its counter once the gift has risen.
  bool m_ticketToFly = false;
  engine::Vector2 m_continueHome;
  /// Continue was pressed: further presses are ignored until the screen shows again.
  bool m_leaving = false;
};

}  // namespace game
