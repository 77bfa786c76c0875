/*
 * Checks the strip of related apps and the preview cache behind it against a web server on the
 * local machine. Make builds the strip, an entry template and the unit; SetData then creates the
 * entries, and ShowRelatedApps decides which of them appear. The cache is also tested alone
 * through Fetch, with broken, oversized and refused downloads. The cache folder, the installed
 * check and the launcher are static settings, so the fixture sets them before each test and clears
 * them after it.
 */
#include "game/services/lum_related_apps.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "engine/core/prefabs.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/services/preview_cache.h"
#include "game/services/recording_process_launcher.h"
#include "game/services/related_apps_item.h"
#include "tests/services/local_http_server.h"
#include "tests/services/service_test.h"

namespace {

namespace fs = std::filesystem;
using game::LumRelatedApps;
using game::PreviewCache;
using servicestest::LocalHttpServer;

// The previews are kept in a scratch folder of the test.
class RelatedAppsTest : public servicestest::ServiceTest {
 protected:
  // The old cache folder is deleted and not made again, because one test checks that refused
  // addresses do not even create it. The empty check removes one that an earlier test may have
  // left behind.
  void ResetEngine() override {
    ServiceTest::ResetEngine();
    cache = fs::temp_directory_path() / ("sf-previews-" + std::to_string(::getpid()));
    fs::remove_all(cache);
    PreviewCache::SetDir(cache);
    LumRelatedApps::SetInstalledCheck({});
    LumRelatedApps::SetLauncher(&launcher);
  }
  // The launcher is a member of the fixture, so the static pointer to it has to be cleared before
  // the fixture goes.
  void TearDown() override {
    ServiceTest::TearDown();
    fs::remove_all(cache);
    PreviewCache::SetDir({});
    LumRelatedApps::SetInstalledCheck({});
    LumRelatedApps::SetLauncher(nullptr);
  }
  /// The unit with its strip and an entry template, as the scene builds them.
  LumRelatedApps* Make() {
    // The prefab registry may still hold the template from an earlier test, so it is registered
    // once. The builder captures nothing and can therefore outlive the fixture that registered it.
    if (!engine::Prefabs::Has("TestRelatedEntry"))
      engine::Prefabs::Register("TestRelatedEntry", [](engine::GameObject& root) {
        auto* item = root.AddComponent<game::RelatedAppsItem>();
        engine::GameObject* picture = engine::ui::RectTransform::Create("rImg", root.transform());
        item->rImg = picture->AddComponent<engine::ui::Image>();
        // The picture starts inactive, so finding it active later shows that a preview was really
        // put on screen.
        picture->SetActive(false);
      });
    strip = engine::GameObject::Create("RelatedAppsObject");
    engine::GameObject* content = engine::GameObject::Create("scrollContent", strip->transform());
    engine::GameObject* object = engine::GameObject::Create("LumGame");
    LumRelatedApps* unit = object->AddComponent<LumRelatedApps>();
    unit->RelatedAppsItemPrefab = "TestRelatedEntry";
    unit->RelatedAppsObject = strip;
    unit->scrollContent = content->transform();
    unit->Awake();  // the scene hands the strip over before the unit wakes
    return unit;
  }
  static game::RelatedAppInfoModule App(const std::string& package, bool show, const std::string& video) {
    game::RelatedAppInfoModule a;
    a.Show = show;
    a.AppName = package;
    a.StoreUrl = std::string(game::RelatedAppInfoModule::kStorePrefix) + package;
    a.VideoUrl = video;
    return a;
  }
  fs::path cache;
  engine::GameObject* strip = nullptr;
  game::RecordingProcessLauncher launcher;
};

TEST_F(RelatedAppsTest, TheStripIsHiddenWhenMadeAndShowingItWithNoEntriesDoesNothing) {
  LumRelatedApps* unit = Make();
  // The strip is switched on by hand first, so the hidden state checked below has to come from
  // Awake and not from how the strip was made.
  strip->SetActive(true);
  unit->Awake();
  EXPECT_FALSE(unit->stripShowing());
  unit->ShowRelatedApps();
  Frames(3);
  EXPECT_FALSE(unit->stripShowing());
}

TEST_F(RelatedAppsTest, InstalledAppsAndEntriesNotMarkedOrWithoutAPreviewAreNeverShown) {
  LumRelatedApps* unit = Make();
  LumRelatedApps::SetInstalledCheck([](const std::string& package) { return package == "io.maker.installed"; });
  game::RelatedAppsDataModule data;
  // Each of the first three apps fails one condition: installed, not marked to show, no video
  // address. The fourth passes them all and appears although the test serves no file for it, so
  // showing an entry does not depend on its download.
  data.Apps = {App("io.maker.installed", true, "http://127.0.0.1:1/a.png"),
               App("io.maker.hidden", false, "http://127.0.0.1:1/b.png"), App("io.maker.novideo", true, ""),
               App("io.maker.fresh", true, "http://127.0.0.1:1/c.png")};
  unit->SetData(data);
  // Every app gets an entry, hidden ones too. The choice is made when the strip is shown, which is
  // why a changed installed check takes effect below without a new SetData.
  ASSERT_EQ(unit->Items.size(), 4u);
  unit->ShowRelatedApps();
  Frames(2);
  EXPECT_TRUE(unit->stripShowing());
  std::vector<bool> shown;
  for (game::RelatedAppsItem* item : unit->Items) shown.push_back(item->gameObject()->activeSelf());
  EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true}));

  // Only installed apps: the strip hides again.
  LumRelatedApps::SetInstalledCheck([](const std::string&) { return true; });
  unit->ShowRelatedApps();
  Frames(2);
  EXPECT_FALSE(unit->stripShowing());
  unit->HideRelatedApps();
}

