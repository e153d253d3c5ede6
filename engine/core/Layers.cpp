/*
 * Maps layer names to bit positions through one table shared by all callers, where an empty string
 * marks an unnamed slot. Masks hold bit positions, not names, so one built before SetName or Reset
 * is not updated by them.
 */
#include "engine/core/Layers.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace vantor {

std::array<std::string, Layers::kCount>& Layers::Names() {
  static std::array<std::string, kCount> names = [] {
    std::array<std::string, kCount> n{};
    n[0] = "Default";
    n[2] = "Ignore Raycast";
    n[5] = "UI";
    return n;
  }();
  return names;
}

void Layers::Reset() {
  auto& n = Names();
  n = {};
  n[0] = "Default";
  n[2] = "Ignore Raycast";
  n[5] = "UI";
}

void Layers::SetName(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) throw std::out_of_range("layer index " + std::to_string(layer));
  Names()[layer] = std::move(name);
}

// An empty name gives -1, since unnamed slots are skipped; among duplicate names the lowest index
// wins.
int Layers::NameToLayer(std::string_view name) {
  const auto& n = Names();
  for (int i = 0; i < kCount; ++i)
    if (!n[i].empty() && n[i] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string empty;
  return layer >= 0 && layer < kCount ? Names()[layer] : empty;
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto name : names) {
    int layer = NameToLayer(name);
    if (layer < 0) {
      Log::Errorf("unknown layer name \"{}\" in a layer mask", name);
      continue;
    }
    // The unsigned 1 keeps the shift valid for layer 31.
    mask |= 1u << layer;
  }
  return mask;
}

}  // namespace vantor
