/*
 * Stores float, colour and texture properties in three maps keyed by name, and raises a version in
 * each of their setters, even when the value is unchanged, so a reader can compare versions.
 */
#include "engine/render/material.h"

namespace engine {

std::shared_ptr<Material> Material::Create(std::string name) { return std::make_shared<Material>(std::move(name)); }

// The copy's version restarts at 1 whatever the source has reached, so versions compare only
// within one material.
std::shared_ptr<Material> Material::Clone() const {
  auto m = std::make_shared<Material>(m_name);
  m->m_floats = m_floats;
  m->m_colors = m_colors;
  m->m_textures = m_textures;
  return m;
}

void Material::SetFloat(const std::string& property, float value) {
  m_floats[property] = value;
  ++m_version;
}

float Material::GetFloat(const std::string& property, float fallback) const {
  auto it = m_floats.find(property);
  return it == m_floats.end() ? fallback : it->second;
}

void Material::SetColor(const std::string& property, Color value) {
  m_colors[property] = value;
  ++m_version;
}

Color Material::GetColor(const std::string& property, Color fallback) const {
  auto it = m_colors.find(property);
  return it == m_colors.end() ? fallback : it->second;
}

void Material::SetTexture(const std::string& property, const std::string& texture) {
  // An empty name removes the entry, so HasTexture then answers false.
  if (texture.empty())
    m_textures.erase(property);
  else
    m_textures[property] = texture;
  ++m_version;
}

std::string Material::GetTexture(const std::string& property) const {
  auto it = m_textures.find(property);
  return it == m_textures.end() ? std::string() : it->second;
}

}  // namespace engine
