#pragma once
// A point snapped to an integer grid, as a hash-map key: vertex welding and mesh
// clustering both group corners by the cell they fall in.
#include <cstddef>

namespace vantor {

struct GridKey {
  int x, y, z;
  bool operator==(const GridKey&) const = default;
};

struct GridKeyHash {
  size_t operator()(const GridKey& k) const {
    return static_cast<size_t>(k.x) * 73856093u ^ static_cast<size_t>(k.y) * 19349663u ^
           static_cast<size_t>(k.z) * 83492791u;
  }
};

}  // namespace vantor
