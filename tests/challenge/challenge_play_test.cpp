// The daily colour sort in its scene, headless on the virtual clock: the deal's invariants for the shipped days,
// the count of misplaced screws through taps, the win on the last correct move and not before, the time-out screen
// and its paid minute, the tutorial once, and a day without a file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/resources/resources.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/text.h"
#include "game/challenge/challenge_hole.h"
#include "game/challenge/default_challenge_ui.h"
#include "game/challenge/game_play_challenge.h"
#include "game/challenge/level_holder_challenge.h"
#include "game/challenge/nail_challenge.h"
#include "game/challenge/tutorial_challenge.h"
#include "game/events/daily_challenge_manager.h"
#include "game/features/timer.h"
#include "game/frontend/popup_manager.h"
#include "game/frontend/popup_setting.h"
#include "game/profile/item_manager.h"
#include "tests/profile/profile_test.h"
#include "tools/challengeverify/challenge_sorter.h"

namespace {

namespace fs = std::filesystem;
using game::ChallengeHole;
using game::GamePlayChallenge;

class ChallengePlay : public profiletest::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    SetNow(2026, 3, 10);
    Start();
    engine::Resources::SetRoot(SCREWFALL_SOURCE_RESOURCES);
  }
  void TearDown() override {
    engine::Resources::SetRoot({});
    if (!m_dir.empty()) fs::remove_all(m_dir);
    engine::Audio::Close();  // the scene's sounds made device chunks; freed with the device
    ProfileTest::TearDown();
  }
  // A resource root holding one day file of the given hole colours (two colours, holes in a row).
  void UseDay(int day, const std::vector<int>& colours) {
    m_dir = fs::temp_directory_path() / ("challenge_play_" + std::to_string(::getpid()));
    fs::create_directories(m_dir / "Wexo" / "LevelChallenge");
    std::string text =
        R"({"colors":[{ "r":0.9215687,"g":0.1215686,"b":0.1215686,"a":1},{ "r":1,"g":0.8666667,"b":0,"a":1}]}%%)";
    for (size_t i = 0; i < colours.size(); ++i)
      text += (i ? "||" : "") + std::string(R"({"pos":{"x":)") + std::to_string(static_cast<int>(i) * 2 - 4) +
              R"(,"y":0,"z":0},"id":)" + std::to_string(colours[i]) + "}";
    std::ofstream(m_dir / "Wexo" / "LevelChallenge" / ("LevelHolderNew" + std::to_string(day) + ".txt")) << text;
    engine::Resources::SetRoot(m_dir);
  }
  GamePlayChallenge* Open(int day) {
    game::GameManager::dataSave().currentDailyChallengeDay = day;
    engine::SceneManager::LoadScene("scn_daily_challenge");
    Frames(3);
    GamePlayChallenge* play = GamePlayChallenge::Instance();
    // Past the tutorial.
    if (play && play->tutorialChallenge && play->tutorialChallenge->gameObject()->activeSelf())
      play->tutorialChallenge->gameObject()->SetActive(false);
    return play;
  }
  static std::vector<ChallengeHole*>& Holes(GamePlayChallenge* p) { return p->GamePlayMain->holes; }
  static challengeverify::SortPicture Picture(GamePlayChallenge* p) {
    challengeverify::SortPicture pic;
    for (ChallengeHole* h : Holes(p)) {
      pic.holeColours.push_back(h->holeTypeId);
      pic.screws.push_back(h->nail_challenge ? h->nail_challenge->id : -1);
    }
    return pic;
  }
  // A move as the player makes it: a tap on the screw's hole, then on the empty hole.
  static void Move(GamePlayChallenge* p, challengeverify::SortMove m) {
    Holes(p)[static_cast<size_t>(m.from)]->ActiveWhenDown();
    Frames(16);
    Holes(p)[static_cast<size_t>(m.to)]->ActiveWhenDown();
    Frames(16);
  }
  // Gives the dealt screws the colours asked (-1 stays the empty hole) and recounts as a deal does.
  static void Arrange(GamePlayChallenge* p, const std::vector<int>& screws) {
    int misplaced = 0;
    for (size_t i = 0; i < screws.size(); ++i) {
      ChallengeHole* h = Holes(p)[i];
      ASSERT_EQ(h->nail_challenge == nullptr, screws[i] < 0) << "hole " << i;
      if (!h->nail_challenge) continue;
      h->nail_challenge->id = screws[i];
      misplaced += screws[i] != h->holeTypeId;
    }
    p->NumberNotDestroy = misplaced;
  }
  fs::path m_dir;
};

