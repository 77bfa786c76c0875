// Purchases checked by a verification server (one this test starts on 127.0.0.1): granted only on its yes, kept
// with the store on a no or when it cannot be reached, and granted once the server says yes at a later start.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/resources/resources.h"
#include "game/purchases/receipt_verifier.h"
#include "game/services/lum_game.h"
#include "tests/purchases/purchase_test.h"
#include "tests/services/local_http_server.h"

namespace {

using game::HttpReceiptVerifier;
using game::IAPProductIDName;
using game::ItemName;

// Follows a purchase from the server's raw answer to the granted tickets. The first tests take
// ReadAnswer and the settings loader alone, with tables of good and bad input. The fixture tests
// then run the whole path: WithServer puts the address into the game settings, MakeUnit starts the
// purchase unit, and BuyProduct leads to a request that the local server answers on its own
// thread. A refused purchase stays among the store's unfinished transactions, which is what lets a
// restarted unit ask again.
TEST(HttpReceiptVerifier, OnlyATwoHundredWithValidTrueGrants) {
  struct Case {
    int status;
    const char* body;
    const char* error;
    bool valid;
  };
  // Both halves must hold: a 2xx status (200 and 204 here) and a valid field that is the boolean
  // true. The text "yes" is refused, and so is a true that comes with 500 or 301.
  const Case cases[] = {
      {200, R"({"valid":true})", "", true},
      {204, R"({"valid":true,"note":"x"})", "", true},
      {200, R"({"valid":false,"reason":"replayed"})", "", false},
      {200, R"({"valid":"yes"})", "", false},
      {200, "not json", "", false},
      {500, R"({"valid":true})", "", false},
      {301, R"({"valid":true})", "", false},
      {0, "", "timeout", false},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(HttpReceiptVerifier::ReadAnswer(c.status, c.body, c.error, why), c.valid) << c.status << " " << c.body;
    // A reason is given exactly when the answer is refused.
    EXPECT_EQ(why.empty(), c.valid);
  }
}

TEST(HttpReceiptVerifier, TheSettingMustBeAnHttpAddressWithAPositiveTimeout) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "screwfall_verify_settings.json";
  struct Case {
    const char* text;
    bool usable;
  };
  // An empty object is usable, so neither setting is required. An address that is given must be
  // http or https text, and its timeout must be above zero.
  const Case cases[] = {
      {R"({})", true},
      {R"({"purchase_verify_url":"https://127.0.0.1:9/verify","purchase_verify_timeout_seconds":3})", true},
      {R"({"purchase_verify_url":"ftp://127.0.0.1/verify"})", false},
      {R"({"purchase_verify_url":"http://127.0.0.1/v","purchase_verify_timeout_seconds":0})", false},
      {R"({"purchase_verify_url":5})", false},
  };
  for (const Case& c : cases) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(file) << c.text;
    std::string error;
    EXPECT_EQ(game::ServiceSettings::Load(file, error).has_value(), c.usable) << c.text << " " << error;
  }
  std::filesystem::remove(file);
}

class VerifiedPurchases : public purchasetest::PurchaseTest {
 protected:
  void SetUp() override {
    PurchaseTest::SetUp();
    engine::Resources::SetRoot(SCREWFALL_SOURCE_RESOURCES);
    // Parsing with exceptions turned off yields a value that is no object when the body is broken,
    // so a malformed request gets a plain no instead of a throw in the handler.
    server.server.Post("/verify", [this](const httplib::Request& req, httplib::Response& res) {
      ++asked;
      const engine::Json j = engine::Json::parse(req.body, nullptr, false);
      const bool shaped = j.is_object() && j.contains("receipt") && j.contains("transactionId");
      res.set_content(shaped && answerValid ? R"({"valid":true})" : R"({"valid":false,"reason":"test"})",
                      "application/json");
    });
    server.Start();
  }
  void TearDown() override {
    // Stopped before the rest is torn down, because the handler uses this fixture's members.
    server.Stop();
    game::LumGame::ResetSettingsForTests();
    PurchaseTest::TearDown();
  }
  // The tests call this before MakeUnit, so the address is in force when the unit starts.
  void WithServer(const std::string& url) {
    game::ServiceSettings s;
    s.purchase_verify_url = url;
    s.purchase_verify_timeout_seconds = 2;
    game::LumGame::SetSettingsForTests(s);
    engine::GameObject::Create("LumGame")->AddComponent<game::LumGame>();
  }
  // Frames until `done`, giving the worker thread real time to talk to the server.
  template <class F>
  bool Until(F done) {
    // At most 600 rounds with 5 ms of sleep each, so at least 3 real seconds, which is longer than
    // the 2 second request timeout set in WithServer. The final done() also counts what the last
    // frame changed.
    for (int i = 0; i < 600 && !done(); ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }

  servicestest::LocalHttpServer server;
  // Atomic because the handler runs on the server's thread while the test reads and sets these.
  std::atomic<int> asked{0};
  std::atomic<bool> answerValid{true};
};

TEST_F(VerifiedPurchases, GrantedOnceOnTheServersYes) {
  WithServer(server.Url("/verify"));
  MakeUnit();
  ASSERT_NE(unit->verifier(), nullptr);
  unit->BuyProduct(IAPProductIDName::magic_ticket_30);
  ASSERT_TRUE(Until([&] { return Value(ItemName::TICKET_MAGIC) == 30; }));
  EXPECT_EQ(asked.load(), 1);
  // Another second of frames gives a repeated grant time to show up as 60.
  Seconds(1);
  EXPECT_EQ(Value(ItemName::TICKET_MAGIC), 30);
  EXPECT_TRUE(TestStore()->UnfinishedTransactions().empty());
}

TEST_F(VerifiedPurchases, RefusedOrUnreachableKeepsItWithTheStoreUntilALaterYes) {
  answerValid = false;
  WithServer(server.Url("/verify"));
  MakeUnit();
  unit->BuyProduct(IAPProductIDName::silver_ticket_15);
  ASSERT_TRUE(Until([&] { return capture.Count("Purchase_Fail") == 1; }));
  EXPECT_EQ(Value(ItemName::TICKET_SILVER), 0);
  EXPECT_EQ(TestStore()->UnfinishedTransactions().size(), 1u);
  // Next start, server down: still nothing.
  server.Stop();
  RestartUnit();
  // The second failure shows that the restarted unit took up the kept transaction again, so the
  // zero below is not just a purchase nobody tried.
  ASSERT_TRUE(Until([&] { return capture.Count("Purchase_Fail") == 2; }));
  EXPECT_EQ(Value(ItemName::TICKET_SILVER), 0);
  EXPECT_EQ(TestStore()->UnfinishedTransactions().size(), 1u);
}

TEST_F(VerifiedPurchases, AfterARefusalALaterStartWithTheServersYesGrantsOnce) {
  answerValid = false;
  WithServer(server.Url("/verify"));
  MakeUnit();
  unit->BuyProduct(IAPProductIDName::silver_ticket_45);
  ASSERT_TRUE(Until([&] { return asked.load() == 1; }));
  Seconds(0.2);
  answerValid = true;
  RestartUnit();
  ASSERT_TRUE(Until([&] { return Value(ItemName::TICKET_SILVER) == 45; }));
  // Were the transaction still unfinished, this start could grant it again and make 90.
  RestartUnit();
  Seconds(1);
  EXPECT_EQ(Value(ItemName::TICKET_SILVER), 45);
  EXPECT_TRUE(TestStore()->UnfinishedTransactions().empty());
}

}  // namespace
