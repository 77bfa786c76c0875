#pragma once
// TextRenderer: a text label drawn in the scene at the object's pose (counters on bombs, floating numbers).

#include <cstdint>
#include <string>

#include "engine/render/drawable.h"
#include "engine/render/text_layout.h"

namespace engine {

class TextRenderer : public Drawable {
 public:
  TextRenderer();
  ~TextRenderer() override;

  std::string text;
  /// Look of the text; style.fontSize is ignored in favour of characterSize.
  TextStyle style;
  /// Height of a glyph em, world units.
  float characterSize = 0.5f;
  /// Box the text is aligned and wrapped in, world units (0 width: no wrapping, aligned on the pivot).
  Vector2 boxSize{0, 0};

  void Draw(const DrawSpace& space) override;
  std::string TypeName() const override { return "TextRenderer"; }

 private:
  uint64_t m_id;
  std::string m_textureName;
  std::string m_builtKey;
  int m_bitmapW = 0, m_bitmapH = 0;
};

}  // namespace engine
