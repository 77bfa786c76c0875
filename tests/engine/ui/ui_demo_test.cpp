// The toolkit used the way a game screen uses it: a panel, a label and a button on a canvas scaled from the
// 1080×1920 layout, tapped through the input path and captured to PNG.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/render/font.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

using Image = engine::ui::Image;

/// A 64×64 rounded rectangle with soft edges, sliced 24 pixels in from every side.
void RoundedPanel(const std::string& name, uint8_t r, uint8_t g, uint8_t b) {
  const int n = 64;
  const float radius = 22;
  std::vector<uint8_t> px(n * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float cx = std::clamp(x + 0.5f, radius, n - radius), cy = std::clamp(y + 0.5f, radius, n - radius);
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      float a = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
      uint8_t* p = &px[(y * n + x) * 4];
      p[0] = r;
      p[1] = g;
      p[2] = b;
      p[3] = static_cast<uint8_t>(a * 255);
    }
  TextureCache::RegisterPixels(name, n, n, px.data());
  engine::Sprite s = engine::Sprite::FromTexture(name);
  s.border = {24, 24, 24, 24};
  SpriteLibrary::Register(name, s);
}

class UiDemoTest : public uitest::UiTest {};

TEST_F(UiDemoTest, APanelWithALabelAndAButton) {
  RoundedPanel("ui/panel", 250, 236, 210);
  RoundedPanel("ui/button_green", 90, 190, 80);
  canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1080, 1920};
  canvas->matchWidthOrHeight = 1;

  GameObject* panel = RectTransform::Create("Panel", canvasObject->transform());
  RectTransform::Of(panel)->Place({0.5f, 0.5f}, {0, 100}, {900, 700});
  auto* bg = panel->AddComponent<Image>();
  bg->SetSprite("ui/panel");
  bg->type = ImageType::Sliced;

  GameObject* title = RectTransform::Create("Title", panel->transform());
  RectTransform::Of(title)->Place({0.5f, 1}, {0, -60}, {800, 140});
  auto* label = title->AddComponent<Text>();
  label->text = "Level <b>12</b> <color=#d04020>complete!</color>";
  label->fontSize = 72;
  label->color = Color::FromRgba8(90, 60, 40);
  label->outlineWidth = 0;

  GameObject* next = RectTransform::Create("btn_next", panel->transform());
  RectTransform::Of(next)->Place({0.5f, 0}, {0, 80}, {460, 160});
  auto* face = next->AddComponent<Image>();
  face->SetSprite("ui/button_green");
  face->type = ImageType::Sliced;
  auto* button = next->AddComponent<Button>();
  button->pressedScale = 0.95f;
  int clicks = 0;
  button->onClick.Subscribe([&] { ++clicks; });
  GameObject* caption = RectTransform::Create("Caption", next->transform());
  RectTransform::Of(caption)->StretchToParent();
  auto* text = caption->AddComponent<Text>();
  text->text = "Next";
  text->fontSize = 64;
  text->outlineWidth = 3;
  text->outlineColor = Color::FromRgba8(40, 90, 30);
  Frames(1);

  // Tap the button where the player sees it.
  Vector2 at;
  ASSERT_TRUE(UiInput::ScreenCenterOf("btn_next", at));
  Input::InjectTap(at);
  Frames(2);
  EXPECT_EQ(clicks, 1);

  std::string path = (std::filesystem::temp_directory_path() / "screwfall_ui_demo.png").string();
  ASSERT_TRUE(Renderer::Screenshot(path));
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
  FramePixels f = Renderer::Capture();
  // Button face green, panel cream, outside the panel the camera's black.
  Color c = At(f, at.x - 90, at.y + 30);
  EXPECT_TRUE(rendertest::Near(c, 90, 190, 80)) << rendertest::Describe(c);
  EXPECT_TRUE(rendertest::Near(At(f, 270, 480 + 50), 250, 236, 210));
  EXPECT_TRUE(rendertest::Near(At(f, 20, 480), 0, 0, 0));
  // The panel's rounded corner is transparent at its very tip.
  Vector2 corners[4];
  RectTransform::Of(panel)->GetWorldCorners(corners);
  EXPECT_TRUE(rendertest::Near(At(f, corners[1].x + 1, corners[1].y - 2), 0, 0, 0));
  if (!std::getenv("SCREWFALL_KEEP_TEST_SHOTS")) std::filesystem::remove(path);
}

}  // namespace
