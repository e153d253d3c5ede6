/*
 * Draws from one shared engine with a fixed starting seed, so results depend on the order of calls
 * and an extra draw shifts the later ones.
 */
#include "engine/core/Random.h"

namespace vantor {
namespace {
std::mt19937_64 g_engine{0x5eed};

}  // namespace

void Random::InitState(uint64_t seed) { g_engine.seed(seed); }
std::mt19937_64& Random::Engine() { return g_engine; }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widening first avoids int overflow, as in a range from INT_MIN to INT_MAX.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(g_engine() % span));
}

float Random::value() {
  // 24-bit grid over [0, 1] so both ends can come up.
  return static_cast<float>(g_engine() >> 40) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace vantor
