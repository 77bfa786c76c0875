#include "game/stage_builder/load_data_base.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_instance.h"
#include "engine/core/world.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/level_format/board_kinds.h"
#include "game/puzzle/board_material.h"
#include "game/stage_builder/board_material_library.h"
#include "game/puzzle/json_read_level_config.h"
#include "game/level_format/level_text.h"
#include "game/level_format/position_key.h"
#include "game/level_format/stage_rules.h"
#include "game/puzzle/resource_text.h"
#include "game/level_format/level_bounds.h"
#include "game/profile/game_manager.h"
#include "game/puzzle/back_feature.h"
#include "game/puzzle/board_item.h"
#include "game/puzzle/board_looks.h"
#include "game/puzzle/controller_wexo.h"
#include "game/puzzle/level_controller.h"
#include "game/puzzle/level_timer_link.h"
#include "game/puzzle/nail_item.h"
#include "game/puzzle/physics_layers.h"
#include "game/puzzle/puzzle_spawners.h"
#include "game/seams/game_hud.h"
#include "game/play_support/game_monitor.h"
#include "game/play_support/hard_support.h"
#include "game/services/lum_analytics.h"
#include "game/puzzle/slot_board_item.h"
#include "game/puzzle/slot_item.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {

// Takes an item from the pool of spawner S; null (logged) when the scene has no such spawner or the pool gives none.
template <class S>
auto* Take() {
  S* spawner = S::get_Instance();
  if (!spawner) {
    engine::Log::Error("LoadDataBase: no " + S::SpawnerName() + " in the scene");
    return static_cast<decltype(spawner->_pool.Get())>(nullptr);
  }
  return spawner->_pool.Get();
}

float NonZero(float f) { return StageRules::NonZeroScale(f); }

engine::SpriteRenderer* FirstSprite(engine::Component* c) {
  return c ? c->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
}

// The template look of every board object seen so far (boards outlive scenes in their pools, so this does too).
struct SpriteRest {
  std::weak_ptr<engine::LifeToken> token;
  engine::Sprite sprite;
  engine::SpriteDrawMode drawMode = engine::SpriteDrawMode::Simple;
  Vector2 size;
  Vector3 localScale;
  engine::SpriteDrawMode shadowDrawMode = engine::SpriteDrawMode::Simple;
  Vector2 shadowSize;
  Vector3 shadowScale;
};
std::map<const Board_Item*, SpriteRest>& SpriteRests() {
  static std::map<const Board_Item*, SpriteRest> rests;
  return rests;
}

RootLevel* Records() {
  ControllerWexo* cw = ControllerWexo::get_Instance();
  return cw && cw->rootlevel ? cw->rootlevel.get() : nullptr;
}

}  // namespace

LoadDataBase* LoadDataBase::get_Instance() {
  return engine::SceneInstance::Find(s_instance, engine::SceneLookup::kIncludeInactive);
}

void LoadDataBase::Awake() {
  LevelBuilderBase::Awake();
  engine::SceneInstance::Register(s_instance, this);
  // The catalogue's countdown follows the stage the level flow is on.
  JsonReadLevelConfig::SetStageSource([] {
    LevelController* lc = LevelController::get_Instance();
    return lc ? lc->LevelDifficule : 0;
  });
}

void LoadDataBase::OnDestroy() {
  engine::SceneInstance::Unregister(s_instance, this);
  LevelBuilderBase::OnDestroy();
}

engine::Transform* LoadDataBase::MainParent() const {
  LevelController* lc = LevelController::get_Instance();
  return lc ? lc->MainLevelSetupCreateMap : nullptr;
}

// ---- building a stage ----

