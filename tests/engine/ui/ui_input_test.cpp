#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

using Image = engine::ui::Image;

class UiInputTest : public uitest::UiTest {
 protected:
  Button* MakeButton(const std::string& name, Vector2 pos, Vector2 size, int* clicks) {
    Image* img = Panel(name, nullptr, {0, 0}, pos, size, Color::White());
    auto* b = img->gameObject()->AddComponent<Button>();
    b->onClick.Subscribe([clicks] { ++*clicks; });
    return b;
  }
  static void Tap(Vector2 p) {
    Input::InjectTap(p);
    Frames(2);
  }
};

TEST_F(UiInputTest, TheTopmostButtonTakesTheTapAndNonInteractableOnesStillBlock) {
  int lower = 0, upper = 0;
  MakeButton("lower", {100, 100}, {200, 100}, &lower);
  Button* top = MakeButton("upper", {150, 120}, {200, 100}, &upper);
  Frames(1);
  Tap({200, 150});  // both cover it: the later sibling is on top
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower, 0);
  Tap({120, 110});  // only the lower one
  EXPECT_EQ(lower, 1);
  Tap({400, 400});  // neither
  EXPECT_EQ(lower + upper, 2);

  top->SetInteractable(false);
  Frames(1);
  EXPECT_EQ(top->targetGraphic ? top->targetGraphic->stateTint : Color::White(), top->disabledColor);
  Tap({200, 150});
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower, 1);  // its image still takes the hit, as a greyed-out button does

  // A group that lets hits through exposes the lower button.
  top->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Tap({200, 150});
  EXPECT_EQ(lower, 2);
  // A non-interactable group disables the button under it.
  top->SetInteractable(true);
  top->gameObject()->GetComponent<CanvasGroup>()->blocksRaycasts = true;
  top->gameObject()->GetComponent<CanvasGroup>()->interactable = false;
  Tap({200, 150});
  EXPECT_EQ(upper, 1);
  EXPECT_FALSE(top->IsInteractable());
}

TEST_F(UiInputTest, PressedLookWhileHeldAndNoClickWhenReleasedElsewhere) {
  int clicks = 0;
  Button* b = MakeButton("b", {100, 100}, {100, 100}, &clicks);
  b->pressedScale = 0.9f;
  Frames(1);
  Input::InjectPointerDown({150, 150});
  Frames(1);
  EXPECT_TRUE(b->pressed());
  EXPECT_EQ(b->targetGraphic->stateTint, b->pressedColor);
  EXPECT_FLOAT_EQ(b->transform()->localScale().x, 0.9f);
  Input::InjectPointerMove({400, 600});
  Input::InjectPointerUp({400, 600});
  Frames(1);
  EXPECT_FALSE(b->pressed());
  EXPECT_EQ(b->targetGraphic->stateTint, b->normalColor);
  EXPECT_FLOAT_EQ(b->transform()->localScale().x, 1.0f);
  EXPECT_EQ(clicks, 0);
  // Down and up within one frame is still a click.
  Input::InjectPointerDown({150, 150});
  Input::InjectPointerUp({150, 150});
  Frames(1);
  EXPECT_EQ(clicks, 1);
  // A tap on the button's label (a child) clicks the button.
  Panel("label", b->transform(), {0.5f, 0.5f}, {0, 0}, {40, 20}, Color::Black());
  Tap({150, 150});
  EXPECT_EQ(clicks, 2);
}

/// World-side tap handling as game code does it: ignore presses over UI, then ask physics what is under the finger.
class WorldTapper : public Component {
 public:
  int worldTaps = 0;
  Collider2D* lastHit = nullptr;
  void Update() override {
    if (!Input::GetMouseButtonDown(0) || EventSystem::IsPointerOverGameObject()) return;
    Vector3 w = Camera::main()->ScreenToWorldPoint(Input::mousePosition() + Vector3{0, 0, 13});
    ++worldTaps;
    lastHit = Physics2D::OverlapPoint({w.x, w.y});
  }
};