TEST_F(ChallengePlay, EveryShippedDayDealsOneEmptyHoleAndScrewsOfTheHolesColours) {
  for (int day = 1; day <= 31; ++day)
    for (uint64_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE("day " + std::to_string(day) + " seed " + std::to_string(seed));
      engine::Random::Seed(seed);
      GamePlayChallenge* p = Open(day);
      ASSERT_NE(p, nullptr);
      ASSERT_GE(Holes(p).size(), 2u);
      const challengeverify::SortPicture pic = Picture(p);
      std::string why;
      EXPECT_TRUE(challengeverify::ChallengeSorter::ValidDeal(pic, &why)) << why;
      EXPECT_EQ(p->NumberNotDestroy, challengeverify::ChallengeSorter::Misplaced(pic));
      EXPECT_EQ(std::count(pic.screws.begin(), pic.screws.end(), -1), 1);
      EXPECT_TRUE(p->Playing());
      EXPECT_TRUE(game::Timer::instance()->running());
      // A new deal keeps the holes and the empty one; its colours are drawn afresh from the holes'.
      const int empty = static_cast<int>(std::find(pic.screws.begin(), pic.screws.end(), -1) - pic.screws.begin());
      p->StartGame();
      const challengeverify::SortPicture again = Picture(p);
      EXPECT_EQ(again.holeColours, pic.holeColours);
      EXPECT_EQ(again.screws[static_cast<size_t>(empty)], -1);
      EXPECT_TRUE(challengeverify::ChallengeSorter::ValidDeal(again, &why)) << why;
      EXPECT_EQ(p->NumberNotDestroy, challengeverify::ChallengeSorter::Misplaced(again));
    }
}

TEST_F(ChallengePlay, TheCountFollowsEachMoveAndTapsLiftDropAndSwitch) {
  UseDay(4, {0, 0, 1, 1, 0});
  GamePlayChallenge* p = Open(4);
  ASSERT_NE(p, nullptr);
  const int empty = static_cast<int>(
      std::find_if(Holes(p).begin(), Holes(p).end(), [](ChallengeHole* h) { return !h->nail_challenge; }) -
      Holes(p).begin());
  // Hole colours 0 0 1 1 0 with the screws arranged around the empty hole.
  std::vector<int> screws = {0, 1, 1, 0, 0};
  screws[static_cast<size_t>(empty)] = -1;
  Arrange(p, screws);
  const int before = p->NumberNotDestroy;

  // Tapping an empty hole with nothing lifted does nothing.
  Holes(p)[static_cast<size_t>(empty)]->ActiveWhenDown();
  EXPECT_EQ(p->TargetNailChallenge, nullptr);
  // A tap lifts, the same tap drops, another screw's tap switches the lift.
  const size_t a = empty == 0 ? 1 : 0, b = empty == 2 ? 3 : 2;
  Holes(p)[a]->ActiveWhenDown();
  EXPECT_EQ(p->TargetNailChallenge, Holes(p)[a]->nail_challenge);
  Frames(16);
  EXPECT_TRUE(Holes(p)[a]->nail_challenge->lifted());
  Holes(p)[a]->ActiveWhenDown();
  EXPECT_EQ(p->TargetNailChallenge, nullptr);
  Frames(16);
  EXPECT_FALSE(Holes(p)[a]->nail_challenge->lifted());
  Holes(p)[a]->ActiveWhenDown();
  Holes(p)[b]->ActiveWhenDown();
  EXPECT_EQ(p->TargetNailChallenge, Holes(p)[b]->nail_challenge);
  EXPECT_EQ(p->NumberNotDestroy, before);
  Holes(p)[b]->ActiveWhenDown();

  // Each move changes the count by what it does to the screw's match: the table of the three kinds.
  for (int round = 0; round < 12; ++round) {
    challengeverify::SortPicture pic = Picture(p);
    const int e = static_cast<int>(std::find(pic.screws.begin(), pic.screws.end(), -1) - pic.screws.begin());
    const int from = (e + 1 + round) % 5 == e ? (e + 2) % 5 : (e + 1 + round) % 5;
    const int colour = pic.screws[static_cast<size_t>(from)];
    const bool wasHome = colour == pic.holeColours[static_cast<size_t>(from)];
    const bool goesHome = colour == pic.holeColours[static_cast<size_t>(e)];
    const int count = p->NumberNotDestroy;
    Move(p, {from, e});
    if (p->won()) break;
    EXPECT_EQ(p->NumberNotDestroy, count + (wasHome && !goesHome) - (!wasHome && goesHome)) << "round " << round;
    EXPECT_EQ(p->NumberNotDestroy, challengeverify::ChallengeSorter::Misplaced(Picture(p)));
  }
}

