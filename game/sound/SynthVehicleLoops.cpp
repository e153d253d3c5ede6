#include "game/sound/SynthVehicleLoops.h"

#include <cmath>

#include "engine/audio/SynthBiquad.h"
#include "engine/audio/SynthRandom.h"

namespace vantor::game {
namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr int kWarmup = SynthBuffer::kRate / 2;
}  // namespace

SynthBuffer SynthesizeBoostLoop() {
  const int rate = SynthBuffer::kRate;
  SynthBuffer out = SynthBuffer::Seconds(1, 2.0);
  const int n = out.frames();
  SynthRandom random("boost");
  for (float& v : out.channel(0)) v = random.Bipolar();

  // A band of air sweeping slowly up and down, over a low roar.
  SynthBiquad rush, roar = SynthBiquad::LowPass(rate, 140.0f, 0.9f), roar2 = SynthBiquad::LowPass(rate, 140.0f, 0.9f);
  int i = n - kWarmup;  // the warm-up pass hears the end of the loop
  out.ProcessLoop(0, kWarmup, [&](float x) {
    const int at = i++ % n;
    if (at % 32 == 0) {
      const float t = static_cast<float>(at) / n;  // 0..1 around the loop
      const float centre = 1100.0f + 450.0f * std::sin(kTwoPi * t) + 180.0f * std::sin(kTwoPi * 3.0f * t + 1.3f);
      rush.Set(SynthBiquad::Shape::BandPass, rate, centre, 1.1f);
    }
    return 1.4f * rush.Process(x) + 2.2f * roar2.Process(roar.Process(x));
  });

  // The turbine's whine, wavering a little.
  auto x = out.channel(0);
  double phase = 0.0;
  for (int k = 0; k < n; ++k) {
    const double t = static_cast<double>(k) / n;
    const double f = 2400.0 * (1.0 + 0.01 * std::sin(2.0 * 3.14159265358979 * 4.0 * t));
    x[static_cast<size_t>(k)] += 0.05f * static_cast<float>(std::sin(phase));
    phase += 2.0 * 3.14159265358979 * f / rate;
  }
  out.NormalizePeak(0.8f);
  return out;
}

SynthBuffer SynthesizeDriftLoop() {
  const int rate = SynthBuffer::kRate;
  SynthBuffer out = SynthBuffer::Seconds(1, 1.5);
  const int n = out.frames();
  SynthRandom random("drift");

  // The squeal: a rubbery tone whose pitch and strength waver as the grip slips.
  const double base = 1150.0;  // 1725 whole cycles in 1.5 s; the wavering averages out over the loop
  auto x = out.channel(0);
  double phase = 0.0;
  for (int k = 0; k < n; ++k) {
    const double t = static_cast<double>(k) / n;
    const double wobble = 0.05 * std::sin(kTwoPi * 3.0 * t) + 0.025 * std::sin(kTwoPi * 7.0 * t + 0.8);
    const float grip = 0.7f + 0.18f * static_cast<float>(std::sin(kTwoPi * 5.0 * t)) +
                       0.12f * static_cast<float>(std::sin(kTwoPi * 11.0 * t + 2.0));
    const float s = static_cast<float>(std::sin(phase));
    x[static_cast<size_t>(k)] = grip * (s + 0.35f * static_cast<float>(std::sin(2.0 * phase)) +
                                        0.12f * static_cast<float>(std::sin(3.0 * phase + 0.5)));
    phase += 2.0 * 3.14159265358979 * base * (1.0 + wobble) / rate;
  }

  // Rubber hiss under the tone.
  SynthBuffer hiss(1, n);
  for (float& v : hiss.channel(0)) v = random.Bipolar();
  SynthBiquad band = SynthBiquad::BandPass(rate, 3200.0f, 1.3f);
  hiss.ProcessLoop(0, kWarmup, [&](float v) { return band.Process(v); });
  auto h = hiss.channel(0);
  for (int k = 0; k < n; ++k) x[static_cast<size_t>(k)] += 0.5f * h[static_cast<size_t>(k)];
  out.NormalizePeak(0.75f);
  return out;
}

}  // namespace vantor::game
