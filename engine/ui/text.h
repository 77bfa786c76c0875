#pragma once
// Text: a UI label (size, colour, alignment, wrapping, outline, rich text), rasterised when it changes.

#include <cstdint>
#include <string>

#include "engine/render/text_layout.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class Text : public Graphic {
 public:
  Text();
  ~Text() override;

  std::string text;
  /// Glyph size, canvas units.
  int fontSize = 36;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool richText = true;
  /// Break lines at the rectangle's width.
  bool wrap = true;
  bool bold = false;
  float lineSpacing = 1.0f;
  /// Outline thickness in canvas units (0 none) and colour.
  float outlineWidth = 0;
  Color outlineColor = Color::Black();
  /// Shrinks the font (down to minFontSize) until the text fits the rectangle.
  bool bestFit = false;
  int minFontSize = 10;

  /// Size the text needs at its font size (canvas units), wrapping at the rectangle's width.
  Vector2 preferredSize() const;

  void Draw(const DrawSpace& space) override;
  std::string TypeName() const override { return "Text"; }

 private:
  uint64_t m_id;
  std::string m_textureName;
  std::string m_builtKey;
  int m_bitmapW = 0, m_bitmapH = 0;
};

}  // namespace engine::ui
