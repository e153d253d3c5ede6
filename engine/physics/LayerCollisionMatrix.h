#pragma once
// Which of the 32 layers collide with which; symmetric, all collide by default.
#include <array>
#include <cstdint>

#include "engine/core/Layers.h"

namespace vantor {

class LayerCollisionMatrix {
 public:
  LayerCollisionMatrix() { rows_.fill(kAllLayers); }

  // Throws std::out_of_range for a layer outside 0..31.
  void SetCollides(int a, int b, bool collide);
  bool Collides(int a, int b) const;
  uint32_t Row(int layer) const;

 private:
  static void Check(int layer);
  std::array<uint32_t, Layers::kCount> rows_{};
};

}  // namespace vantor