void LoadDataBase::LoadLevelGame(int level) {
  LevelController* lc = LevelController::get_Instance();
  RootLevel* root = Records();
  if (!lc || !root) {
    engine::Log::Error("LoadDataBase: no level flow or level records in the scene; stage not built");
    return;
  }
  // A stage reloaded before its pinning ran must not be pinned by the old routine.
  engine::Routines::Stop(CoroutineCycleGame);
  CoroutineCycleGame = 0;

  const bool difficult = lc->LevelDifficule == 1;
  // Past the catalogue: a random level.
  if (LevelController::LevelIDInt() >= kFirstLevelPastCatalogue) {
    GameHud::Instance().ShowNotice(kNewLevelsNotice, engine::Color::White());
    level = engine::Random::Range(kRandomLevelMin, kRandomLevelMax + 1);
    ShowRandomLevel();
  }
  // Report the start and clear what the last stage left.
  LumAnalytics::LogEventLevelStart(LevelController::LevelIDInt(), "");
  ResetForStage(!difficult);

  // Find the file; a missing one plays a random level (a bounded number of times, so a build without level
  // files cannot hang here).
  std::string path;
  std::optional<std::string> text = FindStageText(level, difficult, path);
  for (int attempt = 0; !text && attempt < kMaxMissingFiles; ++attempt) {
    engine::Log::Error(std::string(kMissingFileMessage) + path);
    level = engine::Random::Range(kRandomLevelMin, kRandomLevelMax + 1);
    ShowRandomLevel();
    LumAnalytics::LogEventLevelStart(LevelController::LevelIDInt(), "");
    ResetForStage(!difficult);
    text = FindStageText(level, difficult, path);
  }
  if (!text) {
    engine::Log::Error(std::string(kMissingFileMessage) + path);
    engine::Log::Error("LoadDataBase: no level file found after " + std::to_string(kMaxMissingFiles + 1) +
                       " tries; the stage stays empty");
    text = std::string();
  }
  loadedPath = path;

  // Entries in file order; each placement counts itself. A reload of the same text reuses its decoded entries.
  if (!m_decoded || m_decoded->path != path || m_decoded->text != *text) {
    DecodedStage stage{path, *text, {}};
    std::vector<std::string_view> pieces = LevelText::SplitEntries(stage.text);
    if (pieces.size() > LevelBounds::kMaxEntries) {
      engine::Log::Error("LoadDataBase: " + path + " holds " + std::to_string(pieces.size()) + " entries; only the first " +
                         std::to_string(LevelBounds::kMaxEntries) + " are read");
      pieces.resize(LevelBounds::kMaxEntries);
    }
    stage.entries.reserve(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i)
      stage.entries.push_back(LevelText::DecodeEntry(pieces[i], path + " entry " + std::to_string(i + 1)));
    m_decoded = std::make_shared<const DecodedStage>(std::move(stage));
  } else {
    for (size_t i = 0; i < m_decoded->entries.size(); ++i)
      if (!m_decoded->entries[i].Usable())
        engine::Log::Warning(path + " entry " + std::to_string(i + 1) + ": entry skipped (" +
                             m_decoded->entries[i].problem + ")");
  }
  // Held for the whole loop: a placement could start another build.
  const std::shared_ptr<const DecodedStage> decoded = m_decoded;
  const std::vector<LevelEntry>& entries = decoded->entries;
  itemCount = static_cast<int>(entries.size());
  m_finished = false;
  if (entries.empty()) {
    // Nothing to count down: finish at once rather than leave the stage half set up.
    engine::Log::Warning("LoadDataBase: " + path + " holds no entries");
    FinishStage();
    return;
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    const LevelEntry& entry = entries[i];
    if (!PlaceEntry(entry)) {
      // The rest of the text is not handled; the stage still finishes with what stands.
      engine::Log::Error("LoadDataBase: " + path + " entry " + std::to_string(i + 1) +
                         ": unknown board kind \"" + entry.name + "\"; the rest of the level text is not read");
      itemCount = 1;
      CheckTimeSetUpMap();
      break;
    }
  }
}

std::optional<std::string> LoadDataBase::FindStageText(int level, bool difficult, std::string& path) {
  JsonReadLevelConfig* catalogue = JsonReadLevelConfig::get_Instance();
  if (!catalogue) engine::Log::Warning("LoadDataBase: no level catalogue; level numbers are played as they are");
  const int n = catalogue ? catalogue->GetPlayableLevel(level) : level;
  path = catalogue ? catalogue->SwapLevel(n, difficult ? 1 : 0) : std::string();
  if (path.empty()) path = difficult ? JsonReadLevelConfig::DifficultPath(n) : JsonReadLevelConfig::EasyPath(n);
  loadedLevel = n;
  return ResourceText::Load(path);
}

