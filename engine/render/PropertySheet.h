#pragma once
// Named shader values (floats, colours, vectors) kept as 4-vectors under interned ids.
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"

namespace vantor {

// The same name always gives the same id for the life of the process.
int ShaderPropertyId(std::string_view name);

class PropertySheet {
 public:
  void SetFloat(std::string_view name, float value) { Set(ShaderPropertyId(name), Vec4(value, 0, 0, 0)); }
  void SetColor(std::string_view name, const Color& c) { Set(ShaderPropertyId(name), Vec4(c.r, c.g, c.b, c.a)); }
  void SetVector(std::string_view name, const Vec4& v) { Set(ShaderPropertyId(name), v); }
  // A missing name reads as the fallback.
  float GetFloat(std::string_view name, float fallback = 0.0f) const;
  Color GetColor(std::string_view name, const Color& fallback = Color(0, 0, 0, 0)) const;
  Vec4 GetVector(std::string_view name, const Vec4& fallback = Vec4(0.0f)) const;
  bool Has(std::string_view name) const { return Find(ShaderPropertyId(name)) != nullptr; }

  void Set(int id, const Vec4& value);
  const Vec4* Find(int id) const;
  bool empty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    int id;
    Vec4 value;
  };
  std::vector<Entry> entries_;
};

}  // namespace vantor
