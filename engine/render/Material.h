#pragma once
// A shader and its named values. Renderers share materials; MeshRenderer::material()
// gives a renderer its own copy so one object can change without touching the rest.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/PropertySheet.h"
#include "engine/render/ShaderKind.h"

namespace vantor {

enum class BlendMode { Opaque, Alpha, Additive };

class Material {
 public:
  explicit Material(ShaderKind shader = ShaderKind::Lit, std::string materialName = "Material");
  static std::shared_ptr<Material> Create(ShaderKind shader, const Color& color, std::string materialName = "Material");

  std::string name;

  ShaderKind shader() const { return shader_; }
  // Bubbles are always see-through; other shaders default to opaque.
  BlendMode blend = BlendMode::Opaque;

  void SetFloat(std::string_view property, float value) { values_.SetFloat(property, value); }
  void SetColor(std::string_view property, const Color& value) { values_.SetColor(property, value); }
  void SetVector(std::string_view property, const Vec4& value) { values_.SetVector(property, value); }
  // Unset names read as the shader's default (zero for names the shader does not know).
  float GetFloat(std::string_view property) const;
  Color GetColor(std::string_view property) const;
  Vec4 GetVector(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

  // "_Color", the main colour.
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }

  const PropertySheet& values() const { return values_; }
  bool transparent() const { return blend != BlendMode::Opaque; }

 private:
  Vec4 Default(std::string_view property) const;
  ShaderKind shader_;
  PropertySheet values_;
};

}  // namespace vantor
