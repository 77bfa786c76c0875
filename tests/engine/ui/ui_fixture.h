#pragma once
// Shared set-up of the UI tests: a headless renderer and camera, clean input, and a canvas at one canvas unit per
// screen pixel so that probes read canvas coordinates directly.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/loop.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"
#include "tests/engine/render/render_fixture.h"

namespace uitest {

class UiTest : public rendertest::RenderTest {
 protected:
  void SetUp() override {
    rendertest::RenderTest::SetUp();
    engine::Loop::ClearQuit();
    engine::Input::Reset();
    engine::ui::UiInput::Reset();
    engine::Input::worldPointerDown().Clear();
    canvasObject = engine::GameObject::Create("Canvas");
    canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->scaleMode = engine::ui::CanvasScaleMode::ConstantPixelSize;
    canvas->scaleFactorOverride = 1.0f;
  }
  void TearDown() override {
    engine::Input::Reset();
    engine::ui::UiInput::Reset();
    rendertest::RenderTest::TearDown();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Loop::RunFrame();
  }
  /// A plain coloured panel: anchor and pivot at `anchor`, placed at `pos` with `size` (canvas units).
  engine::ui::Image* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                           engine::Vector2 pos, engine::Vector2 size, engine::Color color) {
    engine::GameObject* g = engine::ui::RectTransform::Create(name, parent ? parent : canvasObject->transform());
    engine::ui::RectTransform::Of(g)->Place(anchor, pos, size);
    auto* img = g->AddComponent<engine::ui::Image>();
    img->color = color;
    return img;
  }
  /// Probe at canvas/screen pixel (x, y), y from the bottom.
  engine::Color At(const engine::FramePixels& f, float x, float y) { return Probe(f, x, y); }

  engine::GameObject* canvasObject = nullptr;
  engine::ui::Canvas* canvas = nullptr;
};

}  // namespace uitest
