#pragma once
// The shaders a material can use and the named properties each of them reads.
#include <span>
#include <string_view>

#include "engine/core/MathUtil.h"

namespace vantor {

enum class ShaderKind {
  Lit,     // sun, shadows, ambient, emission, "_Outline" and "_DamageOutline"
  Unlit,   // flat colour times vertex colour
  Bubble,  // translucent shield: "_Disolve", "_HitPos", "_DisplacementStrength", ...
};

struct ShaderPropertyInfo {
  std::string_view name;
  Vec4 defaultValue;
};

// In a fixed order; the renderer uploads them as uniforms of the same names.
std::span<const ShaderPropertyInfo> ShaderProperties(ShaderKind kind);
const ShaderPropertyInfo* FindShaderProperty(ShaderKind kind, std::string_view name);

}  // namespace vantor
