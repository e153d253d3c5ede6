#pragma once
// One seedable generator for the whole game, so seeded runs repeat exactly.
#include <cstdint>
#include <random>

namespace vantor {

class Random {
 public:
  static void InitState(uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);   // [a, b); a when b <= a
  static float Range(float minInclusive, float maxInclusive);  // [a, b]
  static float value();                                  // [0, 1]
  static std::mt19937_64& Engine();
};

}  // namespace vantor
