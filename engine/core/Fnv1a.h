#pragma once
// FNV-1a: a small, fast, stable hash for keys and checksums that must come out the
// same on every run and machine (not for anything an attacker chooses).
#include <cstddef>
#include <cstdint>
#include <span>

namespace vantor {

struct Fnv1a {
  uint64_t h = 1469598103934665603ull;

  // One value mixed in whole.
  void Mix(uint64_t value) { h = (h ^ value) * 1099511628211ull; }
  void Add(const void* bytes, size_t count) {
    const auto* b = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < count; ++i) Mix(b[i]);
  }
  template <class T>
  void Add(std::span<const T> values) {
    Add(values.data(), values.size_bytes());
  }
};

}  // namespace vantor
