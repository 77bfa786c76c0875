// Changing scene through the fade, and the loading screen's timing and choice of scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/core/prefabs.h"
#include "engine/ui/rect_transform.h"
#include "game/frontend/frontend_settings.h"
#include "game/frontend/loading_control.h"
#include "game/frontend/popup_manager.h"
#include "game/frontend/lum_scene_manager.h"
#include "game/frontend/scene_name.h"
#include "game/profile/game_manager.h"
#include "tests/engine/core/engine_test.h"

namespace {

using game::LoadingControl;
using game::LumSceneManager;
using game::SceneName;

// A static inside a function is made on first use, so it does not depend on the order in which
// globals are set up. It outlives each test, which is why SetUp empties it.
std::vector<std::string>& Built() {
  static std::vector<std::string> b;
  return b;
}

// Small stand-in scenes: each records that it was built.
engine::SceneRegistrar g_game("scn_game", [] {
  Built().push_back("scn_game");
  engine::GameObject::Create("game_root");
});

class SceneChange : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Built().clear();
    // The old record is dropped first, then the store is set, then the record is read from it. The
    // store is new for each test, so the record begins as a first start.
    game::GameManager::ResetForTests();
    game::GameManager::SetStore(&m_store);
    game::GameManager::LoadSaveData();
  }
  void TearDown() override {
    EngineTest::TearDown();
    // GameManager was given a pointer to m_store, which dies with the fixture, so it has to be
    // reset here.
    game::GameManager::ResetForTests();
  }
  float FadeAlpha() { return LumSceneManager::Instance()->iFade->color.a; }
  engine::KeyValueStore m_store;  // in memory
};

TEST(SceneNameText, RoundTripsEveryScene) {
  // The cast relies on the scene values running from 0 to 5 without gaps. A scene added after them
  // needs a higher bound.
  for (int i = 0; i <= 5; ++i) {
    auto name = static_cast<SceneName>(i);
    auto back = game::SceneNameFromText(game::SceneNameText(name));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, name);
  }
  EXPECT_EQ(game::SceneNameText(SceneName::scn_daily_challenge), "scn_daily_challenge");
  EXPECT_FALSE(game::SceneNameFromText("scn_nowhere").has_value());
}

TEST_F(SceneChange, FadesOutRaisesLoadsThenFadesBackIn) {
  std::vector<std::string> order;
  float alphaAtBegin = -1;
  auto h1 = LumSceneManager::OnBeginLoadScene().Subscribe([&](SceneName s) {
    order.push_back("begin " + game::SceneNameText(s));
    alphaAtBegin = FadeAlpha();
  });
  auto h2 = LumSceneManager::OnStartNewScene().Subscribe(
      [&](SceneName s) { order.push_back("start " + game::SceneNameText(s)); });
  LumSceneManager::LoadScene(SceneName::scn_game, [&] { order.push_back("complete"); });
  Frames(30);  // half a second: still fading
  EXPECT_GT(FadeAlpha(), 0.2f);
  EXPECT_LT(FadeAlpha(), 0.95f);
  EXPECT_TRUE(order.empty());
  // By now 75 frames, 1.25 s, have passed, which takes the change past the end of the fade to
  // black.
  Frames(45);
  ASSERT_FALSE(order.empty());
  EXPECT_FLOAT_EQ(alphaAtBegin, 1.0f) << "listeners hear of the change on a black screen";
  Frames(10);
  // The caller's callback runs between the two events, so it comes before the listeners hear of
  // the new scene.
  EXPECT_EQ(order, (std::vector<std::string>{"begin scn_game", "complete", "start scn_game"}));
  EXPECT_EQ(Built(), std::vector<std::string>{"scn_game"});
  EXPECT_EQ(LumSceneManager::CurrentSceneName, SceneName::scn_game);
  ASSERT_NE(LumSceneManager::Instance(), nullptr) << "the manager survives the load";
  Frames(70);
  EXPECT_FLOAT_EQ(FadeAlpha(), 0.0f);
  LumSceneManager::OnBeginLoadScene().Unsubscribe(h1);
  LumSceneManager::OnStartNewScene().Unsubscribe(h2);
}

TEST_F(SceneChange, ASecondChangeWaitsUntilTheFirstHasLoaded) {
  // Two changes asked for during one fade used to run side by side: the second one's listeners heard of it before
  // the first scene existed, so that scene was destroyed without being taken down.
  std::vector<std::string> order;
  auto h1 = LumSceneManager::OnBeginLoadScene().Subscribe(
      [&](SceneName s) { order.push_back("begin " + game::SceneNameText(s)); });
  auto h2 = LumSceneManager::OnStartNewScene().Subscribe(
      [&](SceneName s) { order.push_back("start " + game::SceneNameText(s)); });
  LumSceneManager::LoadScene(SceneName::scn_game, [&] { order.push_back("complete 1"); });
  Frames(1);
  // Asked for one frame into the first fade, so it has to wait. The expected order shows that the
  // first change goes through its three steps before the second begins.
  LumSceneManager::LoadScene(SceneName::scn_game, [&] { order.push_back("complete 2"); });
  Frames(600);
  EXPECT_EQ(order, (std::vector<std::string>{"begin scn_game", "complete 1", "start scn_game", "begin scn_game",
                                             "complete 2", "start scn_game"}));
  // Asking for the scene that is already open builds it again.
  EXPECT_EQ(Built(), (std::vector<std::string>{"scn_game", "scn_game"}));
  EXPECT_FLOAT_EQ(FadeAlpha(), 0.0f);
  LumSceneManager::OnBeginLoadScene().Unsubscribe(h1);
  LumSceneManager::OnStartNewScene().Unsubscribe(h2);
}

