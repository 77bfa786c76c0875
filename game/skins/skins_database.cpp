/*
 * Builds the default skin lists from the looks the art code counts and names. Each pass adds a
 * full picture and its thumbnail together, so a kind's two lists stay equally long and one index
 * fits both.
 */
#include "game/skins/skins_database.h"

#include "game/art/art_library.h"
#include "game/art/screw_art.h"
#include "game/art/ui_art.h"

namespace game {

SkinsDatabase SkinsDatabase::Default() {
  SkinsDatabase db;
  for (int i = 0; i < ScrewArt::SkinCount(); ++i) {
    db.Screws.emplace_back(ScrewArt::SkinAt(i).spriteName);
    db.ScrewThumb.push_back("screw_thumb_" + std::to_string(i));
  }
  for (int i = 0; i < UiArt::BoardSkinCount(); ++i) {
    db.Boards.emplace_back(UiArt::BoardSkinSpriteName(i));
    db.BoardsThumb.push_back("board_skin_thumb_" + std::to_string(i));
  }
  for (int i = 0; i < UiArt::BackgroundCount(); ++i) {
    db.Backgrounds.push_back(ArtLibrary::BackgroundName(i));
    db.BackgroundsThumb.push_back("background_thumb_" + std::to_string(i));
  }
  return db;
}

}  // namespace game
