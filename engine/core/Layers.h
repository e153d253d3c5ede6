#pragma once
// 32 named layers. The game names its layers at start-up; masks are bit sets of them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantor {

class Layers {
 public:
  static constexpr int kCount = 32;
  static void SetName(int layer, std::string name);
  static int NameToLayer(std::string_view name);  // -1 when unknown
  static const std::string& LayerToName(int layer);
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  static void Reset();  // back to the built-in names

 private:
  static std::array<std::string, kCount>& Names();
};

constexpr uint32_t kAllLayers = 0xffffffffu;

}  // namespace vantor