TEST_F(RelatedAppsTest, AStorePageOpensOnlyForAPackageIdentifier) {
  LumRelatedApps::OpenGooglePlay("io.maker.game");
  LumRelatedApps::OpenGooglePlay("../../etc/passwd");
  LumRelatedApps::OpenGooglePlay("x;reboot");
  // The path climb and the name with a semicolon must be turned away before the launcher is
  // called, so one run is recorded for three calls.
  ASSERT_EQ(launcher.runs().size(), 1u);
  EXPECT_EQ(launcher.runs()[0],
            (std::vector<std::string>{"xdg-open", "https://play.google.com/store/apps/details?id=io.maker.game"}));
}

TEST_F(RelatedAppsTest, CacheNamesAreHashesAndHostileAddressesAreRefused) {
  const std::string url = "http://127.0.0.1:8080/videos/../../../../etc/passwd";
  // PathFor hashes the whole address, so the dots and slashes in it never become part of the file
  // path and the result stays directly inside the cache folder.
  const fs::path path = PreviewCache::PathFor(url);
  EXPECT_EQ(path.parent_path(), cache);
  EXPECT_EQ(path.filename().string(), PreviewCache::Sha256Hex(url) + ".mp4");
  EXPECT_EQ(PreviewCache::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  // The list mixes plain and percent-encoded climbs, other schemes, and characters such as a space
  // or a dollar sign. Each must return an empty path and say so in the log.
  for (const char* hostile :
       {"http://127.0.0.1:1/a/../../b.mp4", "http://127.0.0.1:1/%2e%2e/%2e%2e/x", "file:///etc/passwd",
        "http://127.0.0.1:1/$(id).mp4", "ftp://127.0.0.1/x.mp4", "http://127.0.0.1:1/a b.mp4"}) {
    SCOPED_TRACE(hostile);
    enginetest::LogCapture log;
    EXPECT_EQ(PreviewCache::Fetch(hostile, 1024, 1), "");
    EXPECT_TRUE(log.Contains("refused preview address"));
  }
  EXPECT_FALSE(fs::exists(cache));  // nothing was written anywhere
}

TEST_F(RelatedAppsTest, AnInterruptedDownloadLeavesNothingAndTheRetryStoresThePreviewOnce) {
  LocalHttpServer http;
  // The handler runs on the server's thread while the test reads the count, hence the atomic.
  std::atomic<int> hits{0};
  const std::string body(200000, 'v');
  http.server.Get("/preview.mp4", [&](const httplib::Request&, httplib::Response& res) {
    const int hit = ++hits;
    // The provider is called after the handler has returned, so it copies hit; body outlives the
    // server's requests and can be held by reference.
    res.set_content_provider(body.size(), "video/mp4", [&, hit](size_t offset, size_t, httplib::DataSink& sink) {
      // Data goes out in pieces of 16384 bytes. The piece at offset 98304 is still sent, the next
      // would start at 114688, past the half at 100000, and the first request breaks off there.
      if (hit == 1 && offset >= body.size() / 2) return false;  // the connection drops half way
      const size_t n = std::min<size_t>(16384, body.size() - offset);
      sink.write(body.data() + offset, n);
      return true;
    });
  });
  http.Start();
  const std::string url = http.Url("/preview.mp4");
  EXPECT_EQ(PreviewCache::Fetch(url, 1 << 20, 5), "");
  EXPECT_FALSE(fs::exists(PreviewCache::PathFor(url)));
  EXPECT_TRUE(!fs::exists(cache) || fs::is_empty(cache));  // no partial file is left

  const std::string path = PreviewCache::Fetch(url, 1 << 20, 5);
  ASSERT_EQ(path, PreviewCache::PathFor(url).string());
  EXPECT_EQ(fs::file_size(path), body.size());
  // One request was broken off and one completed. With the server stopped, the later Fetch can
  // succeed from the stored file alone, so the count stays at 2.
  EXPECT_EQ(hits.load(), 2);
  // Stored: later asks play from the file without the network.
  http.Stop();
  EXPECT_EQ(PreviewCache::Fetch(url, 1 << 20, 5), path);
  EXPECT_EQ(hits.load(), 2);
}

TEST_F(RelatedAppsTest, AHugePreviewIsCutOffAtTheCapAndNothingIsStored) {
  LocalHttpServer http;
  http.server.Get("/huge.mp4", [](const httplib::Request&, httplib::Response& res) {
    // 500 MB announced; the server writes until the client goes away.
    res.set_content_provider(size_t{500} << 20, "video/mp4", [](size_t, size_t, httplib::DataSink& sink) {
      // The offset is ignored and the same chunk is sent each time, so the large answer costs the
      // test almost no memory.
      static const std::string chunk(65536, 'x');
      return sink.write(chunk.data(), chunk.size());
    });
  });
  http.Start();
  enginetest::LogCapture log;
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(PreviewCache::Fetch(http.Url("/huge.mp4"), 1 << 20, 10), "");
  // The cap of 1 << 20 bytes equals sixteen chunks. The time limit guards against a fetch that
  // reads on through the whole announced length before it refuses.
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 5.0);
  EXPECT_TRUE(log.Contains("too large"));
  EXPECT_FALSE(fs::exists(PreviewCache::PathFor(http.Url("/huge.mp4"))));
}

