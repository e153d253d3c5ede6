#pragma once
// A small deterministic generator for synthesis: every clip seeds its own from
// its name, so a sound comes out the same on every machine and every thread.
#include <cstdint>
#include <string_view>

#include "engine/core/Fnv1a.h"

namespace vantor {

class SynthRandom {
 public:
  explicit SynthRandom(uint64_t seed) : state_(seed) {}
  explicit SynthRandom(std::string_view name) : state_(Hash(name)) {}

  static uint64_t Hash(std::string_view text) {
    Fnv1a f;
    f.Add(text.data(), text.size());
    return f.h;
  }

  uint64_t Next() {  // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float Uniform() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }  // [0, 1)
  float Bipolar() { return Uniform() * 2.0f - 1.0f; }                                 // [-1, 1)
  float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
  int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo)); }  // [lo, hi)

 private:
  uint64_t state_;
};

}  // namespace vantor
