#pragma once
// Phase-accumulating oscillator; saw and square are band-limited (polyBLEP) so
// high notes do not alias into hiss.
#include <cmath>

namespace vantor {

class SynthOscillator {
 public:
  SynthOscillator() = default;
  SynthOscillator(float frequency, float rate, float phase = 0.0f) : phase_(phase) { SetFrequency(frequency, rate); }
  void SetFrequency(float frequency, float rate) { increment_ = frequency / rate; }
  float phase() const { return phase_; }

  float Sine() { return FastSine(Advance()); }

  // sin(2 pi phase) for a phase in cycles, to within 1e-5: plenty for sound, and
  // several times cheaper than the library's.
  static float FastSine(float phase) {
    float x = phase - std::floor(phase + 0.5f);  // -0.5 .. 0.5
    if (x > 0.25f) x = 0.5f - x;
    else if (x < -0.25f) x = -0.5f - x;
    const float x2 = x * x;  // odd polynomial for sin(2 pi x) on -0.25 .. 0.25
    return x * (6.2831853f + x2 * (-41.341702f + x2 * (81.605249f + x2 * (-76.705859f + x2 * 42.058694f))));
  }
  float Saw() {
    const float p = Advance();
    return 2.0f * p - 1.0f - Blep(p);
  }
  float Square(float width = 0.5f) {
    const float p = Advance();
    float v = p < width ? 1.0f : -1.0f;
    v += Blep(p);
    float q = p - width;
    if (q < 0.0f) q += 1.0f;
    return v - Blep(q);
  }
  float Triangle() {
    const float p = Advance();
    return 4.0f * std::fabs(p - 0.5f) - 1.0f;
  }

 private:
  // Returns the phase of this sample, then steps on.
  float Advance() {
    const float p = phase_;
    phase_ += increment_;
    phase_ -= std::floor(phase_);
    return p;
  }
  float Blep(float t) const {
    const float dt = increment_;
    if (t < dt) {
      t /= dt;
      return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
      t = (t - 1.0f) / dt;
      return t * t + t + t + 1.0f;
    }
    return 0.0f;
  }

  float phase_ = 0.0f;
  float increment_ = 0.0f;
};

}  // namespace vantor
