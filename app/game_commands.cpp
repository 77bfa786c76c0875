#include "app/game_commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/automation.h"
#include "game/profile/item_manager.h"
#include "app/automation_outline.h"
#include "engine/core/game_object.h"
#include "engine/core/loop.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"
#include "game/profile/item_manager.h"
#include "game/skins/new_skin_noti.h"
#include "game/skins/skin_manager.h"
#include "game/ads/lum_ads.h"
#include "game/ads/simulated_ad_network.h"
#include "game/services/lum_game.h"
#include "game/services/lum_inapp_review.h"
#include "game/services/lum_notification.h"
#include "game/automation_state/automation_state.h"
#include "game/challenge/challenge_hole.h"
#include "game/challenge/game_play_challenge.h"
#include "game/challenge/level_holder_challenge.h"
#include "game/challenge/nail_challenge.h"
#include "game/features/timer.h"
#include "game/frontend/home_control.h"
#include "game/frontend/lum_home_scroll_tabs.h"
#include "game/frontend/lum_scene_manager.h"
#include "game/frontend/popup_manager.h"
#include "game/frontend/scene_name.h"
#include "game/level_format/position_key.h"
#include "game/profile/game_manager.h"
#include "game/puzzle/board_item.h"
#include "game/puzzle/controll_play_game.h"
#include "game/puzzle/controller_wexo.h"
#include "game/puzzle/json_read_level_config.h"
#include "game/puzzle/level_controller.h"
#include "game/puzzle/nail_item.h"
#include "game/boosters/booster_button.h"
#include "game/boosters/game_in_booster.h"
#include "game/boosters/magic_ticket.h"
#include "game/play_support/game_monitor.h"
#include "game/play_support/hard_support.h"
#include "game/profile/item_manager.h"
#include "game/puzzle/resource_text.h"
#include "game/puzzle/level_end_screens.h"
#include "game/puzzle/slot_board_item.h"
#include "game/puzzle/slot_item.h"
#include "game/scenes/ad_screens.h"
#include "game/profile/item_manager.h"
#include "game/profile/vip_manager.h"
#include "game/purchases/local_test_store.h"
#include "game/purchases/lum_in_app_purchase.h"
#include "game/scenes/save_level_link.h"
#include "game/services/localize_manager.h"
#include "game/services/lum_game.h"