TEST_F(SceneChange, AnUnknownSceneLeavesTheCurrentSceneVisible) {
  enginetest::LogCapture log;
  // This scene has no registrar here, so the load is refused. Two seconds later the black layer
  // has to be clear again, or the player would be left with a dark screen.
  LumSceneManager::LoadScene(SceneName::scn_home_local);
  Frames(120);
  EXPECT_TRUE(log.Contains("scn_home_local"));
  EXPECT_FLOAT_EQ(FadeAlpha(), 0.0f);
  EXPECT_TRUE(Built().empty());
}

TEST_F(SceneChange, LoadingScreenFillsItsBarThenOpensTheGameOnTheFirstStart) {
  ASSERT_TRUE(game::GameManager::dataSave().isFirstStart);
  engine::GameObject* go = engine::GameObject::Create("loading");
  auto* bar = go->AddComponent<engine::ui::Image>();
  auto* text = go->AddComponent<engine::ui::Text>();
  game::FrontendSettings::SetSource([] {
    game::FrontendSettings s;
    s.loading_config.loading_time = 1.0f;
    return s;
  });
  auto* control = go->AddComponent<LoadingControl>();
  control->iLoadingProgress = bar;
  control->tLoading = text;
  // The fields above are set before the first frame runs. 31 frames are about 0.5 s of the 1 s set
  // by the source, so the bar is half full.
  Frames(31);
  EXPECT_FLOAT_EQ(control->LoadingTime, 1.0f) << "the configured loading time";
  EXPECT_NEAR(bar->fillAmount, 0.5f, 0.03f);
  EXPECT_EQ(text->text, LoadingControl::LoadingText(2)) << "1 dot at once, 2 after 0.4 s";
  Frames(40);
  EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
  EXPECT_FALSE(game::GameManager::dataSave().isFirstStart) << "the first start is over and saved";
  // The game scene opens through the fade, so more than the loading time has to pass before it is
  // built.
  Frames(140);
  EXPECT_EQ(Built(), std::vector<std::string>{"scn_game"});
  game::FrontendSettings::SetSource({});
}

TEST_F(SceneChange, AFetchDuringLoadingChangesTheRunningBar) {
  float configured = 2.0f;
  // The source captures a local by reference, so the change of configured below reaches the next
  // read, and the source has to be cleared before the test returns.
  game::FrontendSettings::SetSource([&] {
    game::FrontendSettings s;
    s.loading_config.loading_time = configured;
    return s;
  });
  engine::GameObject* go = engine::GameObject::Create("loading");
  auto* bar = go->AddComponent<engine::ui::Image>();
  auto* control = go->AddComponent<LoadingControl>();
  control->iLoadingProgress = bar;
  Frames(31);
  EXPECT_NEAR(bar->fillAmount, 0.25f, 0.03f);
  configured = 1.0f;
  // The elapsed time is kept and the divisor changes: 0.5 s was 0.25 of 2 s and becomes about 0.53
  // of 1 s on the next frame.
  game::FrontendSettings::OnFetchComplete().Raise(true);
  Frames(1);
  EXPECT_NEAR(bar->fillAmount, 0.52f, 0.03f) << "the fill jumps to the new time";
  game::FrontendSettings::SetSource({});
}

TEST_F(SceneChange, ARefusedChangeKeepsTheCurrentSceneName) {
  LumSceneManager::CurrentSceneName = SceneName::scn_game;
  LumSceneManager::LoadScene(SceneName::scn_home_local);
  Frames(120);
  EXPECT_EQ(LumSceneManager::CurrentSceneName, SceneName::scn_game);
}

TEST_F(SceneChange, EveryPopupClosesWhenAChangeBegins) {
  for (game::PopupName n : {game::PopupName::POPUP_SETTING, game::PopupName::POPUP_RATE})
    engine::Prefabs::Register(game::PopupResourcePath(n), [](engine::GameObject& g) {
      // Without an image there is no backdrop fade to wait for, so a hidden popup leaves the list
      // at once.
      engine::ui::RectTransform::Of(&g);
      g.SetActive(false);
    });
  game::PopupManager::ShowPopup(game::PopupName::POPUP_SETTING);
  Frames(2);
  game::PopupManager::ShowPopup(game::PopupName::POPUP_RATE);
  Frames(2);
  ASSERT_EQ(game::PopupManager::ListPopupShowing().size(), 2u);
  LumSceneManager::LoadScene(SceneName::scn_game);
  // 90 frames carry the change past the black screen, where its beginning is announced and the
  // popups are closed.
  Frames(90);
  EXPECT_TRUE(game::PopupManager::ListPopupShowing().empty());
  EXPECT_FALSE(game::PopupManager::PopupsDict()[game::PopupName::POPUP_RATE].popupObject->activeSelf());
}

TEST(LoadingControlChoice, FirstStartPlaysLaterStartsGoHome) {
  EXPECT_EQ(LoadingControl::NextScene(true), SceneName::scn_game);
  EXPECT_EQ(LoadingControl::NextScene(false), SceneName::scn_home);
}

TEST(LoadingControlText, DotsCycleFromNoneToThree) {
  std::string base = LoadingControl::LoadingText(0);
  EXPECT_EQ(LoadingControl::LoadingText(1), base + ".");
  EXPECT_EQ(LoadingControl::LoadingText(3), base + "...");
  // The count wraps at 4, so 4 gives no dots again.
  EXPECT_EQ(LoadingControl::LoadingText(4), base);
}

}  // namespace