TEST_F(ChallengePlay, WonOnTheLastCorrectMoveAndNotBeforeThenTheClockStops) {
  for (uint64_t seed : {5u, 6u, 7u}) {
    engine::Random::Seed(seed);
    GamePlayChallenge* p = Open(12);
    ASSERT_NE(p, nullptr);
    int moves = 0;
    while (std::optional<challengeverify::SortMove> m = challengeverify::ChallengeSorter::Next(Picture(p), p->won())) {
      ASSERT_FALSE(p->won());
      EXPECT_FALSE(p->WinUI->activeSelf());
      Move(p, *m);
      ASSERT_LT(++moves, 200);
      EXPECT_EQ(p->won(), challengeverify::ChallengeSorter::Misplaced(Picture(p)) == 0) << "move " << moves;
    }
    EXPECT_TRUE(p->won());
    EXPECT_TRUE(p->WinUI->activeSelf());
    EXPECT_TRUE(game::DailyChallengeManager::IsDailyChallengeCompleted(12));
    // The clock stands still, so no time-out follows the win.
    game::Timer* timer = game::Timer::instance();
    const int left = timer->timeInSeconds;
    Frames(60 * 400);
    EXPECT_EQ(timer->timeInSeconds, left);
    EXPECT_FALSE(p->DefaultGameObject->activeSelf());
  }
}

TEST_F(ChallengePlay, ADealThatLandsSortedIsWonOnlyByAMove) {
  UseDay(2, {0, 0});  // one screw, always on a hole of its colour
  GamePlayChallenge* p = Open(2);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->NumberNotDestroy, 0);
  EXPECT_FALSE(p->won());
  Frames(30);
  EXPECT_FALSE(p->won());
  std::optional<challengeverify::SortMove> m = challengeverify::ChallengeSorter::Next(Picture(p), false);
  ASSERT_TRUE(m);
  Move(p, *m);
  EXPECT_TRUE(p->won());
}

