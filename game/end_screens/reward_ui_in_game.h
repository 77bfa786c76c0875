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

  engine::ui::Image* giftImage = nullptr;
  engine::Sprite spriteMagicTicket;
  int indexPercent = 0;
  int maxPercent = kFirstChestWins;
  engine::ui::Text* textPercent = nullptr;
  engine::GameObject* ContinueButton = nullptr;
  engine::ui::Image* imageChests = nullptr;
  engine::ui::Image* imageChestsBorder = nullptr;
  engine::ui::RectTransform* giftReward = nullptr;
  /// The chest picture (its opening is a pop of scale and a glow).
  engine::ui::Image* skeletonAnimationGift = nullptr;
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
  engine::Vector2 m_giftHome;
  engine::Vector2 m_continueHome;
};

}  // namespace game
