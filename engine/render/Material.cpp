/*
 * Builds materials and answers reads of their values. A getter asks the material's own sheet first
 * and hands it the shader's declared default as the fallback, so a value stays unset until someone
 * writes it. The shader is fixed at construction, which is also where the blend mode is chosen.
 */
#include "engine/render/Material.h"

namespace vantor {

Material::Material(ShaderKind shader, std::string materialName) : name(std::move(materialName)), shader_(shader) {
  if (shader == ShaderKind::Bubble) blend = BlendMode::Alpha;
}

std::shared_ptr<Material> Material::Create(ShaderKind shader, const Color& color, std::string materialName) {
  auto m = std::make_shared<Material>(shader, std::move(materialName));
  m->SetColor(color);
  return m;
}

Vec4 Material::Default(std::string_view property) const {
  const ShaderPropertyInfo* info = FindShaderProperty(shader_, property);
  return info ? info->defaultValue : Vec4(0.0f);
}

float Material::GetFloat(std::string_view property) const {
  return values_.GetVector(property, Default(property)).x;
}

Color Material::GetColor(std::string_view property) const {
  Vec4 v = values_.GetVector(property, Default(property));
  return {v.x, v.y, v.z, v.w};
}

Vec4 Material::GetVector(std::string_view property) const { return values_.GetVector(property, Default(property)); }

bool Material::HasProperty(std::string_view property) const {
  // A name set by hand counts even if the shader does not declare it, and a declared name counts
  // even if it was never set.
  return values_.Has(property) || FindShaderProperty(shader_, property) != nullptr;
}

}  // namespace vantor
