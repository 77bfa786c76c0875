/*
 * Turns the chosen skin names into sprites, a foot colour and a hole sprite for the scene. Refresh
 * asks CurrentSkins for the names, looks them up, updates the background renderers and finally
 * passes the results to the static fields of PuzzleSkin. It runs once in Awake, so a skin chosen
 * later takes effect only after another Refresh.
 */
#include "game/skins/data_manager_wexo.h"

#include "engine/core/log.h"
#include "engine/core/scene_instance.h"
#include "engine/core/world.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "game/puzzle/puzzle_skin.h"

namespace game {
namespace {

// The local static is built on first use, so a source can be set even during another file's static
// initialisation.
DataManagerWexo::SkinSource& Source() {
  static DataManagerWexo::SkinSource source;
  return source;
}

// A sprite by name; an unknown name gives an invalid sprite and the templates keep their own look.
engine::Sprite Lookup(const std::string& name) {
  if (name.empty() || !engine::SpriteLibrary::Has(name)) return {};
  return engine::SpriteLibrary::Get(name);
}

}  // namespace

void DataManagerWexo::SetSkinSource(SkinSource source) { Source() = std::move(source); }

// An empty std::function tests false, and the defaults of SkinChoice then apply.
DataManagerWexo::SkinChoice DataManagerWexo::CurrentSkins() { return Source() ? Source()() : SkinChoice{}; }

DataManagerWexo* DataManagerWexo::get_Instance() {
  return engine::SceneInstance::Find(s_instance, engine::SceneLookup::kIncludeInactive);
}

// Several skins share a colour: s1_color_05 and unknown names use entry 0, just like the first two
// skins.
int DataManagerWexo::FootColorIndex(std::string_view s) {
  if (s == "s0_color_01" || s == "s0_color_02") return 0;
  if (s == "s1_color_03") return 1;
  if (s == "s1_color_04") return 2;
  if (s == "s1_color_05") return 0;
  if (s == "s0_color_06") return 3;
  return 0;
}

// The index is one less than the number in the name, so 0010_normal gives 9. 0006_normal has no
// test of its own and reaches 5 through the final return, as does an unknown or empty name.
int DataManagerWexo::HoleSpriteIndex(std::string_view s) {
  if (s == "0001_normal") return 0;
  if (s == "0002_normal") return 1;
  if (s == "0003_normal") return 2;
  if (s == "0004_normal") return 3;
  if (s == "0005_normal") return 4;
  // The later board skins have holes of their own; any other name keeps the sixth hole.
  if (s == "0007_normal") return 6;
  if (s == "0008_normal") return 7;
  if (s == "0009_normal") return 8;
  if (s == "0010_normal") return 9;
  return 5;
}

void DataManagerWexo::Refresh() {
  const SkinChoice skins = CurrentSkins();
  CurrentCrew = Lookup(skins.screw);
  CurrentBoard = Lookup(skins.board);
  SpritecurrentBackground = Lookup(skins.background);
  // An unknown background leaves the renderers with the picture they have, although
  // SpritecurrentBackground itself becomes invalid.
  for (engine::SpriteRenderer* r : {Background, imageBackgroundBlur, imageRewardUI})
    if (r && SpritecurrentBackground.valid()) r->SetSprite(SpritecurrentBackground);

  const int foot = FootColorIndex(skins.screw);
  // ColorScrews is a public list and may be shorter than the highest index, 3; with only two
  // colours, index 3 falls back to white.
  if (foot < static_cast<int>(ColorScrews.size())) {
    ColorCurrentCrew = ColorScrews[static_cast<size_t>(foot)];
  } else {
    engine::Log::Warning("DataManagerWexo: no foot colour " + std::to_string(foot) + "; white kept");
    ColorCurrentCrew = engine::Color::White();
  }
  // Clearing first keeps a repeated Refresh from appending. Unknown names still add an invalid
  // sprite, so positions keep matching HoleSpriteIndex.
  SpriteHoles.clear();
  for (const std::string& name : SpriteHoleNames) SpriteHoles.push_back(Lookup(name));
  const int hole = HoleSpriteIndex(skins.board);
  SpriteCurrentHole = hole < static_cast<int>(SpriteHoles.size()) ? SpriteHoles[static_cast<size_t>(hole)] : engine::Sprite{};

  // The handover comes last, once every value, fallbacks included, is settled.
  PuzzleSkin::CurrentCrew = CurrentCrew;
  PuzzleSkin::ColorCurrentCrew = ColorCurrentCrew;
  PuzzleSkin::SpriteCurrentHole = SpriteCurrentHole;
  PuzzleSkin::CurrentBoard = CurrentBoard;
}

void DataManagerWexo::Awake() {
  engine::SceneInstance::Register(s_instance, this);
  Refresh();
}

void DataManagerWexo::OnDestroy() { engine::SceneInstance::Unregister(s_instance, this); }

}  // namespace game