void LoadDataBase::ShowRandomLevel() {
  GameHud::Instance().caption = "Random";
  if (engine::Camera* cam = engine::Camera::main()) {
    cam->transform()->SetPosition({0, 0, -10});
    cam->orthographicSize = 6;
  }
}

void LoadDataBase::ResetForStage(bool easyStage) {
  GameMonitor& monitor = GameMonitor::Instance();
  monitor.TimeTotalSpendBeforePause = 0;
  if (easyStage) monitor.start_match_utc = GameManager::Now();
  PrepareBeforeLoadLevel();
}

void LoadDataBase::PrepareBeforeLoadLevel() {
  Nail_Item::checkchungdestroy = 0;
  LevelTimerLink::ResetTextTime();
  if (LevelController* lc = LevelController::get_Instance()) lc->NumberBoardDestroy = 0;
  if (BackFeature* back = BackFeature::get_Instance()) back->ClearForStage();
  if (ControllerWexo* cw = ControllerWexo::get_Instance()) cw->nailLayerController.FindnewTypeNail = false;
}

bool LoadDataBase::PlaceEntry(const LevelEntry& entry) {
  switch (entry.kind) {
    case LevelEntryKind::Board:
      if (RootLevel* root = Records(); root && static_cast<int>(root->listboard.size()) >= LevelBounds::kMaxBoards) {
        engine::Log::Error("LoadDataBase: " + loadedPath + ": more than " + std::to_string(LevelBounds::kMaxBoards) +
                           " boards; board " + entry.name + " not placed");
        CheckTimeSetUpMap();
        return true;
      }
      return LoadBoardAddressAble(entry.name, std::get<Board>(entry.record));
    case LevelEntryKind::Slot:
      LoadSlotAddressAble(entry.name, std::get<Slot>(entry.record));
      return true;
    case LevelEntryKind::Nail:
      LoadNailAddressAble(entry.name, std::get<Nail>(entry.record));
      return true;
    case LevelEntryKind::HiddenNail:
      if (RootLevel* root = Records()) root->listHiddenNail.push_back(std::get<Nail>(entry.record));
      CheckTimeSetUpMap();
      return true;
    case LevelEntryKind::Bg:
      LoadBgAddressAble(std::get<Bg>(entry.record));
      return true;
    case LevelEntryKind::Boom:
      LoadBoomAddressAble(std::get<Boom>(entry.record));
      return true;
    case LevelEntryKind::Key:
      LoadKeyAddressAble(std::get<Key>(entry.record));
      return true;
    case LevelEntryKind::Unrecognised:
    case LevelEntryKind::Broken:
      // Already logged by the decoder; it still counts, so the stage finishes.
      CheckTimeSetUpMap();
      return true;
  }
  CheckTimeSetUpMap();
  return true;
}

void LoadDataBase::CheckTimeSetUpMap() {
  if (m_finished) return;
  itemCount -= 1;
  if (itemCount <= 0) FinishStage();
}

void LoadDataBase::FinishStage() {
  m_finished = true;
  itemCount = 0;
  LevelController* lc = LevelController::get_Instance();
  RootLevel* root = Records();
  // The countdown starts over with the stage's time.
  LevelTimerLink::Reset();
  // A difficult stage adds its boards to the wood count of the easy one and gets its support; an easy one starts
  // the count.
  const int boards = root ? static_cast<int>(root->listboard.size()) : 0;
  if (lc && lc->LevelDifficule == 1) {
    try {
      HardSupport::SetupForStage();
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("LoadDataBase: difficulty support failed: ") + e.what());
    }
    lc->totalWood += boards;
  } else if (lc) {
    lc->totalWood = boards;
  }
  // Board layers collide only within themselves; free nail layers are prepared.
  if (ControllerWexo* cw = ControllerWexo::get_Instance()) {
    cw->nailLayerController.SetupLayerBoard();
    cw->nailLayerController.SetupLayer();
  }
  // Pinning a moment later.
  engine::Routines::Stop(CoroutineCycleGame);
  CoroutineCycleGame = engine::Routines::Start(this, DelayPhysics());
}

