/*
 * Bends a line of text round a circle by giving each character its own label. LateUpdate keeps the
 * label's width in step with the arc and calls Rebuild when the text, radius, scale or font size
 * differs from the last build. Rebuild measures the glyphs, sets them side by side on a straight
 * line and passes each centre through Warp.
 */
#include "game/features/hud/curved_text_legacy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {
namespace {

// Keeps radius and scale above zero, since Warp divides by the circumference.
constexpr float kFloor = 0.001f;

// The UTF-8 text split into its characters.
std::vector<std::string> Characters(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length. A byte that fits no pattern counts as
    // one, so the loop always moves on.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

float CurvedTextLegacy::Circumference(float radius, float scaleFactor) {
  return 2 * std::numbers::pi_v<float> * std::max(radius, kFloor) * std::max(scaleFactor, kFloor);
}

CurvedTextLegacy::Placed CurvedTextLegacy::Warp(engine::Vector2 point, float radius, float scaleFactor) {
  const float r = std::max(radius, kFloor) * std::max(scaleFactor, kFloor);
  const float degrees = -360.0f * point.x / Circumference(radius, scaleFactor);
  const float a = degrees * std::numbers::pi_v<float> / 180.0f;
  // R(θ) · up × (y + r) + down × r
  const float d = point.y + r;
  // With radius 500 and scale 1, x = 261.8 is a twelfth of the circumference: the angle is -30°
  // and the point lands at about (250, -67), right of the top and below it.
  return {{-std::sin(a) * d, std::cos(a) * d - r}, degrees};
}

void CurvedTextLegacy::LateUpdate() {
  if (radius <= 0) radius = kFloor;
  if (scaleFactor <= 0) scaleFactor = kFloor;
  auto* rect = engine::ui::RectTransform::Of(gameObject());
  const float width = Circumference(radius, scaleFactor) * wrapAngle / 360.0f;
  if (rect->sizeDelta().x != width) rect->SetSizeDelta({width, rect->sizeDelta().y});
  // The built radius starts at 0 and the radius is floored above that, so the first update always
  // builds. Colour, weight and outline are read only while building; a change to one of them alone
  // shows at the next rebuild.
  if (text != m_built || radius != m_builtRadius || scaleFactor != m_builtScale || fontSize != m_builtSize) Rebuild();
}

void CurvedTextLegacy::Rebuild() {
  m_built = text;
  m_builtRadius = radius;
  m_builtScale = scaleFactor;
  m_builtSize = fontSize;
  for (engine::ui::Text* g : m_glyphs) engine::GameObject::Destroy(g->gameObject());
  m_glyphs.clear();
  // Lay the glyphs out on a straight line first, each as wide as it draws.
  std::vector<std::string> chars = Characters(text);
  std::vector<float> widths;
  float total = 0;
  for (const std::string& c : chars) {
    engine::GameObject* g = engine::ui::RectTransform::Create("glyph", transform());
    auto* t = g->AddComponent<engine::ui::Text>();
    t->text = c;
    t->fontSize = fontSize;
    t->bold = bold;
    t->color = color;
    t->outlineWidth = outlineWidth;
    t->outlineColor = outlineColor;
    t->wrap = false;
    t->raycastTarget = false;
    engine::ui::RectTransform::Of(g)->SetSizeDelta({static_cast<float>(fontSize) * 2, fontSize * 1.4f});
    // The outline adds to a glyph's box on both sides; the letters sit as close as the straight text's.
    float w = c == " " ? fontSize * 0.35f : std::max(t->preferredSize().x - outlineWidth * 2, fontSize * 0.3f);
    widths.push_back(w);
    total += w;
    m_glyphs.push_back(t);
  }
  float x = -total / 2;
  for (size_t i = 0; i < m_glyphs.size(); ++i) {
    // Glyphs are placed by their centres: widths 40 and 60 start at x = -50 and give centres -30
    // and 20, so the whole text is centred on the arc.
    Placed p = Warp({x + widths[i] / 2, 0}, radius, scaleFactor);
    x += widths[i];
    auto* r = engine::ui::RectTransform::Of(m_glyphs[i]->gameObject());
    r->SetAnchoredPosition(p.position);
    m_glyphs[i]->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, p.angle));
  }
}

}  // namespace game