TEST_F(ChallengePlay, TimeOutOpensTheScreenAndAMinuteCostsFortyCoins) {
  GamePlayChallenge* p = Open(9);
  ASSERT_NE(p, nullptr);
  auto* ui = p->DefaultGameObject->GetComponent<game::DefaultChallengeUI>();
  ASSERT_NE(ui, nullptr);
  Frames(60 * 299);
  EXPECT_FALSE(p->DefaultGameObject->activeSelf());
  Frames(60 * 2 + 5);
  EXPECT_TRUE(p->DefaultGameObject->activeSelf());
  EXPECT_TRUE(p->timedOut());
  // Taps do nothing behind the screen.
  for (ChallengeHole* h : Holes(p)) h->ActiveWhenDown();
  EXPECT_EQ(p->TargetNailChallenge, nullptr);

  game::ItemManager::SetItemValue(game::ItemName::COIN, 39);
  ui->UseCoin();
  EXPECT_EQ(game::ItemManager::GetItemValue(game::ItemName::COIN), 39);
  EXPECT_TRUE(p->DefaultGameObject->activeSelf());
  ASSERT_NE(ui->shortfallText, nullptr);
  EXPECT_TRUE(ui->shortfallText->gameObject()->activeSelf());

  game::ItemManager::SetItemValue(game::ItemName::COIN, 45);
  ui->UseCoin();
  EXPECT_EQ(game::ItemManager::GetItemValue(game::ItemName::COIN), 5);
  EXPECT_FALSE(p->DefaultGameObject->activeSelf());
  EXPECT_TRUE(p->Playing());
  Frames(60 * 58);
  EXPECT_FALSE(p->DefaultGameObject->activeSelf());
  Frames(60 * 3);
  EXPECT_TRUE(p->DefaultGameObject->activeSelf());

  // Try again: a new deal and five fresh minutes.
  ui->Replay();
  EXPECT_FALSE(p->DefaultGameObject->activeSelf());
  EXPECT_TRUE(p->Playing());
  EXPECT_EQ(game::Timer::instance()->timeInSeconds, 300);
}

TEST_F(ChallengePlay, TheTutorialShowsOnceAndHoldsTheClock) {
  game::GameManager::dataSave().currentDailyChallengeDay = 3;
  engine::SceneManager::LoadScene("scn_daily_challenge");
  Frames(3);
  GamePlayChallenge* p = GamePlayChallenge::Instance();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->tutorialChallenge->gameObject()->activeSelf());
  game::Timer* timer = game::Timer::instance();
  EXPECT_TRUE(timer->IsPaused());
  Frames(120);
  EXPECT_EQ(timer->timeInSeconds, 300);
  p->tutorialChallenge->Close();
  EXPECT_FALSE(timer->IsPaused());
  EXPECT_EQ(game::GameManager::Store().GetInt("playerprefs_tutorialchallenge"), 1);
  p = Open(3);
  EXPECT_FALSE(p->tutorialChallenge->gameObject()->activeSelf());
}

TEST_F(ChallengePlay, TheSettingsHoldTheClockAndTheirReplayDealsAgain) {
  GamePlayChallenge* p = Open(6);
  ASSERT_NE(p, nullptr);
  game::Timer* timer = game::Timer::instance();
  p->ShowPopUpSetting();
  Frames(60);
  EXPECT_TRUE(game::PopupManager::IsPopupShowing(game::PopupName::POPUP_SETTING));
  EXPECT_TRUE(timer->IsPaused());
  const int left = timer->timeInSeconds;
  Frames(300);
  EXPECT_EQ(timer->timeInSeconds, left);
  game::PopupManager::HidePopup(game::PopupName::POPUP_SETTING);
  Frames(60);
  EXPECT_FALSE(timer->IsPaused());
  EXPECT_LT(timer->timeInSeconds, left);
  // Replay from the settings: a fresh five minutes.
  game::POPUP_SETTING::OnClickReplayAction().Raise();
  EXPECT_EQ(timer->timeInSeconds, 300);
  EXPECT_TRUE(p->Playing());
}

TEST_F(ChallengePlay, ADayWithoutAFileLogsAndStartsNothing) {
  UseDay(4, {0, 1, 1});
  enginetest::LogCapture log;
  GamePlayChallenge* p = Open(17);  // only day 4 exists here
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GamePlayChallenge::kMissingDayLog));
  EXPECT_TRUE(Holes(p).empty());
  EXPECT_FALSE(p->Playing());
  EXPECT_FALSE(game::Timer::instance()->running());
  EXPECT_FALSE(p->DefaultGameObject->activeSelf());
  Frames(60 * 320);
  EXPECT_FALSE(p->DefaultGameObject->activeSelf());
  // A replay from the settings logs again and still starts nothing; the way home stays open.
  p->Replay();
  EXPECT_FALSE(p->Playing());
}

}  // namespace