engine::Routine LoadDataBase::DelayPhysics() {
  co_await engine::WaitForSeconds{kPhysicsDelay};
  CoroutineCycleGame = 0;
  CreatePhysic2dforboard();
  ActivePhysic2dforboard();
}

// ---- placing ----

void LoadDataBase::RestoreBoardSprite(Board_Item* board) {
  engine::SpriteRenderer* sprite = board->spritemain;
  if (!sprite) return;
  auto& rests = SpriteRests();
  auto it = rests.find(board);
  if (it == rests.end() || it->second.token.expired()) {
    // First sight of this board object (a pointer of a destroyed one may come back): what it carries now is its
    // template's look.
    std::erase_if(rests, [](const auto& e) { return e.second.token.expired(); });
    SpriteRest rest;
    rest.token = board->lifeToken();
    rest.sprite = sprite->sprite();
    rest.drawMode = sprite->drawMode;
    rest.size = sprite->size;
    rest.localScale = sprite->transform()->localScale();
    if (engine::SpriteRenderer* shadow = board->shadow) {
      rest.shadowDrawMode = shadow->drawMode;
      rest.shadowSize = shadow->size;
      rest.shadowScale = shadow->transform()->localScale();
    }
    rests[board] = rest;
    return;
  }
  // A sliced use must not leak into the next unsliced one, nor one material's wood into the next board.
  sprite->drawMode = it->second.drawMode;
  sprite->SetSprite(it->second.sprite);
  sprite->size = it->second.size;
  sprite->transform()->SetLocalScale(it->second.localScale);
  if (engine::SpriteRenderer* shadow = board->shadow) {
    shadow->drawMode = it->second.shadowDrawMode;
    shadow->size = it->second.shadowSize;
    shadow->transform()->SetLocalScale(it->second.shadowScale);
  }
}