TEST_F(RelatedAppsTest, AnEntryFetchesItsPreviewOffTheMainThreadAndKeepsItWithoutOneOnFailure) {
  LocalHttpServer http;
  http.server.Get("/clip.mp4", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(4096, 'm'), "video/mp4");
  });
  http.server.Get("/still.png", [](const httplib::Request&, httplib::Response& res) {
    // A 4 x 4 picture: a preview the build can decode, shown as a still.
    static const char kPng[] =
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x04\x08\x06"
        "\x00\x00\x00\xa9\xf1\x9e\x7e\x00\x00\x00\x12\x49\x44\x41\x54\x78\x9c\x63\xf8\xdf\xa0\xf0\x1f\x19\x33\x90"
        "\x2e\x00\x00\x93\x4f\x29\xe1\x1f\x88\x4e\x9d\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
    // The length is passed explicitly because the picture contains zero bytes, which would end a
    // plain C string; the - 1 leaves out the literal's own terminator.
    res.set_content(std::string(kPng, sizeof kPng - 1), "image/png");
  });
  http.server.Get("/missing.mp4", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
  http.Start();
  LumRelatedApps* unit = Make();
  game::RelatedAppsDataModule data;
  // The three entries cover the three outcomes: a file that arrives but cannot be shown, a 404,
  // and a picture that is shown.
  data.Apps = {App("io.maker.one", true, http.Url("/clip.mp4")), App("io.maker.two", true, http.Url("/missing.mp4")),
               App("io.maker.three", true, http.Url("/still.png"))};
  unit->SetData(data);
  unit->ShowRelatedApps();
  // The fresh file is handed over after five seconds of game time.
  ASSERT_TRUE(RunUntil(
      [&] {
        // All three outcomes are awaited together, because the downloads may finish in any order.
        return !unit->Items[0]->previewPath().empty() && unit->Items[1]->withoutPreview() &&
               unit->Items[2]->previewShown();
      },
      10));
  EXPECT_EQ(unit->Items[0]->previewPath(), PreviewCache::PathFor(http.Url("/clip.mp4")).string());
  // A video file cannot be decoded in this build: the entry stays, without a preview.
  EXPECT_FALSE(unit->Items[0]->previewShown());
  // Having a file and having a preview are separate: this entry keeps its path and still counts as
  // without preview, while the 404 entry has no path at all.
  EXPECT_TRUE(unit->Items[0]->withoutPreview());
  EXPECT_TRUE(unit->Items[1]->previewPath().empty());
  EXPECT_TRUE(unit->Items[2]->rImg->gameObject()->activeSelf());
  EXPECT_FALSE(unit->Items[2]->rImg->sprite().texture.empty());
  EXPECT_TRUE(unit->stripShowing());
}

}  // namespace
