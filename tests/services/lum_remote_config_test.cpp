/*
 * Tests how remote values are fetched, checked, stored and handed to the game, using a web server
 * on the local machine. Start builds the service object with the configuration unit and its
 * manager and subscribes to the fetch result; WaitForResult then runs frames until enough results
 * are in. The loading_time value tells the sources apart: 2 is shipped with the game, 7 comes from
 * the server answer kFresh, and the other numbers are put into the store by the test.
 */
#include "game/services/lum_remote_config.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "game/services/general_config_module.h"
#include "tests/services/local_http_server.h"
#include "tests/services/service_test.h"

namespace {

using game::LumGame;
using game::LumRemoteConfig;
using game::RemoteConfigManager;
using servicestest::LocalHttpServer;

// The adjacent literals join into one JSON text. Two entries are special: ads_network_config is a
// string that holds JSON itself, and new_key is one the game has no record for.
constexpr const char* kFresh =
    R"({"general_config":{"loading_config":{"loading_time":7},"rate_config":{"level_show":4},)"
    R"("hard_config":{"gravity":-9.81,"physicmaterial":{"friction":0.4,"bounciness":0.05}}},)"
    R"("ads_config":{"interstitial":{"level_start":5}},"ads_network_config":"{\"ads_networks\":[\"admob\"]}",)"
    R"("adjust_events_config":{},"new_key":{"x":1}})";

// Collects each fetch result in order, so a test can check how many were raised as well as their
// values.
class RemoteConfigTest : public servicestest::ServiceTest {
 protected:
  void ResetEngine() override {
    ServiceTest::ResetEngine();
    // The list belongs to the fixture, so a test that loops over cases would otherwise count the
    // result of the case before.
    results.clear();
  }

  /// The service object with the remote configuration and its manager, made as the loading scene makes it.
  LumRemoteConfig* Start(const game::ServiceSettings& settings) {
    LumGame::SetSettingsForTests(settings);
    engine::GameObject* object = engine::GameObject::Create("LumGame");
    auto* bootstrap = object->AddComponent<LumGame>();
    auto* remote = object->AddComponent<LumRemoteConfig>();
    object->AddComponent<RemoteConfigManager>();
    bootstrap->units = {remote};
    // Start runs no frames itself, so the listener is in place before the frames that deliver the
    // result.
    game::LumRemoteConfig::OnFetchComplete().Subscribe([this](bool ok) { results.push_back(ok); });
    return remote;
  }
  game::ServiceSettings Settings(const std::string& url, double timeout = 2) {
    game::ServiceSettings s;
    s.remote_config_url = url;
    s.remote_config_timeout_seconds = timeout;
    return s;
  }
  // Counts all results since the last reset, not new ones: after a second fetch the caller waits
  // for 2. The optional longest receives the longest frame of the wait.
  bool WaitForResult(size_t count, double seconds = 10, double* longest = nullptr) {
    return RunUntil([&] { return results.size() >= count; }, seconds, longest);
  }