TEST_F(UiInputTest, ATapOnAButtonNeverReachesTheWorldColliderBehindIt) {
  Physics2D::Reset();
  GameObject* board = GameObject::Create("board");
  board->transform()->SetPosition({0, 0, 0});
  auto* box = board->AddComponent<BoxCollider2D>();
  box->SetSize({4, 4});  // 400 × 400 screen pixels around the centre
  auto* tapper = GameObject::Create("tapper")->AddComponent<WorldTapper>();
  int eventPresses = 0;
  Input::worldPointerDown().Subscribe([&](Vector2, int) { ++eventPresses; });
  int clicks = 0;
  MakeButton("hud", {220, 430}, {100, 100}, &clicks);  // over the board's middle
  Frames(2);

  Tap({270, 480});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(tapper->worldTaps, 0);
  EXPECT_EQ(eventPresses, 0);

  Tap({150, 300});  // on the board, away from the button
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(tapper->worldTaps, 1);
  EXPECT_EQ(tapper->lastHit, box);
  EXPECT_EQ(eventPresses, 1);

  // A button that hides itself on click: the world still does not get that tap.
  GameObject* hud = World::Instance().Find("hud");
  hud->GetComponent<Button>()->onClick.Subscribe([hud] { hud->SetActive(false); });
  Tap({270, 480});
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_EQ(tapper->worldTaps, 1);
  Tap({270, 480});  // now nothing covers the board there
  EXPECT_EQ(tapper->worldTaps, 2);
  EXPECT_EQ(tapper->lastHit, box);
  Physics2D::Reset();
}

TEST_F(UiInputTest, TogglesFlipOnTapAndShowTheirState) {
  Image* bg = Panel("sound", nullptr, {0, 0}, {100, 100}, {100, 60}, Color::White());
  Image* check = Panel("check", bg->transform(), {0.5f, 0.5f}, {0, 0}, {20, 20}, Color::Black());
  GameObject* off = RectTransform::Create("offLabel", bg->transform());
  auto* t = bg->gameObject()->AddComponent<Toggle>();
  t->graphic = check;
  t->offObject = off;
  std::vector<bool> changes;
  t->onValueChanged.Subscribe([&](bool v) { changes.push_back(v); });
  Frames(1);
  EXPECT_TRUE(t->isOn());
  EXPECT_FALSE(off->activeSelf());
  Tap({150, 130});
  EXPECT_FALSE(t->isOn());
  EXPECT_FALSE(check->enabled());
  EXPECT_TRUE(off->activeSelf());
  Tap({150, 130});
  EXPECT_TRUE(t->isOn());
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  t->SetIsOnWithoutNotify(false);
  EXPECT_EQ(changes.size(), 2u);
  EXPECT_TRUE(UiInput::PressByName("sound"));
  EXPECT_TRUE(t->isOn());
}

TEST_F(UiInputTest, PressByNameClicksTheTopmostOfTwoButtonsOfOneName) {
  int lower = 0, upper = 0;
  MakeButton("btn_close", {100, 100}, {200, 100}, &lower);
  MakeButton("btn_close", {150, 120}, {200, 100}, &upper);  // the later sibling is on top
  Frames(1);
  EXPECT_TRUE(UiInput::PressByName("btn_close"));
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower, 0);
  // A list's cells each have a claim button, and only the claimable one takes presses.
  int locked = 0, open = 0;
  MakeButton("btn_claim", {100, 400}, {100, 50}, &locked)->SetInteractable(false);
  MakeButton("btn_claim", {100, 500}, {100, 50}, &open);
  Frames(1);
  EXPECT_TRUE(UiInput::PressByName("btn_claim"));
  EXPECT_EQ(open, 1);
  EXPECT_EQ(locked, 0);
}

TEST_F(UiInputTest, PressByNameClicksButtonsAndExplainsRefusals) {
  int clicks = 0;
  Button* b = MakeButton("btn_play", {10, 10}, {50, 50}, &clicks);
  Panel("just_art", nullptr, {0, 0}, {300, 300}, {50, 50}, Color::White());
  std::string why;
  EXPECT_TRUE(UiInput::PressByName("btn_play", &why));
  EXPECT_EQ(clicks, 1);
  b->SetInteractable(false);
  EXPECT_FALSE(UiInput::PressByName("btn_play", &why));
  EXPECT_NE(why.find("not interactable"), std::string::npos);
  EXPECT_FALSE(UiInput::PressByName("nope", &why));
  EXPECT_NE(why.find("no active object"), std::string::npos);
  EXPECT_FALSE(UiInput::PressByName("just_art", &why));
  b->SetInteractable(true);
  b->gameObject()->SetActive(false);
  EXPECT_FALSE(UiInput::PressByName("btn_play", &why));
  EXPECT_EQ(clicks, 1);
  // Its centre, for tapping it through the input path instead.
  b->gameObject()->SetActive(true);
  Vector2 c;
  ASSERT_TRUE(UiInput::ScreenCenterOf("btn_play", c));
  EXPECT_EQ(c, (Vector2{35, 35}));
  Tap(c);
  EXPECT_EQ(clicks, 2);
}

}  // namespace