namespace app {
namespace {

// Long enough for a stage to be placed and pinned (0.15 s after the last entry).
constexpr int kSettleFrames = 20;
// A scene change (fade out, load, first frame) takes a little over a second; past this it is stuck.
constexpr int kMaxSceneFrames = 600;

void Frames(int n) {
  for (int i = 0; i < n; ++i) engine::Loop::RunFrame();
}

void OpenGameScene() {
  // A scene change already under way (the loading screen moving on to home, a button's change) would land after
  // the direct load below and replace the game scene: let it finish first.
  for (int i = 0; i < kMaxSceneFrames && game::LumSceneManager::Busy(); ++i) engine::Loop::RunFrame();
  engine::SceneManager::LoadScene("scn_game");
  Frames(kSettleFrames);
  if (engine::SceneManager::activeSceneName() != "scn_game") throw AutomationError("the game scene did not open");
}

using State = game::AutomationState<std::array<double, 2>>;

std::array<double, 2> Point(engine::Vector3 v) { return {v.x, v.y}; }
std::array<double, 2> Point(engine::Vector2 v) { return {v.x, v.y}; }

State::Board BoardState(game::Board_Item* b) {
  State::Board j;
  j.kind = b->gameObject()->name();
  j.position = Point(b->transform()->position());
  j.rotation = b->transform()->eulerAngles().z;
  j.layer = b->boardinfomation.layer;
  j.destroyed = b->checkDestroy || !b->gameObject()->activeInHierarchy();
  j.anchors.emplace();
  for (game::Slot_board_Item* h : b->listslot)
    if (h->hingeJointInSlot && h->hingeJointInSlot->enabled()) {
      ++j.pinned;
      j.anchors->push_back(Point(h->hingeJointInSlot->worldConnectedAnchor()));
    }
  if (b->rb) j.centerOfMass = Point(b->rb->worldCenterOfMass());
  // The collider's rim in world points; the holes of a ring-shaped board follow as loops of their own.
  std::vector<std::vector<std::array<double, 2>>> loops;
  for (const engine::Json& loop : BoardOutlineLoops(*b)) {
    std::vector<std::array<double, 2>>& points = loops.emplace_back();
    for (const engine::Json& p : loop) points.push_back({p[0].get<double>(), p[1].get<double>()});
  }
  j.outline = loops.empty() ? std::vector<std::array<double, 2>>{} : loops[0];
  if (loops.size() > 1) j.outlineHoles.emplace(loops.begin() + 1, loops.end());
  return j;
}

// The booster bar with each booster's next price, the booster and ticket popups and the support.
void BoosterState(State& s) {
  if (game::LevelController::get_Instance()) {
    s.boosters.emplace();
    for (const char* name : {"btn_undo", "btn_hammer", "btn_screw", "btn_replay"}) {
      engine::GameObject* g = engine::ui::UiInput::FindByName(name);
      game::BoosterButton* b = g ? g->GetComponent<game::BoosterButton>() : nullptr;
      if (!b) continue;
      s.boosters->push_back({b->BoosterName(), game::GameInBooster::PriceForUses(b->usedInt),
                             b->enabledLook() && g->activeInHierarchy(), b->usedInt});
    }
  }
  if (game::GameInBooster& popup = game::GameInBooster::Instance(); popup.shown)
    s.boosterPopup = State::BoosterPopup{game::GameInBooster::NameBooster, popup.loseticketmagic};
  if (game::MagicTicket::IsOpen()) s.ticketPopup = game::MagicTicket::PageShown();
  if (game::HardSupport* support = game::HardSupport::get_Instance()) {
    using Phase = game::HardSupport::Phase;
    const Phase p = support->phase();
    if (p != Phase::Idle)
      s.support = State::Support{p == Phase::Alert ? "alert" : p == Phase::Offer ? "offer"
                                                     : p == Phase::TicketPopup ? "tickets" : "closing",
                                 game::HardSupport::timescale, game::HardSupport::thunderscale};
  }
}

std::vector<double> Rgba(engine::Color c) { return {c.r, c.g, c.b, c.a}; }

// The colour sort of the challenge scene: holes with their colours, screws with theirs, the empty hole.
std::optional<State::Challenge> ChallengeState() {
  game::GamePlayChallenge* play = game::GamePlayChallenge::Instance();
  if (!play || !play->GamePlayMain) return std::nullopt;
  State::Challenge c;
  c.day = play->day;
  c.misplaced = play->NumberNotDestroy;
  c.moves = play->moves;
  c.won = play->won();
  c.timedOut = play->timedOut();
  const std::vector<game::ChallengeHole*>& holes = play->GamePlayMain->holes;
  for (size_t i = 0; i < holes.size(); ++i) {
    game::ChallengeHole* h = holes[i];
    State::ChallengeHole& j = c.holes.emplace_back();
    j.position = Point(h->transform()->position());
    j.colour = h->holeTypeId;
    j.color = Rgba(h->currentColor);
    j.hasNail = h->nail_challenge != nullptr;
    if (!h->nail_challenge) {
      if (c.emptyHole < 0) c.emptyHole = static_cast<int>(i);
      continue;
    }
    game::NailChallenge* n = h->nail_challenge;
    State::ChallengeScrew& s = c.screws.emplace_back();
    s.hole = static_cast<int>(i);
    s.colour = n->id;
    if (n->spriteRenderer) s.color = Rgba(n->spriteRenderer->color);
    s.lifted = play->TargetNailChallenge == n;
  }
  return c;
}

State CurrentState() {
  State s;
  s.scene = engine::SceneManager::activeSceneName();
  s.time = engine::Time::unscaledTime();
  s.frame = engine::Time::frameCount();
  game::LevelController* flow = game::LevelController::get_Instance();
  s.level = game::LevelController::LevelIDInt();
  s.stage = flow ? flow->LevelDifficule : 0;
  if (game::Timer* timer = game::Timer::instance()) {
    s.timer = timer->timeInSeconds;
    s.paused = timer->IsPaused();
  }
  game::LevelEndScreens& ends = game::LevelEndScreens::Instance();
  s.wins = ends.winShown;
  s.losses = ends.loseShown;
  s.lost = ends.loseKind >= 0;
  s.boardsGone = flow ? flow->NumberBoardDestroy : 0;
  if (engine::Json camera = CameraState(); !camera.is_null())
    s.camera = State::Camera{{camera["position"][0].get<double>(), camera["position"][1].get<double>()},
                             camera["pixelsPerUnit"].get<double>()};
  game::ControllerWexo* cw = game::ControllerWexo::get_Instance();
  game::ControllPlayGame* play = game::ControllPlayGame::get_Instance();
  if (cw && cw->rootlevel) {
    game::RootLevel& root = *cw->rootlevel;
    for (game::Board_Item* b : root.listboard) s.boards.push_back(BoardState(b));
    for (game::Slot_Item* h : root.litsslot_mydictionary.Values()) {
      State::Hole& j = s.holes.emplace_back();
      j.key = game::PositionKey(h->transform()->position());
      j.position = Point(h->transform()->position());
      j.hasNail = h->hasNail;
      j.locked = h->hasLock;
      j.adLocked = h->hasLockAds;
    }
    for (game::Nail_Item* n : root.litsnail_mydictionary.Values()) {
      State::Screw& j = s.screws.emplace_back();
      j.key = game::PositionKey(n->transform()->position());
      j.position = Point(n->transform()->position());
      j.layer = n->gameObject()->layer();
      j.selected = play && play->targetNail == n;
      j.active = n->gameObject()->activeInHierarchy();
    }
  }
  // Bombs as a player sees them: the number on each, whether it counts or can go off, and whether it went off.
  if (cw && cw->rootlevel) {
    game::RootLevel& root = *cw->rootlevel;
    s.bombs.emplace();
    for (game::Boom_Item* b : root.listBoom) {
      if (!b) continue;
      State::Bomb& j = s.bombs->emplace_back();
      j.kind = std::string(game::TypeBoomName(b->TypeBoom));
      j.position = Point(b->transform()->position());
      j.count = b->IntTime();
      j.armed = !b->exploded() && b->gameObject()->activeInHierarchy() &&
                (b->TypeBoom == game::TypeBoom::Move || b->running());
      j.exploded = b->exploded();
    }
    for (game::BoomBoardItem* b : root.listBoomBoard) {
      if (!b) continue;
      State::Bomb& j = s.bombs->emplace_back();
      j.kind = "Board";
      j.position = Point(b->transform()->position());
      j.armed = b->checkactive;
      j.exploded = b->exploded();
      for (size_t i = 0; i < root.listboard.size(); ++i)
        if (root.listboard[i] == b->BoardItemParent) j.board = static_cast<int>(i);
    }
  }
  s.panels.emplace();
  for (const char* name : {"SettingPanel", "WinUI", "DefaultUI", "RewardUI", "MassterPass", "TutorialChallenge",
                           "WinUiChallenge", "DefaultChallengeUI"})
    if (engine::GameObject* g = engine::ui::UiInput::FindByName(name); g && g->activeInHierarchy())
      s.panels->push_back(name);
  // The popups showing, by name, in order of showing; the home strip's page (0 shop, 1 home, 2 skins) on the home
  // screen; the language texts are shown in; the player's switches.
  s.popups.emplace();
  for (game::PopupName n : game::PopupManager::ListPopupShowing()) s.popups->push_back(game::PopupNameText(n));
  if (game::HomeControl* home = game::HomeControl::Instance(); home && home->homeTabControl)
    s.homePage = home->homeTabControl->CurrentPage();
  s.language = game::LanguageCodeName(game::LocalizeManager::CurrentLanguageISOCode());
  const game::DataSaveModule& save = game::GameManager::dataSave();
  s.switches = State::Switches{save.isSoundOn, save.isMusicOn, save.isVibrate};
  State::Skins& skins = s.skins.emplace();
  skins.screw = game::SkinManager::CurrentScrewSkinID();
  skins.board = game::SkinManager::CurrentBoardSkinID();
  skins.background = game::SkinManager::CurrentBackgroundSkinID();
  for (auto [kind, owned] : {std::pair{game::ItemName::SCREW_ID, &skins.ownedScrews},
                             std::pair{game::ItemName::BOARD_ID, &skins.ownedBoards},
                             std::pair{game::ItemName::BACKGROUND_ID, &skins.ownedBackgrounds}})
    for (int i = 0; i < game::SkinManager::GetSkinCount(kind); ++i)
      if (game::SkinManager::IsUnlockedSkin(kind, i)) owned->push_back(i);
  for (auto [kind, word] : {std::pair{game::ItemName::SCREW_ID, "screw"}, std::pair{game::ItemName::BOARD_ID, "board"},
                            std::pair{game::ItemName::BACKGROUND_ID, "background"}})
    if (game::NewSkinNoti::IsNew(kind)) skins.newKinds.emplace_back(word);
  // What the ad network has on screen: the full-screen ad, the banners and the consent form.
  s.banners.emplace();
  s.adConsent = false;
  if (game::SimulatedAdNetwork* n = game::AdScreens::Network()) {
    if (const auto& showing = n->showing())
      s.ad = State::Ad{std::string(game::AdFormatName(showing->format)), showing->placement, n->SecondsLeft(),
                       n->CanClose(), showing->rewardEarned};
    for (const auto* banner : n->VisibleBanners()) s.banners->push_back(std::string(game::AdFormatName(banner->format)));
    s.adConsent = n->consentFormShowing();
  }
  s.drawn = engine::Renderer::lastDrawCount();
  BoosterState(s);
  s.challenge = ChallengeState();
  // The wallet, ad removal, the VIP kinds that run and the test store's purchase sheet.
  if (game::GameManager::IsLoaded()) {
    s.wallet = State::Wallet{game::ItemManager::GetItemValue(game::ItemName::COIN),
                             game::ItemManager::GetItemValue(game::ItemName::TICKET_MAGIC),
                             game::ItemManager::GetItemValue(game::ItemName::TICKET_SILVER)};
    s.noAds = game::LumAds::IsRemoveAds();
    s.vip.emplace();
    for (game::VipType t : {game::VipType::VIP3, game::VipType::VIP7, game::VipType::VIP30})
      if (game::VIPManager::IsVIP(t))
        s.vip->push_back(State::Vip{game::VIPManager::VipTypeText(t), game::VIPManager::GetVIPInfo(t)->remainDay,
                                    game::VIPManager::CanClaimDailyReward(t)});
  }
  if (game::LocalTestStore* store = game::LocalTestStore::Current(); store && store->sheet())
    s.purchaseSheet = State::Sheet{store->sheet()->productId, store->sheet()->price};
  return s;
}

engine::Json StateJson() { return engine::JsonWriteValue(CurrentState()); }

// Largest level file a command reads; shipped stages are a few kilobytes.
constexpr size_t kMaxLevelFileBytes = 4u << 20;

// Regular files only, read up to the cap: a FIFO would block the session and a device (/dev/zero) never ends.
// Opened without blocking, then checked, so a FIFO is refused rather than waited on.
std::string ReadFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw AutomationError("load_file: cannot read '" + path + "'");
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw AutomationError("load_file: '" + path + "' is not a regular file");
  }
  std::string text;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
    if (text.size() > kMaxLevelFileBytes) {
      ::close(fd);
      throw AutomationError("load_file: '" + path + "' is larger than " + std::to_string(kMaxLevelFileBytes) +
                            " bytes");
    }
  }
  ::close(fd);
  return text;
}

}  // namespace

