/*
 * Turns property names into small process-wide ids and keeps each sheet's values in a flat vector
 * searched from the front. Reading or testing an unknown name also gives it an id.
 */
#include "engine/render/PropertySheet.h"

#include <string>
#include <unordered_map>

namespace vantor {

int ShaderPropertyId(std::string_view name) {
  static std::unordered_map<std::string, int> ids;
  auto it = ids.find(std::string(name));
  if (it != ids.end()) return it->second;
  // Entries are not removed, so the current size is the next unused id: 0, 1, 2 and so on.
  int id = static_cast<int>(ids.size());
  ids.emplace(std::string(name), id);
  return id;
}

void PropertySheet::Set(int id, const Vec4& value) {
  for (Entry& e : entries_)
    if (e.id == id) {
      e.value = value;
      return;
    }
  entries_.push_back({id, value});
}

// The pointer holds until the sheet is cleared or Set() adds an entry, which may move the storage.
const Vec4* PropertySheet::Find(int id) const {
  for (const Entry& e : entries_)
    if (e.id == id) return &e.value;
  return nullptr;
}

float PropertySheet::GetFloat(std::string_view name, float fallback) const {
  const Vec4* v = Find(ShaderPropertyId(name));
  return v ? v->x : fallback;
}

Color PropertySheet::GetColor(std::string_view name, const Color& fallback) const {
  const Vec4* v = Find(ShaderPropertyId(name));
  return v ? Color(v->x, v->y, v->z, v->w) : fallback;
}

Vec4 PropertySheet::GetVector(std::string_view name, const Vec4& fallback) const {
  const Vec4* v = Find(ShaderPropertyId(name));
  return v ? *v : fallback;
}

}  // namespace vantor
