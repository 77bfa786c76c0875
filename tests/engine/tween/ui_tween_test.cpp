// Tweens of UI values: anchored position of a rectangle and fill amount of a picture.

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/tween/tween_fixture.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Tweens;
using engine::Vector2;
using tweentest::FramesFor;

class UiTweens : public tweentest::TweenTest {};

TEST_F(UiTweens, AnchorMoveAndFillAmountReachTheirEndValues) {
  GameObject* panel = engine::ui::RectTransform::Create("panel");
  auto* rect = engine::ui::RectTransform::Of(panel);
  rect->SetAnchoredPosition({100, -40});
  auto* image = panel->AddComponent<engine::ui::Image>();
  image->fillAmount = 0;

  // Both tweens run linearly from the present value but over different times. After 0.2 s the fill
  // is at 0.2 / 0.4 = 0.5, while the move is at 0.2 / 0.8 = 0.25, so x is 100 - 87.7372 * 0.25,
  // about 78.07.
  Tweens::AnchorMove(rect, {12.2628f, -43}, 0.8f)->SetEase(Ease::Linear);
  Tweens::FillAmount(image, 1.0f, 0.4f)->SetEase(Ease::Linear);
  Frames(FramesFor(0.2));
  EXPECT_NEAR(image->fillAmount, 0.5f, 1e-3f);
  EXPECT_NEAR(rect->anchoredPosition().x, 100 + (12.2628f - 100) * 0.25f, 1e-3f);
  Frames(FramesFor(0.6));
  // The fill ended 0.4 s earlier, so this also shows that it holds exactly 1 while the other tween
  // is still running.
  EXPECT_EQ(image->fillAmount, 1.0f);
  EXPECT_NEAR(rect->anchoredPosition().x, 12.2628f, 1e-4f);
  EXPECT_NEAR(rect->anchoredPosition().y, -43.0f, 1e-4f);
}

TEST_F(UiTweens, TheyStopWhenTheirComponentIsDestroyed) {
  GameObject* panel = engine::ui::RectTransform::Create("panel");
  auto* image = panel->AddComponent<engine::ui::Image>();
  int completed = 0;
  Tweens::FillAmount(image, 0.0f, 0.5f)->OnComplete([&] { ++completed; });
  Tweens::AnchorMove(engine::ui::RectTransform::Of(panel), {5, 5}, 0.5f)->OnComplete([&] { ++completed; });
  Frames(3);
  // Three frames are far short of the 0.5 s duration, so both tweens are still under way here.
  // Running a full second afterwards would expose a late completion call.
  GameObject::Destroy(panel);
  Frames(FramesFor(1));
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(UiTweens, MissingTargetIsLoggedAndPlaysWithoutEffect) {
  enginetest::LogCapture log;
  int completed = 0;
  Tweens::AnchorMove(static_cast<engine::ui::RectTransform*>(nullptr), {1, 1}, 0.1f)->OnComplete([&] { ++completed; });
  Tweens::FillAmount(static_cast<engine::ui::Image*>(nullptr), 1, 0.1f)->OnComplete([&] { ++completed; });
  // Counted before any frame runs, so each call has to warn as the tween is created. Both tweens
  // still complete on time, so code waiting on OnComplete is not left hanging.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
  Frames(FramesFor(0.1));
  EXPECT_EQ(completed, 2);
}

}  // namespace
