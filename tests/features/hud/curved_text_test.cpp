// The curved label: where a point of the straight text lands on the arc, the label's width, and its glyphs.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/features/hud/curved_text_legacy.h"
#include "tests/engine/core/engine_test.h"

namespace {

using game::CurvedTextLegacy;
constexpr float kPi = std::numbers::pi_v<float>;

TEST(CurvedText, WarpCarriesPointsRoundTheCircleBelowTheLabel) {
  struct Case {
    engine::Vector2 point;
    float radius, scale;
    engine::Vector2 at;
    float angle;
  };
  const float c = 2 * kPi * 100;  // circumference at radius 100
  const std::vector<Case> cases = {
      {{0, 0}, 100, 1, {0, 0}, 0},                  // the centre stays
      {{0, 10}, 100, 1, {0, 10}, 0},                // straight up above it
      {{c / 4, 0}, 100, 1, {100, -100}, -90},       // a quarter round: on the right, level with the centre
      {{-c / 4, 0}, 100, 1, {-100, -100}, 90},
      {{c / 2, 0}, 100, 1, {0, -200}, -180},        // half round: underneath
      {{c / 8, 0}, 50, 2, {100 * std::sin(kPi / 4), 100 * std::cos(kPi / 4) - 100}, -45},  // radius × scale
  };
  for (const Case& k : cases) {
    CurvedTextLegacy::Placed p = CurvedTextLegacy::Warp(k.point, k.radius, k.scale);
    EXPECT_NEAR(p.position.x, k.at.x, 1e-2f) << k.point.x;
    EXPECT_NEAR(p.position.y, k.at.y, 1e-2f) << k.point.x;
    EXPECT_NEAR(p.angle, k.angle, 1e-3f);
  }
}

TEST(CurvedText, RadiusAndScaleAtOrBelowZeroCountAsATinyCircle) {
  EXPECT_FLOAT_EQ(CurvedTextLegacy::Circumference(0, 1), 2 * kPi * 0.001f);
  EXPECT_FLOAT_EQ(CurvedTextLegacy::Circumference(10, -3), 2 * kPi * 10 * 0.001f);
  CurvedTextLegacy::Placed p = CurvedTextLegacy::Warp({0, 0}, -5, 0);
  EXPECT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y));
}

class CurvedTextScene : public enginetest::EngineTest {};

TEST_F(CurvedTextScene, TheLabelIsAsWideAsItsArcAndGetsOneGlyphPerCharacter) {
  engine::GameObject* g = engine::ui::RectTransform::Create("curved");
  auto* curved = g->AddComponent<CurvedTextLegacy>();
  curved->text = "Ab c";
  curved->radius = 300;
  curved->wrapAngle = 90;
  Frames(1);
  EXPECT_NEAR(engine::ui::RectTransform::Of(g)->sizeDelta().x, 2 * kPi * 300 / 4, 1e-2f);
  ASSERT_EQ(curved->glyphs().size(), 4u);
  // Glyphs left of the centre lean left (positive angle), right of it lean right.
  EXPECT_GT(curved->glyphs().front()->transform()->localRotation().ZAngle(), 0.1f);
  EXPECT_LT(curved->glyphs().back()->transform()->localRotation().ZAngle(), -0.1f);
  curved->text = "日本";
  Frames(2);
  EXPECT_EQ(curved->glyphs().size(), 2u) << "characters, not bytes";
}

}  // namespace
