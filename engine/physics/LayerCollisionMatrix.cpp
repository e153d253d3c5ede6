/*
 * Holds the layer rules as one 32-bit row per layer and writes each pair into both rows, so either
 * argument order reads the same answer.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include <stdexcept>
#include <string>

namespace vantor {

void LayerCollisionMatrix::Check(int layer) {
  if (layer < 0 || layer >= Layers::kCount) throw std::out_of_range("layer index " + std::to_string(layer));
}

void LayerCollisionMatrix::SetCollides(int a, int b, bool collide) {
  Check(a);
  Check(b);
  if (collide) {
    // SetCollides(2, 5, true) sets bit 5 in row 2 and bit 2 in row 5.
    rows_[a] |= 1u << b;
    rows_[b] |= 1u << a;
  } else {
    rows_[a] &= ~(1u << b);
    rows_[b] &= ~(1u << a);
  }
}

bool LayerCollisionMatrix::Collides(int a, int b) const {
  Check(a);
  Check(b);
  return (rows_[a] >> b) & 1u;
}

uint32_t LayerCollisionMatrix::Row(int layer) const {
  Check(layer);
  return rows_[layer];
}

}  // namespace vantor
