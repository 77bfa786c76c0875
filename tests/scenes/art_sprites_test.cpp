// The art reaches the renderer: every named picture becomes a sprite with the art's pivot and borders.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/render/sprite_library.h"
#include "engine/render/texture_cache.h"
#include "game/art/art_library.h"
#include "game/scenes/art_disk_cache.h"
#include "game/scenes/art_painter.h"
#include "game/scenes/art_sprites.h"
#include "tests/engine/core/engine_test.h"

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
    // The vertical axis is turned over: in a picture 10 pixels high, a pivot 2 pixels from the top
    // becomes 0.8 from the bottom, and (1 - 0.8) * 10 gives the 2 back.
    EXPECT_NEAR((1 - s.pivot.y) * art->image.Height(), art->pivotY, 1e-3) << name;
    EXPECT_EQ(s.border.left, art->nineSlice.left) << name;
    EXPECT_EQ(s.border.bottom, art->nineSlice.bottom) << name;
  }
}

// Both calls have to cope with a name the art library does not know: Install reports false and Get
// returns a sprite that is not valid.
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
  // Read after the first request. The sprites would compare equal even if the same wood were
  // registered twice, so the unchanged version is what shows that the texture was left alone.
  uint64_t version = engine::TextureCache::Version("test_board");
  engine::Sprite b = ArtSprites::Board("test_board", "redrec", outline);
  EXPECT_EQ(a, b);
  EXPECT_EQ(engine::TextureCache::Version("test_board"), version) << "a second request must not redraw the wood";
}

}  // namespace

// A start with the pictures of an earlier one on disk: they are placed at once and read only when drawn, with the
// very pixels painted before; a damaged file is painted again.
class ArtSpritesKept : public ::testing::Test {
 protected:
  // Forget comes last because other tests in the same process may have registered "lock" already,
  // and that copy would hide whether this test's folder is used.
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "artsprites-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    folder = tmpl;
    saved = game::ArtDiskCache::Folder();
    game::ArtDiskCache::SetFolder(folder);
    Forget();
  }
  // Forgets first, so that no picture is left waiting to be read from a folder that is about to be
  // removed.
  void TearDown() override {
    Forget();
    game::ArtDiskCache::SetFolder(saved);
    std::filesystem::remove_all(folder);
  }
  // As a new process would: nothing of the picture is registered.
  static void Forget() {
    // A board's shadow is registered under the board's name with "_shadow" added, so it needs an
    // entry of its own. Sprite and texture are kept in separate registries and both have to go.
    for (const char* name : {"lock", "kept_board", "kept_board_shadow"}) {
      engine::SpriteLibrary::Unregister(name);
      engine::TextureCache::Unregister(name);
    }
  }
  // The order of a directory listing is not defined, so the tests take the first entry only after
  // checking that there is just one.
  std::vector<std::filesystem::path> Files() const {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) out.push_back(e.path());
    return out;
  }
  std::string folder, saved;
};

TEST_F(ArtSpritesKept, AKeptPictureIsReadWhenDrawnWithTheSamePixels) {
  ASSERT_TRUE(ArtSprites::Install("lock"));
  // A copy, not a reference: Forget below unregisters the texture, and the pixels are still needed
  // for the comparison.
  const std::vector<uint8_t> painted = *engine::TextureCache::Pixels("lock");
  EXPECT_EQ(painted, ArtSprites::Library().Generate("lock").image.Pixels());
  ASSERT_EQ(Files().size(), 1u);

  Forget();
  ASSERT_TRUE(ArtSprites::Install("lock"));
  EXPECT_TRUE(engine::TextureCache::Pending("lock")) << "a kept picture is read when first drawn";
  // Asking for the pixels is what triggers the read, so the picture is pending before this call
  // and no longer after it.
  EXPECT_EQ(*engine::TextureCache::Pixels("lock"), painted);
  EXPECT_FALSE(engine::TextureCache::Pending("lock"));
}

TEST_F(ArtSpritesKept, ADamagedFileIsPaintedAgain) {
  ASSERT_TRUE(ArtSprites::Install("lock"));
  const std::vector<uint8_t> painted = *engine::TextureCache::Pixels("lock");
  ASSERT_EQ(Files().size(), 1u);
  const std::filesystem::path file = Files().front();
  {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // Changes two bytes 40 from the end and keeps the length. Install still succeeds, since the
    // pixels are not read until they are asked for.
    f.seekp(-40, std::ios::end);
    f.put('\x01').put('\x02');
  }
  Forget();
  enginetest::LogCapture log;
  ASSERT_TRUE(ArtSprites::Install("lock"));
  EXPECT_EQ(*engine::TextureCache::Pixels("lock"), painted);
  EXPECT_TRUE(log.Contains("painting it again"));
  ASSERT_EQ(Files().size(), 1u) << "the repainted picture is kept again";
  // A third start, to show that the file written after the repair is good: the same pixels come
  // back and nothing is logged about painting.
  Forget();
  ASSERT_TRUE(ArtSprites::Install("lock"));
  enginetest::LogCapture quiet;
  EXPECT_EQ(*engine::TextureCache::Pixels("lock"), painted);
  EXPECT_FALSE(quiet.Contains("painting it again"));
}

TEST_F(ArtSpritesKept, BoardsArePaintedWhenFirstDrawnAsTheyWouldBeAtOnce) {
  const game::BoardOutline outline = game::BoardOutline::Rectangle(1.5f, 0.6f);
  engine::Sprite shadow;
  engine::Sprite wood = ArtSprites::Board("kept_board", "redrec", outline, &shadow);
  // Painted directly by the library, as the reference for the sizes and pixels of the sprites that
  // are only registered so far.
  const game::BoardArt art = ArtSprites::Library().Board("redrec", outline);
  EXPECT_EQ(wood.rect.width, art.wood.Width());
  EXPECT_EQ(wood.rect.height, art.wood.Height());
  EXPECT_EQ(shadow.rect.width, art.shadow.Width());
  EXPECT_EQ(wood, engine::SpriteLibrary::Get("kept_board"));
  const engine::Sprite direct = ArtSprites::Register("direct_board", art.WoodImage());
  // The sprite has to have its final pivot and border before anything is painted, so both are
  // compared with those of a sprite registered from the finished picture.
  EXPECT_EQ(wood.pivot, direct.pivot);
  EXPECT_EQ(wood.border, direct.border);
  // Checked before the first call to Pixels for this name, because that call paints the board and
  // ends the waiting.
  EXPECT_TRUE(engine::TextureCache::Pending("kept_board")) << "painted when first drawn, not when registered";
  EXPECT_EQ(*engine::TextureCache::Pixels("kept_board"), art.wood.Pixels());
  EXPECT_EQ(*engine::TextureCache::Pixels("kept_board_shadow"), art.shadow.Pixels());
  // A second start reads both from disk.
  Forget();
  ArtSprites::Board("kept_board", "redrec", outline);
  EXPECT_TRUE(engine::TextureCache::Pending("kept_board"));
  EXPECT_EQ(*engine::TextureCache::Pixels("kept_board"), art.wood.Pixels());
  // This name is used by this test alone and is not in Forget's list, so it is removed here.
  engine::TextureCache::Unregister("direct_board");
  engine::SpriteLibrary::Unregister("direct_board");
}