bool LoadDataBase::LoadBoardAddressAble(const std::string& kind, const Board& record) {
  ControllerWexo* cw = ControllerWexo::get_Instance();
  RootLevel* root = Records();
  if (!cw || !root) {
    CheckTimeSetUpMap();
    return true;
  }
  auto pool = cw->spawnerDictionary.find(kind);
  if (pool == cw->spawnerDictionary.end() || !pool->second) return false;

  // Taking it resets it: old joints and board holes gone, lists empty, body kinematic and still.
  Board_Item* board = pool->second->Get();
  if (!board) {
    CheckTimeSetUpMap();
    return true;
  }
  RestoreBoardSprite(board);

  // The record, and where it stands.
  board->boardinfomation = record;
  board->transform()->SetParent(MainParent(), true);
  board->transform()->SetPositionAndRotation({record.pos.x, record.pos.y, 0}, engine::Quaternion::Euler(record.rot.ToVector3()));

  // Sliced boards stretch their outline and anchors instead of scaling the whole board.
  if (record.sliced.IsSliced()) {
    const float sx = NonZero(record.scale.x), sy = NonZero(record.scale.y);
    if (sx != record.scale.x || sy != record.scale.y)
      engine::Log::Warning("LoadDataBase: sliced " + kind + " has a zero scale; 1 used for it");
    // A pooled board may come back from an unsliced use with that record's scale on it.
    board->transform()->SetLocalScale({1, 1, 1});
    if (board->spritemain) {
      // The shadow is larger than the wood by the room it spreads into; it stretches with the wood.
      if (engine::SpriteRenderer* shadow = board->shadow; shadow && shadow->hasSprite()) {
        const Vector2 spread = shadow->sprite().size() - board->spritemain->sprite().size();
        shadow->drawMode = engine::SpriteDrawMode::Sliced;
        shadow->size = record.sliced.ToVector2() + spread;
        shadow->transform()->SetLocalScale(record.scale.ToVector3());
      }
      board->spritemain->drawMode = engine::SpriteDrawMode::Sliced;
      board->spritemain->size = record.sliced.ToVector2();
      board->spritemain->transform()->SetLocalScale(record.scale.ToVector3());
    }
    if (engine::PolygonCollider2D* outline = board->outline()) {
      for (int i = 0; i < outline->pathCount(); ++i) {
        std::vector<Vector2> points = outline->GetPath(i);
        for (Vector2& p : points) p = {p.x * sx, p.y * sy};
        outline->SetPath(i, std::move(points));
      }
    } else {
      engine::Log::Error(kNoPolygonMessage);
    }
    for (engine::Transform* anchor : board->positionAnchor) {
      if (!anchor) continue;
      Vector3 p = anchor->localPosition();
      anchor->SetLocalPosition({p.x * sx, p.y * sy, 0});
    }
    board->x = sx;
    board->y = sy;
  } else {
    board->transform()->SetLocalScale(record.scale.ToVector3());
  }

  // A bomb fixed to the board.
  if (record.bomb == 1) {
    if (BoomBoardItem* bomb = Take<BoomBoardSpawner>()) {
      root->listBoomBoard.push_back(bomb);
      bomb->transform()->SetParent(board->transform(), false);
      bomb->transform()->SetLocalPosition(record.bombPosition.ToVector3());
      bomb->transform()->SetLocalScale(record.boomScale.ToVector3());
      bomb->BoardItemParent = board;
    }
  }

  // Board layers share the physics layers 7..30 with the nail layers.
  int layer = record.layer;
  if (layer < 0 || layer > PhysicsLayers::kMaxBoardLayer) {
    engine::Log::Warning("LoadDataBase: board layer " + std::to_string(layer) + " of " + kind + " is outside 0.." +
                         std::to_string(PhysicsLayers::kMaxBoardLayer) + "; clamped");
    layer = std::clamp(layer, 0, PhysicsLayers::kMaxBoardLayer);
    // The board's record is what later placements read (board holes draw at layer + 6): it gets the clamped layer.
    board->boardinfomation.layer = layer;
  }
  if (board->spritemain) board->spritemain->sortingOrder = layer + PhysicsLayers::kBoardSortOffset;
  if (board->shadow) board->shadow->sortingOrder = layer + PhysicsLayers::kBoardSortOffset;
  board->gameObject()->SetLayer(PhysicsLayers::BoardPhysicsLayer(layer));
  NoteBoardLayer(PhysicsLayers::BoardPhysicsLayer(layer));

  // The sprite's material; every board shares one physics material.
  std::shared_ptr<engine::Material> material;
  if (!record.material.empty()) material = BoardMaterialLibrary::Load(kMaterialPrefix + record.material);
  BoardLooks::Dress(*board, kind, material);
  if (engine::PolygonCollider2D* outline = board->outline()) {
    JsonReadLevelConfig* catalogue = JsonReadLevelConfig::get_Instance();
    outline->SetSharedMaterial(catalogue && catalogue->physicMaterial ? catalogue->physicMaterial
                                                                      : BoardMaterial::Shared());
  }

  // Counted among the stage's boards.
  root->listboard.push_back(board);
  CheckTimeSetUpMap();
  return true;
}

