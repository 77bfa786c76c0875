/*
 * Fills a table of named picture recipes in the constructor and runs a recipe when its picture is
 * first asked for. Get() resolves a name through the aliases, then looks in the cache, then calls
 * the generator, so an alias and its target share one stored picture. Generate() resolves names
 * the same way but bypasses the cache. Boards depend on a caller's outline, so they are painted
 * anew on each call, with a grain seed mixed from library seed, kind and variant. The recipes
 * registered here ignore the seed they are passed, so it affects boards alone.
 */
#include "game/art/art_library.h"

#include <algorithm>

#include "engine/raster/noise.h"
#include "game/art/board_palette.h"
#include "game/art/chest_art.h"
#include "game/art/hole_art.h"
#include "game/art/icon_art.h"
#include "game/art/item_art.h"
#include "game/art/menu_icon_art.h"
#include "game/art/screw_art.h"
#include "game/art/ui_art.h"
#include "game/art/wood_art.h"

namespace game {

using engine::Rgba;
using engine::Image;

namespace {

constexpr float kPpu = ArtLibrary::kPixelsPerUnit;

// Wraps a bare image with its pivot in the middle. The pivot has to be worked out before the image
// is moved into the result, because the moved-from image can no longer be relied on for its size.
// A 96-pixel square gets pivot (48, 48) and, at 160 pixels per unit, measures 0.6 units.
ArtImage Centered(Image image, float ppu = kPpu) {
  ArtImage a;
  a.pivotX = image.Width() * 0.5f;
  a.pivotY = image.Height() * 0.5f;
  a.image = std::move(image);
  a.pixelsPerUnit = ppu;
  return a;
}

// Sizes in pixels at 160 px per unit.
constexpr int kScrewPx = 96;     // head about 0.5 units across
constexpr int kHolePx = 112;     // socket about 0.63 units across
constexpr int kBoardHolePx = 96;
// 112 / 160 = 0.7 units, a little larger than a screw head so that a lock or key still reads on
// top of one.
constexpr int kItemPx = 112;
constexpr int kIconPx = 128;
constexpr int kThumbPx = 224;  // skin thumbnails: the chooser and the new-skin popup show them large

}  // namespace

// These four helpers keep the spelling of indexed names in one place for registration and callers.
// The index is not checked: one past the last skin still yields a string, and Get() then answers
// null for it.
std::string ArtLibrary::ScrewHeadName(int skinIndex) { return "screw_head_" + std::to_string(skinIndex); }
std::string ArtLibrary::HoleName(int boardSkinIndex) { return "hole_" + std::to_string(boardSkinIndex); }
std::string ArtLibrary::BackgroundName(int index) { return "background_" + std::to_string(index); }
std::string ArtLibrary::BoardSkinName(int index) { return "board_skin_" + std::to_string(index); }

// Registering a name again replaces the earlier generator. Nothing is painted here; the closure is
// only stored.
void ArtLibrary::Register(std::string name, Generator generator) {
  m_generators[name] = std::move(generator);
}

// The target is not checked. An alias to an unregistered name would still be listed by Names(),
// while Has() answers false and Get() null.
void ArtLibrary::Alias(std::string name, std::string target) { m_aliases[std::move(name)] = std::move(target); }

// Follows a single step, so an alias must point at a registered name and not at another alias.
// Aliases are looked up first and would hide a generator of the same name. The returned view
// points either into m_aliases or at the caller's own characters, so it must not outlive whichever
// it came from.
std::string_view ArtLibrary::Canonical(std::string_view name) const {
  if (auto it = m_aliases.find(name); it != m_aliases.end()) return it->second;
  return name;
}

// Registers recipes only, which keeps construction cheap; the painting waits for Get(), Generate()
// or GenerateAll(). The name list is built last because it is a snapshot of both maps.
ArtLibrary::ArtLibrary(uint32_t seed) : m_seed(seed) {
  // Screws.
  for (int i = 0; i < ScrewArt::SkinCount(); ++i) {
    // The index is captured by value: the closure runs long after this loop variable is gone.
    Register(ScrewHeadName(i), [i](uint32_t) { return Centered(ScrewArt::SkinHead(i, kScrewPx)); });
    // The skin's own sprite name leads to the same cached head as its indexed name.
    Alias(std::string(ScrewArt::SkinAt(i).spriteName), ScrewHeadName(i));
    Register("screw_thumb_" + std::to_string(i), [i](uint32_t) { return Centered(ScrewArt::Thumbnail(i, kThumbPx)); });
  }
  Register("screw_head_white", [](uint32_t) { return Centered(ScrewArt::Head(Rgba(0.96f, 0.96f, 0.96f), 0, kScrewPx)); });
  Register("screw_outline_0", [](uint32_t) { return Centered(ScrewArt::Outline(0, kScrewPx)); });
  Register("screw_outline_1", [](uint32_t) { return Centered(ScrewArt::Outline(1, kScrewPx)); });
  Register("screw_foot", [](uint32_t) {
    // Drawn at four times the density: the shank is as long as the head's radius, so a screw at rest hides it
    // under its head and a lifted one shows it from the hole up to the head. The pivot is the tip, in the hole.
    ArtImage a = Centered(ScrewArt::Foot(192), kPpu * 4.0f);
    // Replaces the centred pivot from Centered(), leaving 1.5 percent of the height below it. For
    // a picture 200 pixels high the pivot lies at 197.
    a.pivotY = a.image.Height() * 0.985f;
    return a;
  });

  // Holes.
  for (int i = 0; i < HoleArt::SkinCount(); ++i)
    Register(HoleName(i), [i](uint32_t) { return Centered(HoleArt::BackdropHole(i, kHolePx)); });
  Alias("hole", HoleName(0));
  Register("board_hole", [](uint32_t) { return Centered(HoleArt::BoardHole(kBoardHolePx)); });
  Register("board_hole_mask", [](uint32_t) { return Centered(HoleArt::BoardHoleMask(kBoardHolePx)); });
  Register("challenge_hole", [](uint32_t) { return Centered(HoleArt::TintableHole(kHolePx)); });

  // Level items.
  Register("lock", [](uint32_t) { return Centered(ItemArt::Lock(kItemPx)); });
  Register("key", [](uint32_t) { return Centered(ItemArt::Key(kItemPx)); });
  Register("bomb_move", [](uint32_t) { return Centered(ItemArt::MoveBomb(128)); });
  Register("bomb_timer", [](uint32_t) { return Centered(ItemArt::TimerBomb(128)); });
  Register("bomb_board", [](uint32_t) { return Centered(ItemArt::BoardBomb(kItemPx)); });
  Register("bomb_spark", [](uint32_t) { return Centered(ItemArt::FuseSpark(48)); });
  Register("ad_marker", [](uint32_t) { return Centered(ItemArt::AdMarker(96)); });

  // Icons.
  const std::pair<const char*, Image (*)(int)> icons[] = {
      {"icon_coin", &IconArt::Coin},          {"icon_ticket_magic", &IconArt::MagicTicket},
      {"icon_ticket_silver", &IconArt::SilverTicket}, {"icon_undo", &IconArt::Undo},
      {"icon_hammer", &IconArt::Hammer},      {"icon_screw_pull", &IconArt::ScrewPull},
      {"icon_hole_open", &IconArt::HoleOpen}, {"icon_replay", &IconArt::Replay},
      {"icon_settings", &IconArt::Settings},  {"icon_back", &IconArt::Back},
      {"icon_close", &IconArt::Close},        {"icon_chest", &IconArt::Chest},
      {"icon_clock", &IconArt::Clock},        {"icon_tick", &IconArt::Tick},
      {"icon_lightning", &IconArt::Lightning}, {"icon_lock", &ItemArt::Lock},
  };
  // The table is local to the constructor, so each closure keeps its own copy of the function
  // pointer and refers to nothing in the table.
  for (const auto& [name, fn] : icons) {
    auto f = fn;
    Register(name, [f](uint32_t) { return Centered(f(kIconPx)); });
  }
  // Menu and settings icons; the switches have an "_off" look each.
  const std::pair<const char*, Image (*)(int)> menuIcons[] = {
      {"icon_home", &MenuIconArt::Home},           {"icon_play", &MenuIconArt::Play},
      {"icon_language", &MenuIconArt::Language},   {"icon_shop", &MenuIconArt::Shop},
      {"icon_gift", &MenuIconArt::Gift},           {"icon_lucky_wheel", &MenuIconArt::LuckyWheel},
      {"icon_no_ads", &MenuIconArt::NoAds},        {"icon_vip", &MenuIconArt::Crown},
      {"icon_calendar", &MenuIconArt::Calendar},   {"icon_flower", &MenuIconArt::Flower},
      {"icon_gift_box", &MenuIconArt::Tag},        {"badge_dot", &MenuIconArt::BadgeDot},
  };
  for (const auto& [name, fn] : menuIcons) {
    auto f = fn;
    Register(name, [f](uint32_t) { return Centered(f(kIconPx)); });
  }
  // These painters take a second argument for the on or off look, so one table row yields two
  // registered names, such as "icon_sound" and "icon_sound_off".
  const std::pair<const char*, Image (*)(int, bool)> switchIcons[] = {
      {"icon_sound", &MenuIconArt::Sound}, {"icon_music", &MenuIconArt::Music}, {"icon_vibrate", &MenuIconArt::Vibrate}};
  for (const auto& [name, fn] : switchIcons) {
    auto f = fn;
    Register(name, [f](uint32_t) { return Centered(f(kIconPx, true)); });
    Register(std::string(name) + "_off", [f](uint32_t) { return Centered(f(kIconPx, false)); });
  }
  Register("spin_wheel", [](uint32_t) { return Centered(MenuIconArt::SpinWheel(720, false)); });
  Register("spin_wheel_gold", [](uint32_t) { return Centered(MenuIconArt::SpinWheel(720, true)); });
  Register("spin_pointer", [](uint32_t) { return Centered(MenuIconArt::SpinPointer(128)); });
  Register("toggle_on", [](uint32_t) { return Centered(MenuIconArt::Toggle(128, true)); });
  Register("toggle_off", [](uint32_t) { return Centered(MenuIconArt::Toggle(128, false)); });
  // The level chest in parts, for its opening.
  Register("chest_body", [](uint32_t) { return Centered(ChestArt::Body(256)); });
  Register("chest_lid", [](uint32_t) { return Centered(ChestArt::Lid(256)); });
  Register("chest_glow", [](uint32_t) { return Centered(ChestArt::Glow(256)); });
  Register("icon_star", [](uint32_t) { return Centered(IconArt::Star(kIconPx, true)); });
  Register("icon_star_empty", [](uint32_t) { return Centered(IconArt::Star(kIconPx, false)); });
  Register("booster_button", [](uint32_t) { return Centered(IconArt::BoosterButton(160, true)); });
  Register("booster_button_disabled", [](uint32_t) { return Centered(IconArt::BoosterButton(160, false)); });
  Register("hammer", [](uint32_t) { return Centered(IconArt::Hammer(256)); });
  Register("hand", [](uint32_t) { return Centered(IconArt::Hand(kIconPx)); });
  Register("lightning_bolt", [](uint32_t) { return Centered(IconArt::LightningBolt(128, 384)); });
  Register("particle_dot", [](uint32_t) { return Centered(IconArt::ParticleDot(32)); });
  Register("particle_sparkle", [](uint32_t) { return Centered(IconArt::ParticleSparkle(64)); });
  Register("particle_confetti", [](uint32_t) { return Centered(IconArt::ParticleConfetti(24, 12)); });

  // Panels and buttons.
  Register("panel", [](uint32_t) { return UiArt::Panel(UiArt::PanelKind::Main); });
  // Panels, buttons and board skins come from UiArt as complete ArtImages. They skip Centered(),
  // which would replace their pivot and density and lose any nine-slice borders.
  Register("panel_header", [](uint32_t) { return UiArt::Panel(UiArt::PanelKind::Header); });
  Register("panel_inner", [](uint32_t) { return UiArt::Panel(UiArt::PanelKind::Inner); });
  Register("panel_dark", [](uint32_t) { return UiArt::Panel(UiArt::PanelKind::Dark); });
  for (const char* colour : {"green", "blue", "red", "yellow", "grey"}) {
    UiArt::ButtonColor c{};
    // The colour name is resolved once here and the resulting value is captured, so painting a
    // button later needs no name lookup.
    UiArt::ButtonColorFromName(colour, c);
    Register(std::string("button_") + colour, [c](uint32_t) { return UiArt::Button(c); });
  }

  // Backgrounds (screen sized at 1×: a soft gradient needs no more) and backdrop plates.
  for (int i = 0; i < UiArt::BackgroundCount(); ++i) {
    // At 80 pixels per unit, 540 by 960 pixels cover 6.75 by 12 units, which matches the 12 units
    // of height the default camera shows. With the usual 160 the picture would cover half of that.
    Register(BackgroundName(i), [i](uint32_t) { return Centered(UiArt::Background(i, 540, 960), 80.0f); });
    Register("background_thumb_" + std::to_string(i),
             [i](uint32_t) { return Centered(UiArt::BackgroundThumbnail(i, 144, 256)); });
  }
  Alias("background", BackgroundName(0));
  Register("rays", [](uint32_t) { return Centered(UiArt::Rays(512)); });
  for (int i = 0; i < UiArt::BoardSkinCount(); ++i) {
    Register(BoardSkinName(i), [i](uint32_t) { return UiArt::BoardSkin(i, 512, 640); });
    Alias(std::string(UiArt::BoardSkinSpriteName(i)), BoardSkinName(i));
    Register("board_skin_thumb_" + std::to_string(i),
             [i](uint32_t) { return Centered(UiArt::BoardSkinThumbnail(i, kThumbPx)); });
  }

  // Must follow the last Register() and Alias() call, since names added later would not be listed.
  // Each map is already in order, but the two runs are joined end to end, so the whole list still
  // needs sorting.
  for (const auto& [name, gen] : m_generators) m_names.push_back(name);
  for (const auto& [name, target] : m_aliases) m_names.push_back(name);
  std::sort(m_names.begin(), m_names.end());
}

// Tests for a generator and not for a cached picture, so asking never paints anything.
bool ArtLibrary::Has(std::string_view name) const { return m_generators.find(Canonical(name)) != m_generators.end(); }

// The returned pointer stays valid while further pictures are added, because std::map does not
// move its elements. ClearCache() or the end of the library invalidates it, so callers should not
// hold it across either.
const ArtImage* ArtLibrary::Get(std::string_view requested) {
  const std::string_view name = Canonical(requested);
  if (auto it = m_cache.find(name); it != m_cache.end()) return &it->second;
  auto gen = m_generators.find(name);
  if (gen == m_generators.end()) return nullptr;
  // The key is copied into a string of its own because `name` may view the caller's buffer. The
  // generator runs before the entry exists, so if it throws, nothing is cached and a later call
  // tries again.
  auto [it, inserted] = m_cache.emplace(std::string(name), gen->second(m_seed));
  return &it->second;
}

// Paints on every call and leaves the cache alone, which is what lets it be const. An unknown name
// gives a default ArtImage, so callers test for an empty image here and not for null as with
// Get().
ArtImage ArtLibrary::Generate(std::string_view name) const {
  auto gen = m_generators.find(Canonical(name));
  if (gen == m_generators.end()) return ArtImage{};
  return gen->second(m_seed);
}

// Walking m_generators while calling Get() is sound because Get() inserts into m_cache only.
// Pictures already cached are not painted again, and pointers to them stay valid.
void ArtLibrary::GenerateAll() {
  for (const auto& [name, gen] : m_generators) Get(name);
}

// Shorthand for the kind's own tint at normal grain strength.
BoardArt ArtLibrary::Board(std::string_view kind, const BoardOutline& outline, uint32_t variant) const {
  return Board(kind, outline, BoardPalette::TintForKind(kind), 1.0f, variant);
}

// The outline and tint play no part in the seed, so restaining or reshaping a board does not by
// itself pick another grain seed.
BoardArt ArtLibrary::Board(std::string_view kind, const BoardOutline& outline, const engine::Rgba& tint, float grain,
                           uint32_t variant) const {
  // A 32-bit FNV-1a hash of the kind, written out because std::hash may differ between standard
  // libraries and would change the grain with them. The cast to uint8_t gives the same result
  // whether char is signed or not, and unsigned overflow wraps by definition.
  uint32_t h = 2166136261u;
  for (char c : kind) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  const uint32_t seed = engine::Noise::Hash(m_seed ^ h, variant);
  return WoodArt::Render(outline, tint, seed, BoardStyle(grain));
}

// Shares BoardStyle() with Board(), so the same outline and grain are measured and painted with
// the same settings. A setting changed in only one of them would let layout and picture drift
// apart.
WoodArt::Layout ArtLibrary::BoardLayout(const BoardOutline& outline, float grain) const {
  return WoodArt::LayoutOf(outline, BoardStyle(grain));
}

WoodArt::Style ArtLibrary::BoardStyle(float grain) {
  WoodArt::Style style;
  style.pixelsPerUnit = kPpu;
  // Grain is limited to 0..2, so -1 becomes 0 and 3 becomes 2. Style fields not set here keep
  // their defaults.
  style.grain = std::clamp(grain, 0.0f, 2.0f);
  return style;
}

}  // namespace game
