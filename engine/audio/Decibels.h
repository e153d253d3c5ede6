#pragma once
// Mixer levels are decibels: 0 dB plays at full level, -80 dB and below is silence.
#include <cmath>

namespace vantor {

inline constexpr float kSilentDecibels = -80.0f;
inline constexpr float kMaxDecibels = 20.0f;

inline float DecibelsToGain(float decibels) {
  if (!(decibels > kSilentDecibels)) return 0.0f;  // also NaN: never let a bad value blast
  return std::pow(10.0f, std::fmin(decibels, kMaxDecibels) / 20.0f);
}

inline float GainToDecibels(float gain) {
  if (!(gain > 0.0f)) return kSilentDecibels;
  return std::fmax(20.0f * std::log10(gain), kSilentDecibels);
}

}  // namespace vantor