void LoadDataBase::LoadSlotAddressAble(const std::string& /*name*/, const Slot& record) {
  RootLevel* root = Records();
  Slot_Item* hole = root ? Take<slot_Spawner>() : nullptr;
  if (!hole) {
    CheckTimeSetUpMap();
    return;
  }
  // Where it stands and what it holds.
  hole->transform()->SetParent(MainParent(), true);
  hole->transform()->SetPositionAndRotation(record.pos.ToVector3(), engine::Quaternion::Euler(record.rot.ToVector3()));
  hole->transform()->SetLocalScale(record.scale.ToVector3());
  hole->hasNail = record.hasNail;
  hole->hasLock = record.hasLock;
  hole->hasLockAds = record.hasLockAds;
  hole->slotinfomation = record;

  // Listed in the stage, with the nail that starts in it.
  root->AddSlot(hole);
  if (record.hasNail) root->Findsnailforslot(hole);

  // A lock, and the key that opens it.
  if (record.hasLock) {
    if (Lock_Item* lock = Take<LockSpawner>()) {
      lock->transform()->SetPosition(hole->transform()->position());
      engine::SpriteRenderer* sprite = lock->spriteRenderer ? lock->spriteRenderer : FirstSprite(lock);
      lock->transform()->SetParent(hole->transform(), true);
      if (sprite) {
        sprite->transform()->SetRotation(engine::Quaternion::Euler(record.rot.ToVector3()));
        sprite->transform()->SetLocalScale(record.scale.ToVector3() * 0.5f);
      }
      root->AddLock(PositionKey(hole->transform()->position()), lock);
      if (record.positionKey.IsNonZero()) {
        const engine::Color color = ColorRandom();
        if (KeyNew_Item* key = Take<KeyNewItemSpawner>()) {
          key->color = color;
          if (engine::SpriteRenderer* ks = FirstSprite(key)) ks->color = color;
          lock->color = color;
          if (sprite) sprite->color = color;
          const Vector3 s = hole->transform()->localScale();
          key->transform()->SetParent(hole->transform(), false);
          key->transform()->SetLocalPosition({record.positionKey.x / NonZero(s.x), record.positionKey.y / NonZero(s.y),
                                              record.positionKey.z / NonZero(s.z)});
          hole->keyNew_Item = key;
          key->slotItemLock = hole;
        }
      }
    }
  }

  // An ad marker.
  if (record.hasLockAds) {
    if (Ad_Item* ad = Take<Ad_Spawner>()) {
      ad->transform()->SetPositionAndRotation(record.pos.ToVector3() + Vector3{0.1f, 0.1f, 0},
                                              engine::Quaternion::Euler(record.rot.ToVector3()));
      if (engine::SpriteRenderer* sprite = FirstSprite(ad)) sprite->transform()->SetLocalScale(record.scale.ToVector3() * 0.5f);
      ad->transform()->SetParent(hole->transform(), true);
      hole->Aditem = ad;
      root->listad.push_back(ad);
    }
  }
  CheckTimeSetUpMap();
}

void LoadDataBase::LoadNailAddressAble(const std::string& /*name*/, const Nail& record) {
  RootLevel* root = Records();
  ControllerWexo* cw = ControllerWexo::get_Instance();
  NailSpawner* spawner = cw ? cw->nailSpawner() : nullptr;
  Nail_Item* nail = root && spawner ? spawner->_pool.Get() : nullptr;
  if (!spawner && root) engine::Log::Error("LoadDataBase: no NailSpawner in the scene");
  if (!nail) {
    CheckTimeSetUpMap();
    return;
  }
  nail->nail = record;
  // A nail without a hole still belongs to the stage's objects.
  nail->transform()->SetParent(MainParent(), false);
  nail->transform()->SetLocalScale(record.DrawnScale());
  nail->transform()->SetPositionAndRotation(record.pos.ToVector3(), engine::Quaternion::Euler(record.rot.ToVector3()));
  root->Findslotfornail(nail);
  root->AddNail(nail);
  CheckTimeSetUpMap();
}

void LoadDataBase::LoadBgAddressAble(const Bg& record) {
  RootLevel* root = Records();
  Bg_Item* bg = root ? Take<bg_Spawner>() : nullptr;
  if (bg) {
    bg->transform()->SetParent(MainParent(), false);
    bg->transform()->SetPositionAndRotation(record.pos.ToVector3(), engine::Quaternion::Euler(record.rot.ToVector3()));
    bg->transform()->SetLocalScale(record.scale.ToVector3());
    // A second background replaces the first; the first goes back rather than staying on screen unowned.
    if (root->bgItem && root->bgItem != bg) root->bgItem->ResetPool();
    root->bgItem = bg;
  }
  CheckTimeSetUpMap();
}

