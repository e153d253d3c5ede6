/*
 * Wraps a property sheet that holds one renderer's overrides. MeshRenderer copies the block in and
 * out, so editing a block after handing it over changes nothing until it is set again.
 */
#pragma once
// Per-renderer overrides of material values; the material itself stays shared.
#include <string_view>

#include "engine/render/PropertySheet.h"

namespace vantor {

class MaterialPropertyBlock {
 public:
  void SetFloat(std::string_view property, float value) { values_.SetFloat(property, value); }
  void SetColor(std::string_view property, const Color& value) { values_.SetColor(property, value); }
  void SetVector(std::string_view property, const Vec4& value) { values_.SetVector(property, value); }
  // Unlike Material, no fallback is passed: a block knows no shader whose default it could supply.
  float GetFloat(std::string_view property) const { return values_.GetFloat(property); }
  Color GetColor(std::string_view property) const { return values_.GetColor(property); }
  Vec4 GetVector(std::string_view property) const { return values_.GetVector(property); }
  bool isEmpty() const { return values_.empty(); }
  void Clear() { values_.Clear(); }

  const PropertySheet& values() const { return values_; }

 private:
  PropertySheet values_;
};

}  // namespace vantor
