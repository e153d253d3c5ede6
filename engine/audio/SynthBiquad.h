/*
 * Computes filter coefficients in Set and runs them one sample at a time in Process. A
 * default-made filter passes its input through until Set is called. The two state values belong to
 * one signal, so each channel or voice needs a filter of its own.
 */
#pragma once
// Second-order filter (the usual cookbook shapes), transposed direct form II.
#include <cmath>

namespace vantor {

class SynthBiquad {
 public:
  enum class Shape { LowPass, HighPass, BandPass, Peak };

  SynthBiquad() = default;
  SynthBiquad(Shape shape, float rate, float frequency, float q = 0.7071f, float gainDb = 0.0f) {
    Set(shape, rate, frequency, q, gainDb);
  }
  static SynthBiquad LowPass(float rate, float f, float q = 0.7071f) { return {Shape::LowPass, rate, f, q}; }
  static SynthBiquad HighPass(float rate, float f, float q = 0.7071f) { return {Shape::HighPass, rate, f, q}; }
  static SynthBiquad BandPass(float rate, float f, float q) { return {Shape::BandPass, rate, f, q}; }

  // Keeps the state, so a filter can sweep.
  void Set(Shape shape, float rate, float frequency, float q = 0.7071f, float gainDb = 0.0f) {
    // The cutoff stays between 10 Hz and just under half the rate: at 44100 Hz, 30000 becomes
    // 21609. q divides below and must be above zero.
    const float w = 2.0f * 3.14159265f * std::fmax(10.0f, std::fmin(frequency, rate * 0.49f)) / rate;
    const float cw = std::cos(w), alpha = std::sin(w) / (2.0f * q);
    float b0 = 0, b1 = 0, b2 = 0, a0 = 1, a1 = -2.0f * cw, a2 = 1.0f - alpha;
    a0 = 1.0f + alpha;
    switch (shape) {
      case Shape::LowPass: b0 = b2 = (1.0f - cw) * 0.5f; b1 = 1.0f - cw; break;
      case Shape::HighPass: b0 = b2 = (1.0f + cw) * 0.5f; b1 = -(1.0f + cw); break;
      case Shape::BandPass: b0 = alpha; b1 = 0.0f; b2 = -alpha; break;
      case Shape::Peak: {
        // The root of the gain is used because a multiplies above and divides below: 6 dB gives a
        // of about 1.41 and a centre gain of about 2.
        const float a = std::pow(10.0f, gainDb / 40.0f);
        b0 = 1.0f + alpha * a; b1 = -2.0f * cw; b2 = 1.0f - alpha * a;
        a0 = 1.0f + alpha / a; a2 = 1.0f - alpha / a;
        break;
      }
    }
    b0_ = b0 / a0; b1_ = b1 / a0; b2_ = b2 / a0; a1_ = a1 / a0; a2_ = a2 / a0;
  }

  float Process(float x) {
    const float y = b0_ * x + z1_;
    // z1_ needs the old z2_, so it must be updated first.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float z1_ = 0, z2_ = 0;
};

}  // namespace vantor
