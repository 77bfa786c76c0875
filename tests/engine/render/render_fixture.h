#pragma once
// Shared set-up of the render tests: a headless renderer, a main camera and solid-colour textures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/loop.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_cache.h"

namespace rendertest {

inline void SolidTexture(const std::string& name, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
    px[i + 3] = a;
  }
  engine::TextureCache::RegisterPixels(name, w, h, px.data(), 100);
}

/// True when a probed colour is within tolerance of an 8-bit colour.
inline bool Near(engine::Color c, int r, int g, int b, int tol = 12) {
  auto d = [](float v, int t) { return std::abs(static_cast<int>(v * 255.0f + 0.5f) - t); };
  return d(c.r, r) <= tol && d(c.g, g) <= tol && d(c.b, b) <= tol;
}

inline std::string Describe(engine::Color c) {
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a chain of + at -O2.
  std::string s("(");
  s.append(std::to_string(static_cast<int>(c.r * 255 + 0.5f))).append(",");
  s.append(std::to_string(static_cast<int>(c.g * 255 + 0.5f))).append(",");
  s.append(std::to_string(static_cast<int>(c.b * 255 + 0.5f))).append(")");
  return s;
}

/// Spots where `b` differs from `a` (by more than `tolerance` in a channel) among the spots of a 4-pixel grid where
/// `a` is flat (a 5×5 neighbourhood within 12 levels): edges and the filtering of turned pictures may move by a
/// pixel between two ways of drawing, areas may not. `compared` receives the spots looked at; the first differing
/// ones are described in `report`.
inline int DifferingFlatSpots(const engine::FramePixels& a, const engine::FramePixels& b, int tolerance,
                              int& compared, std::string& report) {
  compared = 0;
  if (a.width != b.width || a.height != b.height || a.rgba.empty() || b.rgba.empty()) return -1;
  auto channel = [](const engine::FramePixels& f, int x, int y, int k) {
    return static_cast<int>(f.rgba[(static_cast<size_t>(y) * f.width + x) * 4 + k]);
  };
  int differing = 0;
  for (int y = 3; y < a.height - 3; y += 4)
    for (int x = 3; x < a.width - 3; x += 4) {
      bool flat = true;
      for (int dy = -2; dy <= 2 && flat; ++dy)
        for (int dx = -2; dx <= 2 && flat; ++dx)
          for (int k = 0; k < 3 && flat; ++k) flat = std::abs(channel(a, x + dx, y + dy, k) - channel(a, x, y, k)) <= 12;
      if (!flat) continue;
      ++compared;
      int worst = 0;
      for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(channel(a, x, y, k) - channel(b, x, y, k)));
      if (worst > tolerance && ++differing <= 10)
        report.append("(").append(std::to_string(x)).append(",").append(std::to_string(y)).append(") ")
            .append(Describe(b.At(x, y))).append(" instead of ").append(Describe(a.At(x, y))).append("; ");
    }
  return differing;
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Instance().Clear();
    engine::Loop::ResetClock();
    engine::Time::SetClockMode(engine::ClockMode::Virtual);
    engine::WindowSettings s;
    s.headless = true;
    ASSERT_TRUE(engine::Renderer::Open(s));
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = 4.8f;  // 100 screen pixels per unit on 960 pixels
    camera->backgroundColor = engine::Color::Black();
  }
  void TearDown() override {
    engine::World::Instance().Clear();
    engine::Renderer::Close();
  }
  /// A sprite of a solid texture at a world position.
  engine::SpriteRenderer* Sprite(const std::string& texture, engine::Vector3 pos, int order,
                                 engine::Transform* parent = nullptr) {
    engine::GameObject* g = engine::GameObject::Create(texture, parent);
    g->transform()->SetPosition(pos);
    auto* sr = g->AddComponent<engine::SpriteRenderer>();
    sr->SetTexture(texture);
    sr->sortingOrder = order;
    return sr;
  }
  /// Probe in logical screen pixels with y counted from the bottom, as cameras report.
  engine::Color Probe(const engine::FramePixels& f, float x, float y) {
    return f.At(static_cast<int>(x), f.height - 1 - static_cast<int>(y));
  }
  engine::Color ProbeWorld(const engine::FramePixels& f, engine::Vector3 world) {
    engine::Vector3 s = camera->WorldToScreenPoint(world);
    return Probe(f, s.x, s.y);
  }
  engine::Camera* camera = nullptr;
};

}  // namespace rendertest
