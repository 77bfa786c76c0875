#pragma once
// SkinManager: the rules of the screw, board and background skins — which are owned (the wallet's unlock items),
// which is chosen (the save record), unlocking with the new-skin popup, the random draw among the skins not yet
// owned — and the pictures of each skin. Skin 0 of every kind is always owned.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/render/sprite.h"
#include "game/profile/item_name.h"
#include "game/profile/singleton.h"
#include "game/skins/skin_module.h"
#include "game/skins/skins_database.h"

namespace game {

class SkinManager : public Singleton<SkinManager> {
 public:
  /// The skin pictures by name (the art's skins unless a test replaces them).
  static SkinsDatabase& SkinDB();
  /// Skins the random draw never gives (prizes of events).
  static std::vector<SkinModule>& ListSkinFixed();
  /// The fixed list the game ships: the last skin of each kind is kept for event prizes.
  static std::vector<SkinModule> DefaultSkinFixed();

  static int GetScrewSkinCount();
  static int GetBoardSkinCount();
  static int GetBackgroundSkinCount();
  /// Count of a kind; 0 for an item that is not a skin kind.
  static int GetSkinCount(ItemName name);
  /// Whether the item is one of the three skin kinds.
  static bool IsSkinKind(ItemName name);
  /// An index clamped into [0, count − 1] of its kind.
  static int32_t Clamp(ItemName name, int32_t id);

  static bool IsUnlockedScrew(int32_t id);
  static bool IsUnlockedBoard(int32_t id);
  static bool IsUnlockedBackground(int32_t id);
  /// False for an item that is not a skin kind.
  static bool IsUnlockedSkin(ItemName name, int32_t id);

  /// Unlocks a skin in the wallet (saved, announced) and returns its thumbnail; with `showPopupNewSkin` the
  /// new-skin popup shows that thumbnail. An item that is not a skin kind unlocks nothing (logged).
  static engine::Sprite UnlockScrew(int32_t id, bool showPopupNewSkin);
  static engine::Sprite UnlockBoard(int32_t id, bool showPopupNewSkin);
  static engine::Sprite UnlockBackground(int32_t id, bool showPopupNewSkin);
  static engine::Sprite UnlockSkin(ItemName name, int32_t id, bool showPopupNewSkin);
  /// The same without the popup.
  static engine::Sprite UnlockSkin(const SkinModule& sk);

  /// Every skin neither owned nor fixed: screws, then boards, then backgrounds, each in index order.
  static std::vector<SkinModule> RandomCandidates();
  /// Unlocks one of the candidates, drawn uniformly from the game's seeded random source (no popup); none when
  /// every skin is owned or fixed, and then nothing is unlocked.
  static std::optional<SkinModule> UnlockRandomSkinModule();
  /// The drawn skin's thumbnail; an invalid sprite when none was left.
  static engine::Sprite UnlockRandomSkin();

  /// Picture names and pictures: the full picture or the thumbnail (index clamped).
  static std::string GetSkinName(ItemName name, int32_t id, bool isThumb);
  static engine::Sprite GetScrewSkin(int32_t id, bool isThumb);
  static engine::Sprite GetBoardSkin(int32_t id, bool isThumb);
  static engine::Sprite GetBackgroundSkin(int32_t id, bool isThumb);
  static engine::Sprite GetSkin(ItemName skin, int32_t id, bool isThumb);

  /// Full pictures of the chosen skins (stored index, clamped).
  static engine::Sprite GetCurrentScrewSkin();
  static engine::Sprite GetCurrentBoardSkin();
  static engine::Sprite GetCurrentBackgroundSkin();

  /// The stored indexes of the chosen skins, clamped into their lists.
  static int32_t CurrentScrewSkinID();
  static int32_t CurrentBoardSkinID();
  static int32_t CurrentBackgroundSkinID();
  static int32_t CurrentSkinID(ItemName name);
  /// Chooses an owned skin: stores the clamped index and saves. A skin not owned changes nothing (false).
  static bool SetCurrentScrewSkin(int32_t id);
  static bool SetCurrentBoardSkin(int32_t id);
  static bool SetCurrentBackgroundSkin(int32_t id);
  static bool SetCurrentSkin(ItemName name, int32_t id);

  /// Turns a picture name into a sprite; the scenes install the art's painter (default: the sprite library).
  using SpriteSource = std::function<engine::Sprite(const std::string& name)>;
  static void SetSpriteSource(SpriteSource source);

  /// Skin 0 of each kind owned, and every stored choice that is not an owned skin of its list back to skin 0
  /// (with a log line). Runs when the manager starts with the record loaded; public for tests and tools.
  static void ApplyDefaults();

  /// The manager of this run: the one found, else a new one that survives scene changes.
  static SkinManager* EnsureStarted();

  /// Starts (or waits for the save record), then hands the wallet's skin grants and the game scene's skin
  /// lookup to this manager.
  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "SkinManager"; }

 private:
  void Begin();
  engine::EventHandle m_onLoad = 0;
  bool m_begun = false;
};

}  // namespace game
