/*
 * Keeps one constant table of property names and default values for each shader kind and looks
 * properties up in it. Name lookup goes through the table the kind selects, so both functions
 * agree on which properties exist. The tables have static storage, so returned spans and pointers
 * stay valid for the whole run.
 */
#include "engine/render/ShaderKind.h"

#include <array>

namespace vantor {
namespace {

// Lit: vertex colour alpha is a paint mask, so one mesh can mix painted and fixed parts.
constexpr std::array kLit = {
    ShaderPropertyInfo{"_Color", {1, 1, 1, 1}},
    ShaderPropertyInfo{"_EmissionColor", {0, 0, 0, 0}},
    ShaderPropertyInfo{"_Glossiness", {0.35f, 0, 0, 0}},
    ShaderPropertyInfo{"_Outline", {0, 0, 0, 0}},
    ShaderPropertyInfo{"_OutlineColor", {1.0f, 0.55f, 0.1f, 1}},
    ShaderPropertyInfo{"_OutlineWidth", {0.06f, 0, 0, 0}},
    ShaderPropertyInfo{"_DamageOutline", {0, 0, 0, 0}},
    ShaderPropertyInfo{"_DamageOutlineColor", {1, 1, 1, 1}},
};
constexpr std::array kUnlit = {
    ShaderPropertyInfo{"_Color", {1, 1, 1, 1}},
};
// _HitPos starts 1000 units down, where the vertex stage's exp(-d * 0.6) has faded any ripple to
// nothing.
constexpr std::array kBubble = {
    ShaderPropertyInfo{"_Color", {0.25f, 0.75f, 1.0f, 0.35f}},
    ShaderPropertyInfo{"_RimColor", {0.6f, 0.95f, 1.0f, 1}},
    ShaderPropertyInfo{"_Disolve", {0, 0, 0, 0}},
    ShaderPropertyInfo{"_DissolveStartHeight", {0, 0, 0, 0}},
    ShaderPropertyInfo{"_DissolveHeight", {2.5f, 0, 0, 0}},
    ShaderPropertyInfo{"_HitPos", {0, -1000, 0, 0}},
    ShaderPropertyInfo{"_DisplacementStrength", {0, 0, 0, 0}},
    ShaderPropertyInfo{"_ObjScreenPos", {0.5f, 0.5f, 0, 0}},
    ShaderPropertyInfo{"_Magnify", {0.08f, 0, 0, 0}},
};

}  // namespace

std::span<const ShaderPropertyInfo> ShaderProperties(ShaderKind kind) {
  switch (kind) {
    case ShaderKind::Lit: return kLit;
    case ShaderKind::Unlit: return kUnlit;
    case ShaderKind::Bubble: return kBubble;
  }
  // A value outside the enum gets an empty span, so FindShaderProperty finds nothing and returns
  // null.
  return {};
}

// Linear search by exact, case-sensitive name; null when this kind has no such property.
const ShaderPropertyInfo* FindShaderProperty(ShaderKind kind, std::string_view name) {
  for (const ShaderPropertyInfo& p : ShaderProperties(kind))
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace vantor