void LoadDataBase::LoadBoomAddressAble(const Boom& record) {
  RootLevel* root = Records();
  TypeBoom type = TypeBoom::Move;
  if (!record.TryGetType(type)) {
    engine::Log::Error("LoadDataBase: bomb type \"" + record.type + "\" is neither Move nor Timer; bomb skipped");
    CheckTimeSetUpMap();
    return;
  }
  Boom_Item* bomb = root ? Take<BoomSpawner>() : nullptr;
  if (bomb) {
    bomb->transform()->SetParent(MainParent(), false);
    bomb->transform()->SetPosition(record.pos.ToVector3());
    bomb->transform()->SetLocalScale(record.scale.ToVector3());
    bomb->TypeBoom = type;
    bomb->SetIntTime(record.StartCount(type));
    root->listBoom.push_back(bomb);
    bomb->Setup();
  }
  CheckTimeSetUpMap();
}

void LoadDataBase::LoadKeyAddressAble(const Key& record) {
  RootLevel* root = Records();
  Key_Item* key = root ? Take<KeySpawner>() : nullptr;
  if (key) {
    key->transform()->SetParent(MainParent(), false);
    key->transform()->SetPositionAndRotation(record.pos.ToVector3(), engine::Quaternion::Euler(record.rot.ToVector3()));
    key->transform()->SetLocalScale(record.scale.ToVector3());
    key->sortingOrder = PhysicsLayers::kKeySortOrder;
    if (engine::SpriteRenderer* sprite = FirstSprite(key)) sprite->sortingOrder = PhysicsLayers::kKeySortOrder;
    root->listkey.push_back(key);
  }
  CheckTimeSetUpMap();
}

// ---- pinning ----

float LoadDataBase::HingeAnchorOffset(bool barSprite, Vector2 localPoint, float boardX, int coin) {
  return StageRules::HingeAnchorOffset(barSprite, localPoint.Magnitude(), boardX, coin);
}

Vector3 LoadDataBase::BoardHoleScale(const XYZ& nailScale, const XYZ& boardScale) {
  return {StageRules::BoardHoleScale(nailScale.x, boardScale.x), StageRules::BoardHoleScale(nailScale.x, boardScale.y),
          nailScale.z * static_cast<float>(StageRules::kBoardHoleScrewSizes)};
}

namespace {

// Cutting a board hole: take it, place it on the board at `at`, add it to the board.
Slot_board_Item* CutHole(Board_Item* board, Vector3 at, const XYZ& nailScale) {
  Slot_board_Item* hole = Take<slotboard_Spawn>();
  if (!hole) return nullptr;
  hole->boardItemParent = board;
  if (hole->spriteBorder)
    hole->spriteBorder->sortingOrder = board->boardinfomation.layer + PhysicsLayers::kBoardHoleRimSortOffset;
  hole->transform()->SetPosition(at);
  hole->transform()->SetParent(board->transform(), true);
  hole->transform()->SetLocalScale(LoadDataBase::BoardHoleScale(nailScale, board->boardinfomation.scale));
  hole->transform()->SetLocalRotation(engine::Quaternion::Identity());
  // The scale above divides by the record's scale, which a sliced board's own transform does not carry: its hole
  // object comes out stretched. The trigger keeps that scale (what the moves were proven with); the hole is drawn
  // round at the size it has on every other board.
  hole->SetDrawnScale(std::fabs(nailScale.x) * 1.7f);
  board->AddSlotforBoard(hole);
  return hole;
}

// The main sprite is the "bar" picture. Sprites do not keep the name they were looked up by, so the texture's name
// counts, and so does the template's: a board object is named after its template, whose main sprite is the
// picture of that name.
bool IsBarSprite(const Board_Item* board) {
  if (!board->spritemain) return false;
  return board->spritemain->sprite().texture == "bar" || board->gameObject()->name() == "bar";
}

}  // namespace

