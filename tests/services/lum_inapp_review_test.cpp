/*
 * Drives the in-app review flow with the player and the opener program replaced by recorders. Make
 * prepares a flow through Init; LaunchReviewCrt uses it up and shows the card, whose answer
 * callback the test keeps and calls as the player would. A yes goes on to the launcher, a no ends
 * there, and failures come back through the callback given to LaunchReviewCrt.
 */
#include "game/services/lum_inapp_review.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/services/desktop_review_manager.h"
#include "game/services/recording_process_launcher.h"
#include "tests/services/service_test.h"

namespace {

using game::DesktopReviewManager;
using game::LumInappReview;

class ReviewTest : public servicestest::ServiceTest {
 protected:
  LumInappReview* Make(const std::string& storeUrl) {
    engine::GameObject* object = engine::GameObject::Create("LumGame");
    LumInappReview* review = object->AddComponent<LumInappReview>();
    // The manager needs its store address, launcher and card before Init, because Init already
    // prepares the flow and the tests look at _playReviewInfo as soon as Make returns.
    manager = std::make_shared<DesktopReviewManager>();
    manager->storeUrl = storeUrl;
    manager->launcher = &launcher;
    manager->showCard = [this](std::function<void(bool)> answer) {
      ++cards;
      cardAnswer = std::move(answer);
    };
    review->_reviewManager = manager;
    review->Init(false);
    return review;
  }
  std::shared_ptr<DesktopReviewManager> manager;
  game::RecordingProcessLauncher launcher;
  std::function<void(bool)> cardAnswer;
  int cards = 0;
};

constexpr const char* kStore = "https://play.google.com/store/apps/details?id=io.screwfall.game";

TEST_F(ReviewTest, ThePreparedCardOpensTheStorePageAsOneArgumentOfTheOpener) {
  LumInappReview* review = Make(kStore);
  ASSERT_TRUE(review->_playReviewInfo.has_value());
  int errors = 0;
  review->LaunchReviewCrt([&] { ++errors; });
  EXPECT_FALSE(review->_playReviewInfo.has_value());  // launching uses the prepared flow up
  ASSERT_EQ(cards, 1);
  cardAnswer(true);
  ASSERT_EQ(launcher.runs().size(), 1u);
  EXPECT_EQ(launcher.runs()[0], (std::vector<std::string>{"xdg-open", kStore}));
  EXPECT_EQ(errors, 0);

  // "Not now" opens nothing and is no error; a launch without a prepared flow still reaches the card.
  review->LaunchReviewCrt([&] { ++errors; });
  ASSERT_EQ(cards, 2);
  cardAnswer(false);
  EXPECT_EQ(launcher.runs().size(), 1u);
  EXPECT_EQ(errors, 0);
}

TEST_F(ReviewTest, AStoreAddressThatIsNotASafeWebAddressIsRefusedAndTheLaunchFails) {
  for (const char* url :
       {"", "market://details?id=io.screwfall.game", "file:///etc/passwd", "https://example.org/$(touch /tmp/x)",
        "https://example.org/a;reboot", "javascript:alert(1)"}) {
    SCOPED_TRACE(url);
    ResetEngine();
    cards = 0;
    enginetest::LogCapture log;
    LumInappReview* review = Make(url);
    EXPECT_FALSE(review->_playReviewInfo.has_value());
    EXPECT_TRUE(log.Contains("Request review failed : InvalidStoreUrl"));
    int errors = 0;
    // With nothing prepared, the launch tries the same address again and must fail before a card
    // appears.
    review->LaunchReviewCrt([&] { ++errors; });
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(cards, 0);
    EXPECT_TRUE(log.Contains("Lauch review failed : InvalidStoreUrl"));
  }
  // The launcher is not cleared between addresses, so one check here covers the whole list.
  EXPECT_TRUE(launcher.runs().empty());
}

TEST_F(ReviewTest, AnOpenerThatDoesNotStartIsAFailure) {
  launcher.status = -1;
  LumInappReview* review = Make(kStore);
  int errors = 0;
  review->LaunchReviewCrt([&] { ++errors; });
  // The opener starts from the card's answer, so its failure can show no earlier than this call.
  cardAnswer(true);
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(review->launching());
}

}  // namespace
