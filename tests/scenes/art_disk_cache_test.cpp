// The picture cache kept between starts: a stored picture comes back exactly, a damaged or foreign file is ignored
// (the picture is painted again) instead of being drawn, and pictures of another build of the art code miss.

#include "game/scenes/art_disk_cache.h"
#include "tests/engine/core/engine_test.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// Folder and version are static settings of the cache. Each test works in a temporary folder of
// its own and puts both settings back, so tests can change them freely.
class ArtDiskCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so it needs a buffer it can change, not
    // a constant string.
    std::string tmpl = (std::filesystem::temp_directory_path() / "artcache-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    folder = tmpl;
    savedFolder = game::ArtDiskCache::Folder();
    savedVersion = game::ArtDiskCache::Version();
    game::ArtDiskCache::SetFolder(folder);
  }
  void TearDown() override {
    game::ArtDiskCache::SetFolder(savedFolder);
    game::ArtDiskCache::SetVersion(savedVersion);
    std::filesystem::remove_all(folder);
  }
  // Gives the same picture on every call, so a test can compare a loaded copy with a fresh one.
  // Neighbouring bytes differ, which makes shifted or swapped pixels show, and the pivots are
  // exact in binary, so they can be compared without a tolerance.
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
  std::string folder, savedFolder, savedVersion;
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
  // The miss for a name that was not stored shows that entries are kept apart by name.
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
    // Saved again on each pass because the failed load of the pass before has removed the file.
    // Every case therefore starts from a whole one.
    game::ArtDiskCache::Save("lock", Picture());
    // For the case with a byte too many this keeps the full size, and the extra byte is appended
    // afterwards.
    std::filesystem::resize_file(path, c.keep);
    if (c.appendByte) std::ofstream(path, std::ios::app | std::ios::binary) << 'x';
    EXPECT_FALSE(game::ArtDiskCache::Load("lock").has_value()) << c.what;
    EXPECT_FALSE(std::filesystem::exists(path)) << c.what << ": a damaged file is removed";
  }
}

TEST_F(ArtDiskCacheTest, AChangedPixelFailsTheChecksum) {
  game::ArtDiskCache::Save("lock", Picture());
  const std::string path = game::ArtDiskCache::PathOf("lock");
  const auto size = std::filesystem::file_size(path);
  {
    // The inner scope closes the stream, so the changed byte has reached the file before the cache
    // reads it.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    // Overwrites one byte near the end and leaves the length as it was. A check of the size cannot
    // notice this, and Peek, which reads only the header, still succeeds.
    f.seekp(static_cast<std::streamoff>(size - 3));
    f.put('\x5a');
  }
  enginetest::LogCapture log;
  ASSERT_TRUE(game::ArtDiskCache::Peek("lock").has_value()) << "the header alone still reads";
  EXPECT_FALSE(game::ArtDiskCache::Load("lock").has_value());
  EXPECT_TRUE(log.Contains("checksum"));
}

TEST_F(ArtDiskCacheTest, AnotherVersionOfTheArtCodeMisses) {
  game::ArtDiskCache::Save("lock", Picture());
  ASSERT_TRUE(game::ArtDiskCache::Load("lock").has_value());
  game::ArtDiskCache::SetVersion("another build");
  // The file of the first version is still on disk, but even its header is not offered under
  // another version. Setting the version back finds it again.
  EXPECT_FALSE(game::ArtDiskCache::Peek("lock").has_value());
  game::ArtDiskCache::SetVersion(savedVersion);
  EXPECT_TRUE(game::ArtDiskCache::Load("lock").has_value()) << "the older build's file is left alone";
}

TEST_F(ArtDiskCacheTest, PruningRemovesOnlyOldFilesOfOtherBuilds) {
  namespace fs = std::filesystem;
  // 40 days back, which is past the limit of 30 given to Prune below.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 40);
  game::ArtDiskCache::SetVersion("older build");
  game::ArtDiskCache::Save("lock", Picture());
  // The path depends on the version as well as the name, so it is taken while the older version is
  // set. The same name gives another path further down.
  const std::string oldOther = game::ArtDiskCache::PathOf("lock");
  game::ArtDiskCache::Save("key", Picture());
  const std::string recentOther = game::ArtDiskCache::PathOf("key");
  game::ArtDiskCache::SetVersion(savedVersion);
  game::ArtDiskCache::Save("lock", Picture());
  const std::string oldMine = game::ArtDiskCache::PathOf("lock");
  const std::string leftover = folder + "/0123.art.99-0.tmp";
  std::ofstream(leftover) << "half";
  // Set last, since any later write would make the files new again. The file at recentOther keeps
  // its present time.
  for (const std::string& p : {oldOther, oldMine, leftover}) fs::last_write_time(p, old);
  // The two removed are the other build's old picture and the unfinished temporary file. The old
  // picture of this build is spared by its version, the recent one of the other build by its age.
  EXPECT_EQ(game::ArtDiskCache::Prune(30), 2);
  EXPECT_FALSE(fs::exists(oldOther));
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_TRUE(fs::exists(recentOther)) << "another build in use keeps its recent pictures";
  EXPECT_TRUE(game::ArtDiskCache::Load("lock").has_value()) << "this build's pictures stay whatever their age";
}

// An absolute cache path from the first variable wins. A relative one is ignored in favour of
// .cache under the home folder, and with neither variable usable there is no folder at all.
TEST(ArtDiskCacheFolder, FollowsTheEnvironment) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* want;
  };
  for (const Case& c : {Case{"/x/cache", "/home/p", "/x/cache/screwfall/art"},
                        Case{nullptr, "/home/p", "/home/p/.cache/screwfall/art"},
                        Case{"relative", "/home/p", "/home/p/.cache/screwfall/art"},
                        Case{nullptr, nullptr, ""}, Case{"", "", ""}})
    EXPECT_EQ(game::ArtDiskCache::FolderFromEnvironment(c.xdg, c.home), c.want)
        << (c.xdg ? c.xdg : "null") << " " << (c.home ? c.home : "null");
}

TEST_F(ArtDiskCacheTest, OffWithoutAFolder) {
  game::ArtDiskCache::SetFolder("");
  game::ArtDiskCache::Save("lock", Picture());
  EXPECT_FALSE(game::ArtDiskCache::Load("lock").has_value());
  // The folder made in SetUp still exists, so finding it empty shows that Save did not fall back
  // to the one set before.
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

}  // namespace
