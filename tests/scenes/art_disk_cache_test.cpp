// The picture cache the level verifier shares between game processes: a stored picture comes back exactly, and a
// damaged or foreign file is ignored (the picture is painted again) instead of being drawn.

#include "game/scenes/art_disk_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

class ArtDiskCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "artcache-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    folder = tmpl;
    game::ArtDiskCache::SetFolder(folder);
  }
  void TearDown() override {
    game::ArtDiskCache::SetFolder("");
    std::filesystem::remove_all(folder);
  }
  static game::ArtImage Picture() {
    game::ArtImage a;
    a.image = engine::Image(3, 2);
    for (size_t i = 0; i < a.image.Pixels().size(); ++i) a.image.Pixels()[i] = static_cast<uint8_t>(i * 7);
    a.pixelsPerUnit = 80;
    a.pivotX = 1.5f;
    a.pivotY = 0.25f;
    a.nineSlice = {1, 0, 1, 0};
    return a;
  }
  std::string folder;
};

TEST_F(ArtDiskCacheTest, AStoredPictureComesBackExactly) {
  EXPECT_FALSE(game::ArtDiskCache::Load("lock").has_value());
  game::ArtDiskCache::Save("lock", Picture());
  std::optional<game::ArtImage> back = game::ArtDiskCache::Load("lock");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->image.Width(), 3);
  EXPECT_EQ(back->image.Height(), 2);
  EXPECT_EQ(back->image.Pixels(), Picture().image.Pixels());
  EXPECT_EQ(back->pixelsPerUnit, 80);
  EXPECT_EQ(back->pivotX, 1.5f);
  EXPECT_EQ(back->pivotY, 0.25f);
  EXPECT_EQ(back->nineSlice, Picture().nineSlice);
  EXPECT_FALSE(game::ArtDiskCache::Load("key").has_value());
}

TEST_F(ArtDiskCacheTest, ADamagedFileIsIgnored) {
  game::ArtDiskCache::Save("lock", Picture());
  const std::string path = game::ArtDiskCache::PathOf("lock");
  const auto size = std::filesystem::file_size(path);
  struct Case {
    const char* what;
    std::uintmax_t keep;
    bool appendByte;
  };
  for (const Case& c : {Case{"cut short", size - 1, false}, Case{"header only", 20, false},
                        Case{"a byte too many", size, true}, Case{"empty", 0, false}}) {
    game::ArtDiskCache::Save("lock", Picture());
    std::filesystem::resize_file(path, c.keep);
    if (c.appendByte) std::ofstream(path, std::ios::app | std::ios::binary) << 'x';
    EXPECT_FALSE(game::ArtDiskCache::Load("lock").has_value()) << c.what;
  }
}

TEST_F(ArtDiskCacheTest, OffWithoutAFolder) {
  game::ArtDiskCache::SetFolder("");
  game::ArtDiskCache::Save("lock", Picture());
  EXPECT_FALSE(game::ArtDiskCache::Load("lock").has_value());
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

}  // namespace