void LoadDataBase::CreatePhysic2dforboard() {
  RootLevel* root = Records();
  if (!root) return;
  // Every search runs before the first hole is cut: holes and layers never change what a search finds (the boards
  // stand still and only "Board" colliders count), and searching a scene that is not being changed between
  // searches saves the physics world a resync per nail.
  const std::vector<Nail_Item*> nails = root->litsnail_mydictionary.Values();
  std::vector<std::vector<engine::Collider2D*>> found(nails.size());
  for (size_t i = 0; i < nails.size(); ++i)
    if (nails[i]) found[i] = engine::Physics2D::OverlapBoxAll(nails[i]->transform()->position(), sizenail, 0);
  for (size_t i = 0; i < nails.size(); ++i)
    if (nails[i]) PinNail(nails[i], found[i]);
  for (const Nail& hidden : std::vector<Nail>(root->listHiddenNail)) CreatePhysic2dforboard_HiddenNail(hidden);
  if (ControllerWexo* cw = ControllerWexo::get_Instance()) cw->nailLayerController.Sapxeplaithutu();
}

void LoadDataBase::CreatePhysic2dforboard_layersub(Nail_Item* nail) {
  if (!nail) return;
  PinNail(nail, engine::Physics2D::OverlapBoxAll(nail->transform()->position(), sizenail, 0));
}

void LoadDataBase::PinNail(Nail_Item* nail, const std::vector<engine::Collider2D*>& colliders) {
  layerboard.clear();
  const Vector3 at = nail->transform()->position();
  std::vector<Board_Item*> seen;
  for (engine::Collider2D* c : colliders) {
    if (!c->gameObject()->CompareTag("Board")) continue;
    auto* board = c->gameObject()->GetComponent<Board_Item>();
    if (!board || std::find(seen.begin(), seen.end(), board) != seen.end()) continue;
    seen.push_back(board);
    board->listnail.push_back(nail);
    if (board->Define_intersection(at)) {
      LoadSlotBoardAddressAble(board, nail);
      layerboard.push_back(PhysicsLayers::BoardLayerOf(board->gameObject()->layer()));
    }
  }
  if (ControllerWexo* cw = ControllerWexo::get_Instance())
    nail->gameObject()->SetLayer(cw->nailLayerController.InputNumber(layerboard, nail));
}

void LoadDataBase::LoadSlotBoardAddressAble(Board_Item* board, Nail_Item* nail) {
  const Vector3 at = nail->transform()->position();
  Slot_board_Item* hole = CutHole(board, at, nail->nail.scale);
  if (!hole) return;
  const Vector2 local = board->transform()->InverseTransformPoint(at);
  const int coin = engine::Random::Range(0, 2);
  const float offset = HingeAnchorOffset(IsBarSprite(board), local, board->transform()->position().x, coin);
  engine::HingeJoint2D* joint = board->AddHingeJoint({local.x + offset, local.y}, true);
  nail->AddListSlot(hole);
  hole->hingeJointInSlot = joint;
  hole->SetMaskInSlotBool();
}

void LoadDataBase::CreatePhysic2dforboard_HiddenNail(const Nail& record) {
  const Vector3 at = record.pos.ToVector3();
  const int n = engine::Physics2D::OverlapBoxNonAlloc(at, sizenail, 0, results);
  for (int i = 0; i < n; ++i) {
    engine::Collider2D* c = results[static_cast<size_t>(i)];
    if (!c || !c->gameObject()->CompareTag("Board")) continue;
    auto* board = c->gameObject()->GetComponent<Board_Item>();
    if (!board || !board->Define_intersection(at)) continue;
    Slot_board_Item* hole = CutHole(board, at, record.scale);
    if (!hole) break;
    const Vector2 local = board->transform()->InverseTransformPoint(at);
    hole->hingeJointInSlot = board->AddHingeJoint(local, false);
  }
}

void LoadDataBase::ActivePhysic2dforboard() {
  RootLevel* root = Records();
  if (!root) return;
  for (Board_Item* board : root->listboard)
    if (board) board->SetupRb();
}

engine::Color LoadDataBase::ColorRandom() {
  if (colorLength >= static_cast<int>(colors.size())) colorLength = 0;
  return colors[static_cast<size_t>(colorLength++)];
}

}  // namespace game
