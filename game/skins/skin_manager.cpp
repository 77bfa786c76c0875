/*
 * Answers which skins exist, which are owned and which one is chosen, combining the skin database,
 * the wallet and the save record. The component part waits for the save to load, then Begin
 * repairs the stored choices, starts the new-skin watch and installs hooks in the wallet and
 * DataManagerWexo. The static functions share one state object holding the database, the skins
 * held back from random draws and an optional sprite source. Ids are clamped to the lists, so an
 * id out of range resolves to the nearest skin.
 */
#include "game/skins/skin_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/sprite_library.h"
#include "game/frontend/popup_manager.h"
#include "game/profile/game_manager.h"
#include "game/profile/item_manager.h"
#include "game/skins/data_manager_wexo.h"
#include "game/skins/new_skin_noti.h"
#include "game/skins/popup_new_skin.h"

namespace game {
namespace {

// The last skin of each kind is kept for event prizes.
std::vector<SkinModule> LastOfEachKind(const SkinsDatabase& db) {
  std::vector<SkinModule> fixed;
  const std::pair<ItemName, size_t> kinds[] = {{ItemName::SCREW_ID, db.Screws.size()},
                                               {ItemName::BOARD_ID, db.Boards.size()},
                                               {ItemName::BACKGROUND_ID, db.Backgrounds.size()}};
  // With 5 skins, id 4 is held back. A kind with a single skin holds none back, since that one is
  // the default skin 0.
  for (const auto& [kind, count] : kinds)
    if (count > 1) fixed.push_back({kind, static_cast<int32_t>(count) - 1});
  return fixed;
}

// Member order matters: fixed is computed from db, so db must be declared and built first.
struct State {
  SkinsDatabase db = SkinsDatabase::Default();
  std::vector<SkinModule> fixed = LastOfEachKind(db);
  SkinManager::SpriteSource sprites;
};

// Built on first use, so it is ready even when called during the start-up of other statics.
State& S() {
  static State s;
  return s;
}

// An item that is not a skin kind gets a shared empty list, which makes its count 0.
const std::vector<std::string>& FullList(ItemName name) {
  static const std::vector<std::string> none;
  const SkinsDatabase& db = S().db;
  switch (name) {
    case ItemName::SCREW_ID: return db.Screws;
    case ItemName::BOARD_ID: return db.Boards;
    case ItemName::BACKGROUND_ID: return db.Backgrounds;
    default: return none;
  }
}

const std::vector<std::string>& ThumbList(ItemName name) {
  static const std::vector<std::string> none;
  const SkinsDatabase& db = S().db;
  switch (name) {
    case ItemName::SCREW_ID: return db.ScrewThumb;
    case ItemName::BOARD_ID: return db.BoardsThumb;
    case ItemName::BACKGROUND_ID: return db.BackgroundsThumb;
    default: return none;
  }
}

// Returns a reference so callers can write the choice. Any other item falls through to the screw
// field, so callers must rule out non-skin items first.
int32_t& StoredChoice(DataSaveModule& save, ItemName name) {
  if (name == ItemName::BOARD_ID) return save.currentBaseplate;
  if (name == ItemName::BACKGROUND_ID) return save.currentBackgroundSkin;
  return save.currentScrewSkin;
}

const char* KindWord(ItemName name) {
  if (name == ItemName::BOARD_ID) return "board";
  if (name == ItemName::BACKGROUND_ID) return "background";
  return "screw";
}

engine::Sprite SpriteNamed(const std::string& name) {
  if (name.empty()) return {};
  // An installed source replaces the library completely: an empty result from it is returned as it
  // is.
  if (S().sprites) return S().sprites(name);
  return engine::SpriteLibrary::Has(name) ? engine::SpriteLibrary::Get(name) : engine::Sprite{};
}

void ShowNewSkin(const engine::Sprite& thumb) {
  // The callback holds its own copy of the sprite, so it does not depend on the caller's reference
  // when the popup is ready.
  PopupManager::ShowPopup(PopupName::POPUP_NEW_SKIN, PopupManager::kDefaultFade, [thumb](const PopupModule& m) {
    if (auto* popup = dynamic_cast<POPUP_NEW_SKIN*>(m.popupBase)) popup->ShowSkin(thumb);
  });
}

constexpr ItemName kKinds[] = {ItemName::SCREW_ID, ItemName::BOARD_ID, ItemName::BACKGROUND_ID};

}  // namespace

SkinsDatabase& SkinManager::SkinDB() { return S().db; }
std::vector<SkinModule>& SkinManager::ListSkinFixed() { return S().fixed; }

// Computed from a fresh default database, so edits made through SkinDB or ListSkinFixed do not
// show here.
std::vector<SkinModule> SkinManager::DefaultSkinFixed() { return LastOfEachKind(SkinsDatabase::Default()); }

int SkinManager::GetScrewSkinCount() { return static_cast<int>(S().db.Screws.size()); }
int SkinManager::GetBoardSkinCount() { return static_cast<int>(S().db.Boards.size()); }
int SkinManager::GetBackgroundSkinCount() { return static_cast<int>(S().db.Backgrounds.size()); }
int SkinManager::GetSkinCount(ItemName name) { return static_cast<int>(FullList(name).size()); }

bool SkinManager::IsSkinKind(ItemName name) {
  return name == ItemName::SCREW_ID || name == ItemName::BOARD_ID || name == ItemName::BACKGROUND_ID;
}

int32_t SkinManager::Clamp(ItemName name, int32_t id) {
  const int count = GetSkinCount(name);
  // With 12 skins, 15 becomes 11 and -3 becomes 0. An empty list is handled apart because
  // std::clamp needs an upper bound not below the lower one.
  return count <= 0 ? 0 : std::clamp(id, 0, count - 1);
}

bool SkinManager::IsUnlockedScrew(int32_t id) { return IsUnlockedSkin(ItemName::SCREW_ID, id); }
bool SkinManager::IsUnlockedBoard(int32_t id) { return IsUnlockedSkin(ItemName::BOARD_ID, id); }
bool SkinManager::IsUnlockedBackground(int32_t id) { return IsUnlockedSkin(ItemName::BACKGROUND_ID, id); }

bool SkinManager::IsUnlockedSkin(ItemName name, int32_t id) {
  if (!IsSkinKind(name)) return false;
  // An id past the end therefore gives the answer for the last skin.
  return ItemManager::IsItemUnlocked(name, Clamp(name, id));
}

engine::Sprite SkinManager::UnlockScrew(int32_t id, bool show) { return UnlockSkin(ItemName::SCREW_ID, id, show); }
engine::Sprite SkinManager::UnlockBoard(int32_t id, bool show) { return UnlockSkin(ItemName::BOARD_ID, id, show); }
engine::Sprite SkinManager::UnlockBackground(int32_t id, bool show) {
  return UnlockSkin(ItemName::BACKGROUND_ID, id, show);
}

engine::Sprite SkinManager::UnlockSkin(ItemName name, int32_t id, bool showPopupNewSkin) {
  if (!IsSkinKind(name)) {
    engine::Log::Error("SkinManager: item " + ItemNameText(name) + " is not a skin; nothing unlocked");
    return {};
  }
  // The wallet and the picture use the same clamped index, so the returned thumbnail is that of
  // the skin unlocked.
  const int32_t index = Clamp(name, id);
  ItemManager::UnlockItem(name, index);
  engine::Sprite thumb = GetSkin(name, index, true);
  if (showPopupNewSkin) ShowNewSkin(thumb);
  return thumb;
}

engine::Sprite SkinManager::UnlockSkin(const SkinModule& sk) { return UnlockSkin(sk.name, sk.id, false); }

// Collects the skins a random draw may give: those with a thumbnail entry, not held back and not
// yet owned. With 5 screw skins, 4 held back and 0 and 2 owned, screws 1 and 3 remain.
std::vector<SkinModule> SkinManager::RandomCandidates() {
  std::vector<SkinModule> candidates;
  const std::vector<SkinModule>& fixed = ListSkinFixed();
  for (ItemName kind : kKinds) {
    const int count = static_cast<int>(ThumbList(kind).size());
    for (int32_t i = 0; i < count; ++i) {
      const SkinModule sk{kind, i};
      if (std::find(fixed.begin(), fixed.end(), sk) != fixed.end()) continue;
      if (ItemManager::IsItemUnlocked(kind, i)) continue;
      candidates.push_back(sk);
    }
  }
  return candidates;
}

// The list is rebuilt on each call, so a drawn skin drops out of later draws by being owned.
// Nothing is unlocked when no candidate is left.
std::optional<SkinModule> SkinManager::UnlockRandomSkinModule() {
  std::vector<SkinModule> candidates = RandomCandidates();
  if (candidates.empty()) return std::nullopt;
  // Fisher-Yates on the shared seeded source: every order equally likely, the same seed the same draw.
  for (int i = static_cast<int>(candidates.size()) - 1; i > 0; --i)
    std::swap(candidates[static_cast<size_t>(i)], candidates[static_cast<size_t>(engine::Random::Range(0, i + 1))]);
  UnlockSkin(candidates.front());
  return candidates.front();
}

engine::Sprite SkinManager::UnlockRandomSkin() {
  const std::optional<SkinModule> drawn = UnlockRandomSkinModule();
  return drawn ? GetSkin(drawn->name, drawn->id, true) : engine::Sprite{};
}

std::string SkinManager::GetSkinName(ItemName name, int32_t id, bool isThumb) {
  // Clamped against the list actually read, since the thumbnail list may differ in length from the
  // full one that Clamp uses.
  const std::vector<std::string>& list = isThumb ? ThumbList(name) : FullList(name);
  if (list.empty()) return {};
  return list[static_cast<size_t>(std::clamp(id, 0, static_cast<int32_t>(list.size()) - 1))];
}

engine::Sprite SkinManager::GetScrewSkin(int32_t id, bool t) { return GetSkin(ItemName::SCREW_ID, id, t); }
engine::Sprite SkinManager::GetBoardSkin(int32_t id, bool t) { return GetSkin(ItemName::BOARD_ID, id, t); }
engine::Sprite SkinManager::GetBackgroundSkin(int32_t id, bool t) { return GetSkin(ItemName::BACKGROUND_ID, id, t); }
engine::Sprite SkinManager::GetSkin(ItemName skin, int32_t id, bool isThumb) {
  return SpriteNamed(GetSkinName(skin, id, isThumb));
}

engine::Sprite SkinManager::GetCurrentScrewSkin() { return GetScrewSkin(CurrentScrewSkinID(), false); }
engine::Sprite SkinManager::GetCurrentBoardSkin() { return GetBoardSkin(CurrentBoardSkinID(), false); }
engine::Sprite SkinManager::GetCurrentBackgroundSkin() { return GetBackgroundSkin(CurrentBackgroundSkinID(), false); }

int32_t SkinManager::CurrentScrewSkinID() { return CurrentSkinID(ItemName::SCREW_ID); }
int32_t SkinManager::CurrentBoardSkinID() { return CurrentSkinID(ItemName::BOARD_ID); }
int32_t SkinManager::CurrentBackgroundSkinID() { return CurrentSkinID(ItemName::BACKGROUND_ID); }
int32_t SkinManager::CurrentSkinID(ItemName name) {
  if (!IsSkinKind(name)) return 0;
  // Clamps the value read and leaves the record untouched; ApplyDefaults is what corrects the
  // record.
  return Clamp(name, StoredChoice(GameManager::dataSave(), name));
}

bool SkinManager::SetCurrentScrewSkin(int32_t id) { return SetCurrentSkin(ItemName::SCREW_ID, id); }
bool SkinManager::SetCurrentBoardSkin(int32_t id) { return SetCurrentSkin(ItemName::BOARD_ID, id); }
bool SkinManager::SetCurrentBackgroundSkin(int32_t id) { return SetCurrentSkin(ItemName::BACKGROUND_ID, id); }

bool SkinManager::SetCurrentSkin(ItemName name, int32_t id) {
  // Also refuses items that are not skins, which keeps StoredChoice from writing their id into the
  // screw field.
  if (!IsUnlockedSkin(name, id)) return false;
  StoredChoice(GameManager::dataSave(), name) = Clamp(name, id);
  GameManager::SaveData();
  return true;
}

// An empty source sends lookups back to the sprite library.
void SkinManager::SetSpriteSource(SpriteSource source) { S().sprites = std::move(source); }

// Skin 0 of each kind is unlocked first, because the second loop falls back to it and a chosen
// skin has to be owned.
void SkinManager::ApplyDefaults() {
  for (ItemName kind : kKinds)
    if (!ItemManager::IsItemUnlocked(kind, 0)) ItemManager::UnlockItem(kind, 0);
  DataSaveModule& save = GameManager::dataSave();
  bool changed = false;
  for (ItemName kind : kKinds) {
    int32_t& stored = StoredChoice(save, kind);
    // With 6 skins, a stored 9 is out of the list, while a stored 3 is in it but must also be
    // owned; either failure resets the choice to 0.
    const bool inList = stored >= 0 && stored < GetSkinCount(kind);
    if (inList && ItemManager::IsItemUnlocked(kind, stored)) continue;
    engine::Log::Warning(std::string("SkinManager: the stored ") + KindWord(kind) + " skin " + std::to_string(stored) +
                         (inList ? " is not owned" : " is not a skin") + "; skin 0 is used");
    stored = 0;
    changed = true;
  }
  // One save covers every choice corrected above.
  if (changed) GameManager::SaveData();
}

// Can be called repeatedly: an existing instance is returned, otherwise one is made on an object
// that outlives scene changes.
SkinManager* SkinManager::EnsureStarted() {
  if (SkinManager* found = InstanceIfAny()) return found;
  engine::GameObject* home = engine::GameObject::Create("SkinManager");
  home->DontDestroyOnLoad();
  return home->AddComponent<SkinManager>();
}

void SkinManager::Awake() {
  Singleton<SkinManager>::Awake();
  // Begin reads and may rewrite the save record, so it waits for the load unless that is already
  // done.
  if (GameManager::IsLoaded()) {
    Begin();
  } else {
    m_onLoad = GameManager::OnLoadSaveDataComplete.Subscribe([this] { Begin(); });
  }
}

void SkinManager::Begin() {
  // A later load event must not install the hooks again. The flag also tells OnDestroy whether
  // there is anything to undo.
  if (m_begun) return;
  m_begun = true;
  ApplyDefaults();
  // After the defaults: skin 0 of each kind is nobody's news.
  NewSkinNoti::Watch();
  // Lets the wallet route skin unlocks through UnlockSkin, which adds the clamping and the
  // optional popup.
  ItemManager::SetSkinUnlock([](ItemName name, int32_t id, bool show) { UnlockSkin(name, id, show); });
  // The names are looked up each time the source is called, so a skin chosen after Begin is picked
  // up.
  DataManagerWexo::SetSkinSource([] {
    DataManagerWexo::SkinChoice choice;
    choice.screw = GetSkinName(ItemName::SCREW_ID, CurrentScrewSkinID(), false);
    choice.board = GetSkinName(ItemName::BOARD_ID, CurrentBoardSkinID(), false);
    choice.background = GetSkinName(ItemName::BACKGROUND_ID, CurrentBackgroundSkinID(), false);
    // The game scene looks the pictures up by name: have them painted first.
    GetCurrentScrewSkin();
    GetCurrentBoardSkin();
    GetCurrentBackgroundSkin();
    return choice;
  });
}

void SkinManager::OnDestroy() {
  if (m_onLoad) GameManager::OnLoadSaveDataComplete.Unsubscribe(m_onLoad);
  // An instance destroyed before the save loaded installed no hooks, so it leaves them alone.
  if (m_begun) {
    NewSkinNoti::Unwatch();
    ItemManager::SetSkinUnlock({});
    DataManagerWexo::SetSkinSource({});
  }
  Singleton<SkinManager>::OnDestroy();
}

}  // namespace game