  std::vector<bool> results;
};

TEST_F(RemoteConfigTest, AFetchReplacesTheValuesStoresThemWithTheirTagAndRaisesTrue) {
  LocalHttpServer http;
  std::atomic<int> hits{0};
  http.server.Get("/config", [&](const httplib::Request&, httplib::Response& res) {
    ++hits;
    // In HTTP the quotes are part of the tag, so the stored text must contain them as well.
    res.set_header("ETag", "\"v1\"");
    res.set_content(kFresh, "application/json");
  });
  http.Start();
  EXPECT_FLOAT_EQ(RemoteConfigManager::General_Config().loading_config.loading_time, 2);  // shipped
  LumRemoteConfig* remote = Start(Settings(http.Url("/config")));
  ASSERT_TRUE(WaitForResult(1));
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_TRUE(LumRemoteConfig::fetchComplete);
  EXPECT_EQ(hits.load(), 1);
  EXPECT_FLOAT_EQ(RemoteConfigManager::General_Config().loading_config.loading_time, 7);
  EXPECT_EQ(RemoteConfigManager::General_Config().rate_config.level_show, 4);
  EXPECT_NE(store->GetString("general_config").find("\"loading_time\":7"), std::string::npos);
  EXPECT_EQ(store->GetString(LumRemoteConfig::kETagKey), "\"v1\"");
  // A string value is taken as the JSON text it holds; a key the game does not know is still kept.
  EXPECT_EQ(remote->GetStringValue(game::RemoteConfigName::ads_network_config), R"({"ads_networks":["admob"]})");
  EXPECT_TRUE(remote->HaveKey("new_key"));
  EXPECT_EQ(store->GetString("new_key"), R"({"x":1})");
}

TEST_F(RemoteConfigTest, TheNextStartUsesTheStoredValuesWithoutANetwork) {
  store->SetString("general_config", R"({"loading_config":{"loading_time":5}})");
  Start(game::ServiceSettings{});
  // Read straight after Start, before a frame has run: the stored 5 already replaces the shipped 2
  // without waiting for the fetch.
  EXPECT_FLOAT_EQ(RemoteConfigManager::General_Config().loading_config.loading_time, 5);
  ASSERT_TRUE(WaitForResult(1));
  EXPECT_EQ(results, std::vector<bool>{false});  // no source configured: the fetch fails, the values stay
  EXPECT_FLOAT_EQ(RemoteConfigManager::General_Config().loading_config.loading_time, 5);
}

TEST_F(RemoteConfigTest, ASecondFetchWithinTheIntervalIsThrottled) {
  LocalHttpServer http;
  std::atomic<int> hits{0};
  http.server.Get("/config", [&](const httplib::Request&, httplib::Response& res) {
    ++hits;
    res.set_content(kFresh, "application/json");
  });
  http.Start();
  LumRemoteConfig* remote = Start(Settings(http.Url("/config")));
  ASSERT_TRUE(WaitForResult(1));
  // A throttled fetch sends no request but still raises a result, false, so a listener is not left
  // waiting.
  remote->FetchNow();
  ASSERT_TRUE(WaitForResult(2));
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
  EXPECT_EQ(hits.load(), 1);
}

TEST_F(RemoteConfigTest, AnUnchangedConfigurationAnswers304AndKeepsTheStoredValues) {
  // Value and tag are stored together, as a fetch in an earlier run would leave them; the tag is
  // what the unit sends as If-None-Match.
  store->SetStrings({{"general_config", R"({"loading_config":{"loading_time":4}})"},
                     {LumRemoteConfig::kETagKey, "\"v9\""}});
  LocalHttpServer http;
  std::string seenTag;
  http.server.Get("/config", [&](const httplib::Request& req, httplib::Response& res) {
    seenTag = req.get_header_value("If-None-Match");
    res.status = 304;
  });
  http.Start();
  Start(Settings(http.Url("/config")));
  ASSERT_TRUE(WaitForResult(1));
  EXPECT_EQ(seenTag, "\"v9\"");
  // A 304 carries no values, yet counts as a success because it confirms the stored ones.
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_FLOAT_EQ(RemoteConfigManager::General_Config().loading_config.loading_time, 4);
}

// Every answer that is not a usable configuration: the fetch reports false, the game keeps its values, and no
// frame waits for the network.
TEST_F(RemoteConfigTest, BadAnswersKeepTheLastGoodValuesAndNeverHoldAFrame) {
  struct Case {
    const char* name;
    std::function<void(const httplib::Request&, httplib::Response&)> handler;
  };
  // The padding is blanks inside a JSON string, so the large answer is still valid JSON and its
  // size alone has to cause the refusal.
  const std::string huge(10 * 1024 * 1024, ' ');
  const std::vector<Case> cases = {
      {"HTTP 500", [](const httplib::Request&, httplib::Response& res) { res.status = 500; }},
      {"not JSON", [](const httplib::Request&, httplib::Response& res) { res.set_content("{\"general", "text/plain"); }},
      {"a JSON list", [](const httplib::Request&, httplib::Response& res) { res.set_content("[1,2]", "application/json"); }},
      {"10 MB", [&](const httplib::Request&, httplib::Response& res) { res.set_content("{\"a\":\"" + huge + "\"}", "application/json"); }},
      {"redirect loop",
       [](const httplib::Request&, httplib::Response& res) {
         // The address redirects to itself, so following it brings another 302 each time and the
         // client has to give up.
         res.status = 302;
         res.set_header("Location", "/config");
       }},
      {"never answers",
       [](const httplib::Request&, httplib::Response& res) {
         // The answer comes after 1.5 seconds against a limit of 0.5 and would be valid, so it can
         // be refused for its lateness alone.
         std::this_thread::sleep_for(std::chrono::milliseconds(1500));
         res.set_content(kFresh, "application/json");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetEngine();
    // The stored 6 differs from both the shipped 2 and the 7 in kFresh, so reading 6 afterwards
    // proves that neither a fallback nor the bad answer replaced it.
    store->SetString("general_config", R"({"loading_config":{"loading_time":6}})");
    LocalHttpServer http;
    http.server.Get("/config", c.handler);
    http.Start();
    Start(Settings(http.Url("/config"), 0.5));
    double longest = 0;
    ASSERT_TRUE(WaitForResult(1, 10, &longest));
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FLOAT_EQ(RemoteConfigManager::General_Config().loading_config.loading_time, 6);
    EXPECT_LT(longest, 0.25);  // the 0.5 s deadline ran on the worker, not in a frame
    // The unit is removed while the server still exists; http is destroyed at the end of this
    // pass.
    engine::World::Instance().Clear();
  }
}

TEST_F(RemoteConfigTest, AnAddressWithNobodyListeningFailsTheFetch) {
  // Here the connection itself fails, unlike the cases above in which a server takes the request;
  // the listener must hear false all the same.
  const int port = servicestest::FreePort();
  Start(Settings("http://127.0.0.1:" + std::to_string(port) + "/config"));
  ASSERT_TRUE(WaitForResult(1));
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(RemoteConfigTest, AMalformedRecordIsRefusedAndTheOthersAreTaken) {
  LocalHttpServer http;
  http.server.Get("/config", [](const httplib::Request&, httplib::Response& res) {
    // If this tag were stored, a later fetch could be answered with 304 and the refused record
    // would not be sent again.
    res.set_header("ETag", "\"v2\"");
    // The document as a whole is valid JSON. The fault sits inside general_config, where
    // loading_time is a text and not a number, so that record alone is dropped and ads_config is
    // still taken.
    res.set_content(R"({"general_config":"{\"loading_config\":{\"loading_time\":\"slow\"}}","ads_config":{"id":3}})",
                    "application/json");
  });
  http.Start();
  enginetest::LogCapture log;
  LumRemoteConfig* remote = Start(Settings(http.Url("/config")));
  ASSERT_TRUE(WaitForResult(1));
  EXPECT_TRUE(log.Contains("Lỗi data general_config"));
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_FLOAT_EQ(RemoteConfigManager::General_Config().loading_config.loading_time, 2);  // shipped, still
  EXPECT_EQ(store->GetString("general_config"), "");
  EXPECT_EQ(remote->GetStringValue("ads_config"), R"({"id":3})");
  EXPECT_EQ(store->GetString(LumRemoteConfig::kETagKey), "");  // the tag would vouch for the refused value
}

TEST_F(RemoteConfigTest, TypedGettersReadTheirTextsStrictly) {
  LumRemoteConfig* remote = Start(game::ServiceSettings{});
  struct Case {
    const char* text;
    bool asBool;
    int32_t asInt;
    float asFloat;
  };
  // For a bool, exactly \"1\" or \"true\" counts, so 42 and \"True\" are false. An int may have
  // blanks around it but must be whole and fit 32 bits: 4.5 and 99999999999 both give 0, while the
  // float getter reads them.
  const std::vector<Case> cases = {
      {"1", true, 1, 1},          {"true", true, 0, 0},         {"True", false, 0, 0},
      {" 42 ", false, 42, 42},    {"4.5", false, 0, 4.5f},      {"-2.5e1", false, 0, -25},
      {"x", false, 0, 0},         {"", false, 0, 0},            {"99999999999", false, 0, 99999999999.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The same key is rewritten for each case, which works because these getters read the text
    // anew on each call; GetValue behaves differently, as a later test shows.
    remote->RemoteDict["k"] = c.text;
    EXPECT_EQ(remote->GetBoolValue("k"), c.asBool);
    EXPECT_EQ(remote->GetIntValue("k"), c.asInt);
    EXPECT_FLOAT_EQ(remote->GetFloatValue("k"), c.asFloat);
  }
  EXPECT_FALSE(remote->GetBoolValue("absent"));
  EXPECT_EQ(remote->GetStringValue("absent"), "");
  enginetest::LogCapture log;
  remote->RemoteDict["general_config"] = "{broken";
  // Text that cannot be parsed gives an empty result and a log line; an absent key gives an empty
  // result too.
  EXPECT_FALSE(remote->GetJsonValueAsType<game::GeneralConfigModule>(game::RemoteConfigName::general_config));
  EXPECT_TRUE(log.Contains("Lỗi data general_config"));
  EXPECT_FALSE(remote->GetJsonValueAsType<game::GeneralConfigModule>("absent"));
}

TEST_F(RemoteConfigTest, GetValueKeepsTheParsedRecordUntilTheValueChanges) {
  LumRemoteConfig* remote = Start(game::ServiceSettings{});
  remote->RemoteDict["general_config"] = R"({"rate_config":{"level_show":3}})";
  game::GeneralConfigModule a, b;
  ASSERT_TRUE(remote->GetValue(game::RemoteConfigName::general_config, a));
  // Writing to RemoteDict directly does not discard the record parsed by the first GetValue, so
  // the second call still gives 3 and not 8.
  remote->RemoteDict["general_config"] = R"({"rate_config":{"level_show":8}})";
  ASSERT_TRUE(remote->GetValue(game::RemoteConfigName::general_config, b));
  EXPECT_EQ(a.rate_config.level_show, 3);
  EXPECT_EQ(b.rate_config.level_show, 3);  // the cached record
}

TEST_F(RemoteConfigTest, AbsentRecordsGiveTheirOwnDefaults) {
  // An empty record is not the same as no record: its loading_time is the type's own default of 3,
  // while the shipped configuration says 2. ParseRecord is static and needs no unit.
  auto config = LumRemoteConfig::ParseRecord<game::GeneralConfigModule>("{}", "general_config");
  ASSERT_TRUE(config);
  EXPECT_EQ(config->music_sfx_config.music_volume, 60);
  EXPECT_EQ(config->music_sfx_config.sfx_volume, 100);
  EXPECT_FLOAT_EQ(config->loading_config.loading_time, 3);
  EXPECT_TRUE(config->hide_levels.empty());
}

TEST_F(RemoteConfigTest, WithoutUsableSettingsNothingIsFetchedAndNothingRaised) {
  LocalHttpServer http;
  std::atomic<int> hits{0};
  http.server.Get("/config", [&](const httplib::Request&, httplib::Response& res) {
    ++hits;
    res.set_content(kFresh, "application/json");
  });
  http.Start();
  enginetest::LogCapture log;
  // The address names the running server but with a scheme the settings check refuses, so a hit
  // count of 0 shows that the check came before any request.
  game::ServiceSettings bad = Settings("ftp://127.0.0.1/config");
  Start(bad);
  Frames(5);
  EXPECT_FALSE(LumGame::haveDependencies);
  EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: remote_config_url"));
  // Refused settings raise no result at all, unlike settings without a source, which raise false.
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(hits.load(), 0);
}

TEST_F(RemoteConfigTest, TheManagerRefreshesBeforeTheOtherListenersHearOfAFetch) {
  LocalHttpServer http;
  http.server.Get("/config", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(kFresh, "application/json");
  });
  http.Start();
  float seen = 0;
  // Subscribed before the manager exists, as a listener made earlier would be.
  LumRemoteConfig::OnFetchComplete().Subscribe(
      [&](bool) { seen = RemoteConfigManager::General_Config().loading_config.loading_time; });
  Start(Settings(http.Url("/config")));
  ASSERT_TRUE(WaitForResult(1));
  // Called in plain order of subscription, this listener would run before the manager and still
  // see the shipped 2.
  EXPECT_FLOAT_EQ(seen, 7);
}

}  // namespace

namespace {

// A store on disk is written on its own connection, off the frame; the next start reads what was taken.
TEST_F(RemoteConfigTest, FetchedValuesReachTheStoreFileForTheNextStart) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("screwfall_remote_store_" + std::to_string(::getpid()));
  // Removes what an aborted run with the same process id may have left, so the values read below
  // come from this test.
  std::filesystem::remove_all(dir);
  {
    engine::KeyValueStore disk(dir / "prefs.sqlite3");
    // The unit reads and writes through a static pointer, so the disk store has to be set before
    // Start.
    LumRemoteConfig::SetStore(&disk);
    LocalHttpServer http;
    http.server.Get("/config", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("ETag", "\"disk\"");
      res.set_content(kFresh, "application/json");
    });
    http.Start();
    Start(Settings(http.Url("/config")));
    ASSERT_TRUE(WaitForResult(1));
    engine::World::Instance().Clear();  // the unit waits for its write when it goes
    EXPECT_NE(disk.GetString("general_config").find("\"loading_time\":7"), std::string::npos);
    // The pointer goes back to the fixture's store before disk is destroyed at the end of the
    // block.
    LumRemoteConfig::SetStore(store.get());
  }
  // A new store object opens the same file, so what it returns was really written to disk and not
  // just held in memory by the first one.
  engine::KeyValueStore reopened(dir / "prefs.sqlite3");
  EXPECT_EQ(reopened.GetString(LumRemoteConfig::kETagKey), "\"disk\"");
  LumRemoteConfig::SetStore(&reopened);
  Start(game::ServiceSettings{});
  // No source is configured for this start, so the 7 can come from the file alone.
  EXPECT_FLOAT_EQ(RemoteConfigManager::General_Config().loading_config.loading_time, 7);
  // The unit is cleared first and the pointer moved after it, both while reopened still exists.
  engine::World::Instance().Clear();
  LumRemoteConfig::SetStore(store.get());
  std::filesystem::remove_all(dir);
}

}  // namespace
