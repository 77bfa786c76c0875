#pragma once
// Material: named float, colour and texture properties shared by the sprites that use it. The dissolve effect
// reads "_DissoleAmount" (1 whole .. 0 gone), shows "_SubTexture" when set, and burns with "_EdgeColor" over
// "_EdgeWidth"; "_MainSubText" is the texture a board keeps for when it is struck; "_Color" tints.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Material {
 public:
  explicit Material(std::string name = "Material") : m_name(std::move(name)) {}
  static std::shared_ptr<Material> Create(std::string name = "Material");
  /// An independent copy (same properties, its own version).
  std::shared_ptr<Material> Clone() const;

  const std::string& name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }

  void SetFloat(const std::string& property, float value);
  float GetFloat(const std::string& property, float fallback = 0.0f) const;
  bool HasFloat(const std::string& property) const { return m_floats.count(property) != 0; }

  void SetColor(const std::string& property, Color value);
  Color GetColor(const std::string& property, Color fallback = Color::White()) const;
  bool HasColor(const std::string& property) const { return m_colors.count(property) != 0; }

  /// Texture properties hold TextureCache names ("" clears).
  void SetTexture(const std::string& property, const std::string& texture);
  std::string GetTexture(const std::string& property) const;
  bool HasTexture(const std::string& property) const { return m_textures.count(property) != 0; }

  /// True when any property of this name exists.
  bool HasProperty(const std::string& property) const {
    return HasFloat(property) || HasColor(property) || HasTexture(property);
  }
  /// Grows on every change.
  uint64_t version() const { return m_version; }

  /// Sprites drawn with this material burn away by "_DissoleAmount".
  bool dissolves() const { return HasFloat("_DissoleAmount"); }

 private:
  std::string m_name;
  std::map<std::string, float> m_floats;
  std::map<std::string, Color> m_colors;
  std::map<std::string, std::string> m_textures;
  uint64_t m_version = 1;
};

}  // namespace engine
