// The art reaches the renderer: every named picture becomes a sprite with the art's pivot and borders.

#include <gtest/gtest.h>

#include "engine/render/sprite_library.h"
#include "engine/render/texture_cache.h"
#include "game/art/art_library.h"
#include "game/scenes/art_sprites.h"

namespace {

using game::ArtSprites;

TEST(ArtSprites, EveryPictureBecomesASpriteOfTheSameSize) {
  ArtSprites::InstallAll();
  auto& lib = ArtSprites::Library();
  ASSERT_FALSE(lib.Names().empty());
  for (const std::string& name : lib.Names()) {
    ASSERT_TRUE(engine::SpriteLibrary::Has(name)) << name;
    const game::ArtImage* art = lib.Get(name);
    engine::Sprite s = engine::SpriteLibrary::Get(name);
    EXPECT_EQ(s.rect.width, art->image.Width()) << name;
    EXPECT_EQ(s.rect.height, art->image.Height()) << name;
    EXPECT_FLOAT_EQ(s.pixelsPerUnit, art->pixelsPerUnit) << name;
    // Top-left pixel pivots become bottom-left fractions.
    EXPECT_NEAR(s.pivot.x * art->image.Width(), art->pivotX, 1e-3) << name;
    EXPECT_NEAR((1 - s.pivot.y) * art->image.Height(), art->pivotY, 1e-3) << name;
    EXPECT_EQ(s.border.left, art->nineSlice.left) << name;
    EXPECT_EQ(s.border.bottom, art->nineSlice.bottom) << name;
  }
}

TEST(ArtSprites, UnknownNameGivesAnInvalidSprite) {
  EXPECT_FALSE(ArtSprites::Install("no_such_picture"));
  EXPECT_FALSE(ArtSprites::Get("no_such_picture").valid());
}

TEST(ArtSprites, BoardPicturesAreMadeOncePerKey) {
  game::BoardOutline outline = game::BoardOutline::Rectangle(2.0f, 0.5f);
  engine::Sprite shadow;
  engine::Sprite a = ArtSprites::Board("test_board", "redrec", outline, &shadow);
  ASSERT_TRUE(a.valid());
  EXPECT_TRUE(shadow.valid());
  uint64_t version = engine::TextureCache::Version("test_board");
  engine::Sprite b = ArtSprites::Board("test_board", "redrec", outline);
  EXPECT_EQ(a, b);
  EXPECT_EQ(engine::TextureCache::Version("test_board"), version) << "a second request must not redraw the wood";
}

}  // namespace