void RegisterGameCommands() {
  Automation::Register("play", [](const engine::Json& cmd, engine::Json& answer) {
    const int level = static_cast<int>(Automation::Integer(cmd, "level", 1, std::numeric_limits<int>::max()));
    game::ResourceText::SetLoader({});
    game::SaveLevelLink::requestedLevel = level;
    OpenGameScene();
    answer["state"] = StateJson();
  });
  // Builds a stage from any level file; "next" optionally gives the file of the difficult stage that follows an
  // easy one, so a whole level can be played from files.
  Automation::Register("load_file", [](const engine::Json& cmd, engine::Json& answer) {
    std::string path = Automation::String(cmd, "path");
    const int stage = static_cast<int>(Automation::IntegerOr(cmd, "stage", 0, 1, 0));
    std::optional<std::string> text = ReadFile(path);
    std::optional<std::string> next;
    if (cmd.contains("next")) next = ReadFile(Automation::String(cmd, "next"));
    if (engine::SceneManager::activeSceneName() != "scn_game") OpenGameScene();
    game::LevelController* flow = game::LevelController::get_Instance();
    if (!flow) throw AutomationError("load_file: the game scene has no level flow");
    // The stage's own resource paths serve the files; every other resource comes from the game as usual.
    int level = game::LevelController::LevelIDInt();
    std::string easy = game::JsonReadLevelConfig::EasyPath(level);
    std::string hard = game::JsonReadLevelConfig::DifficultPath(level);
    std::map<std::string, std::string, std::less<>> served;
    served[stage == 0 ? easy : hard] = *text;
    if (next && stage == 0) served[hard] = *next;
    game::ResourceText::SetLoader([served](std::string_view p) -> std::optional<std::string> {
      if (auto it = served.find(p); it != served.end()) return it->second;
      return engine::Resources::LoadText(p);
    });
    flow->LevelDifficule = stage;
    flow->LoadLevel();
    Frames(kSettleFrames);
    answer["state"] = StateJson();
  });
  // Opens the daily challenge of a day (1..31) through the game's scene change, as the calendar's play does.
  Automation::Register("challenge", [](const engine::Json& cmd, engine::Json& answer) {
    const int day = static_cast<int>(Automation::Integer(cmd, "day", 1, 31));
    for (int i = 0; i < kMaxSceneFrames && game::LumSceneManager::Busy(); ++i) engine::Loop::RunFrame();
    game::GameManager::dataSave().currentDailyChallengeDay = day;
    auto done = std::make_shared<bool>(false);
    game::LumSceneManager::LoadScene(game::SceneName::scn_daily_challenge, [done] { *done = true; });
    for (int i = 0; i < kMaxSceneFrames && !*done; ++i) engine::Loop::RunFrame();
    if (!*done) throw AutomationError("challenge: the challenge scene did not open");
    // The answer comes once the fade has cleared, when a player's taps reach the holes.
    for (int i = 0; i < kMaxSceneFrames && game::LumSceneManager::Busy(); ++i) engine::Loop::RunFrame();
    answer["state"] = StateJson();
  });
  Automation::Register("state", [](const engine::Json&, engine::Json& answer) { answer["state"] = StateJson(); });
  // Sets one counted item of the wallet ("COIN", "TICKET_MAGIC", ...) so a session can stage a player's means;
  // answers every counted item's value.
  Automation::Register("wallet", [](const engine::Json& cmd, engine::Json& answer) {
    if (cmd.contains("item")) {
      const std::string name = Automation::String(cmd, "item");
      std::optional<game::ItemName> item;
      for (game::ItemName n : game::kAllItemNames)
        if (game::ItemNameText(n) == name) item = n;
      if (!item) throw AutomationError("wallet: unknown item '" + name + "'");
      const game::ItemModule* module = game::ItemManager::GetItem(*item);
      if (!module || module->type != game::ItemType::NORMAL) throw AutomationError("wallet: '" + name + "' is not counted");
      game::ItemManager::SetItemValue(*item, static_cast<int32_t>(Automation::Integer(cmd, "value", 0, 1000000)));
    }
    engine::Json values = engine::Json::object();
    for (game::ItemName n : game::kAllItemNames)
      if (const game::ItemModule* m = game::ItemManager::GetItem(n); m && m->type == game::ItemType::NORMAL)
        values[game::ItemNameText(n)] = game::ItemManager::GetItemValue(n);
    answer["wallet"] = values;
  });
  // Every text a player can see now: the labels of active UI objects, by object name, in drawing order.
  Automation::Register("texts", [](const engine::Json&, engine::Json& answer) {
    engine::Json texts = engine::Json::array();
    for (engine::GameObject* g : engine::World::Instance().AllObjects()) {
      if (!g->activeInHierarchy() || g->destroyPending()) continue;
      auto* t = g->GetComponent<engine::ui::Text>();
      if (!t || !t->enabled() || t->text.empty() || t->color.a <= 0) continue;
      texts.push_back({{"name", g->name()}, {"text", t->text}});
    }
    answer["texts"] = texts;
  });

  // Scene changes take the game's own door, as its buttons do: the fade, the stage going back to its pools while
  // the screen is black, then the load. Loading the engine scene directly would leave the level records pointing
  // at the objects of the scene just destroyed.
  Automation::Register("scene", [](const engine::Json& cmd, engine::Json& answer) {
    std::string name = Automation::String(cmd, "name");
    if (!engine::SceneManager::IsRegistered(name)) throw AutomationError("no scene named '" + name + "'");
    std::optional<game::SceneName> scene = game::SceneNameFromText(name);
    if (!scene) {
      engine::SceneManager::LoadScene(name);
      engine::Loop::RunFrame();  // the load happens at the end of this frame
    } else {
      auto done = std::make_shared<bool>(false);
      game::LumSceneManager::LoadScene(*scene, [done] { *done = true; });
      for (int i = 0; i < kMaxSceneFrames && !*done; ++i) engine::Loop::RunFrame();
      if (!*done) throw AutomationError("scene: '" + name + "' did not open");
      engine::Loop::RunFrame();  // the new scene's first frame
    }
    answer["scene"] = engine::SceneManager::activeSceneName();
  });

  // Shows a popup by name the way the game's buttons do (the win-streak tower has no button of its own).
  Automation::Register("popup", [](const engine::Json& cmd, engine::Json& answer) {
    const std::string name = Automation::String(cmd, "name");
    std::optional<game::PopupName> popup = game::PopupNameFromText(name);
    if (!popup) throw AutomationError("popup: no popup named '" + name + "'");
    auto failed = std::make_shared<bool>(false);
    game::PopupManager::ShowPopup(*popup, game::PopupManager::kDefaultFade, {}, [failed] { *failed = true; });
    for (int i = 0; i < kMaxSceneFrames && !*failed && !game::PopupManager::IsPopupShowing(*popup); ++i)
      engine::Loop::RunFrame();
    if (!game::PopupManager::IsPopupShowing(*popup)) throw AutomationError("popup: '" + name + "' did not open");
    answer["popup"] = name;
  });
  // Starts a purchase as a buy button would; with the store's outcome "ask" the purchase sheet opens (its buttons
  // `btn_iap_buy`, `btn_iap_cancel`).
  Automation::Register("purchase", [](const engine::Json& cmd, engine::Json& answer) {
    game::LumInAppPurchase* unit = game::LumInAppPurchase::instance;
    if (!unit) throw AutomationError("purchase: no purchase service");
    const std::string name = cmd.contains("product") && cmd["product"].is_string() ? cmd["product"].get<std::string>() : "";
    const std::optional<game::IAPProductIDName> product = game::IAPProductIDNameFromText(name);
    if (!product) throw AutomationError("purchase: \"product\" must name a product (noads ... silver_ticket_90)");
    if (!game::LumInAppPurchase::isInitialized) throw AutomationError("purchase: the store is not ready");
    unit->BuyProduct(*product);
    answer["productId"] = game::LumInAppPurchase::GetProductID(*product);
  });
  // The local test store: how the next purchases end ("outcome": ask, success, cancelled, failed, deferred) and
  // approving every deferred payment ("approve": true). Answers the deferred and the unfinished transactions.
  Automation::Register("store", [](const engine::Json& cmd, engine::Json& answer) {
    game::LocalTestStore* store = game::LocalTestStore::Current();
    if (!store) throw AutomationError("store: no local test store");
    if (cmd.contains("outcome")) {
      const std::optional<game::LocalTestStore::Outcome> o =
          cmd["outcome"].is_string() ? game::LocalTestStore::OutcomeFromText(cmd["outcome"].get<std::string>())
                                     : std::nullopt;
      if (!o) throw AutomationError("store: \"outcome\" must be ask, success, cancelled, failed or deferred");
      game::LocalTestStore::outcome = *o;
    }
    if (cmd.value("approve", false))
      for (const std::string& id : store->DeferredTransactions()) store->CompleteDeferred(id);
    answer["outcome"] = game::LocalTestStore::OutcomeText(game::LocalTestStore::outcome);
    answer["deferred"] = store->DeferredTransactions();
    answer["unfinished"] = store->UnfinishedTransactions();
  });
  // Grants an item as a reward screen does, through the wallet's flying effect (a skin with no counter on screen
  // is unlocked at once and shown in the new-skin popup): lets bots and tests own what play has not won yet.
  Automation::Register("grant", [](const engine::Json& cmd, engine::Json& answer) {
    const std::string itemText = Automation::String(cmd, "item");
    std::optional<game::ItemName> item;
    for (game::ItemName n : game::kAllItemNames)
      if (game::ItemNameText(n) == itemText) item = n;
    if (!item) throw AutomationError("grant: no item named '" + itemText + "'");
    const int value = static_cast<int>(Automation::Integer(cmd, "value", 0, 1000000));
    game::ItemManager::RaiseItemWithEffect(*item, value, nullptr, nullptr, "automation", game::ItemSourceType::Claim);
    answer["item"] = itemText;
  });

  // Asks the ad manager for a rewarded video at a placement, as a reward button would; the answer says later,
  // in "state", what is on screen, and "rewards" counts the videos that paid.
  Automation::Register("reward_video", [](const engine::Json& cmd, engine::Json& answer) {
    game::LumAds* ads = game::LumGame::Get<game::LumAds>();
    if (!ads) throw AutomationError("reward_video: no ad manager");
    const int placement = static_cast<int>(Automation::NumberOr(cmd, "placement", 6));
    if (placement < 3 || placement > 11) throw AutomationError("reward_video: \"placement\" must be 3..11");
    static int paid = 0, noAds = 0;
    ads->ShowRewardVideo([] { ++paid; }, [] { ++noAds; }, static_cast<game::ActionShowAds>(placement));
    answer["rewards"] = paid;
    answer["noAds"] = noAds;
  });

  // Sets what the difficulty support grants for free: the player's run of wins ("flag") and whether the first
  // difficult level's grant was made ("firstGrantMade"). The level verifier clears both so no help is free.
  Automation::Register("support_flags", [](const engine::Json& cmd, engine::Json& answer) {
    game::GameMonitor& monitor = game::GameMonitor::Instance();
    monitor.set_flagDifficultSupport(static_cast<int>(
        Automation::IntegerOr(cmd, "flag", -1000000, 1000000, monitor.flagDifficultSupport())));
    if (cmd.contains("firstGrantMade")) {
      if (!cmd["firstGrantMade"].is_boolean()) throw AutomationError("support_flags: \"firstGrantMade\" must be true or false");
      game::HardSupport::SetFirstGrantMade(cmd["firstGrantMade"].get<bool>());
    }
    answer["flag"] = monitor.flagDifficultSupport();
    answer["firstGrantMade"] = game::HardSupport::FirstGrantMade();
  });
  // The service units' screens on demand: the reminder permission (as the daily reward asks for it) and the
  // review card, which nothing in the game opens by itself.
  Automation::Register("notification_permission", [](const engine::Json&, engine::Json& answer) {
    game::LumNotification* unit = game::LumGame::Get<game::LumNotification>();
    if (!unit) throw AutomationError("notification_permission: no notification unit");
    unit->RequestNotificationPermission({});
    const auto p = game::LumNotification::StoredPermission();
    answer["permission"] = p == game::LumNotification::Permission::Granted  ? "granted"
                           : p == game::LumNotification::Permission::Denied ? "denied"
                                                                            : "never_asked";
  });
  Automation::Register("review", [](const engine::Json&, engine::Json& answer) {
    game::LumInappReview* unit = game::LumGame::Get<game::LumInappReview>();
    if (!unit) throw AutomationError("review: no review unit");
    static int failures = 0;
    unit->LaunchReviewCrt([] { ++failures; });
    answer["failures"] = failures;
  });
}

}  // namespace app
