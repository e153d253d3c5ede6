/*
 * Builds one second of engine sound for a given character and layer. Firing pulses are laid down
 * first, along with an envelope marking where they fall; the pulses pass through the exhaust
 * filters, are saturated, and then take on noise shaped by that envelope, plus whine and coasting
 * pops where they apply. The pulse buffer carries the whole mix and is what gets returned. Pulses,
 * noise and pops draw in turn from one seeded generator, so reordering those stages changes the
 * result for a given seed.
 */
#include "game/sound/SynthEngineLoop.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SynthBiquad.h"
#include "engine/audio/SynthRandom.h"

namespace vantor::game {
namespace {

constexpr float kTwoPi = 6.2831853f;
// Each filter first hears the last quarter second of the loop, so its state at sample 0 matches
// what the end leaves behind; a cold start would click at the seam.
constexpr int kWarmup = SynthBuffer::kRate / 4;

// Idle counts as off load: it takes the coasting settings, then its own adjustments on top.
bool OnLoad(SynthEngineLayer layer) {
  return layer == SynthEngineLayer::HighOn || layer == SynthEngineLayer::MediumOn || layer == SynthEngineLayer::LowOn;
}

// The rate must be a whole number for a one-second loop to close. At two crank turns per cycle, 55
// cycles a second is 55 * 2 * 60 = 6600 rpm.
int CycleHz(const SynthEngineCharacter& e, SynthEngineLayer layer) {
  switch (layer) {
    case SynthEngineLayer::HighOn:
    case SynthEngineLayer::HighOff: return e.highHz;
    case SynthEngineLayer::MediumOn:
    case SynthEngineLayer::MediumOff: return e.mediumHz;
    case SynthEngineLayer::LowOn:
    case SynthEngineLayer::LowOff: return e.lowHz;
    case SynthEngineLayer::Idle: return e.idleHz;
  }
  return e.idleHz;
}

}  // namespace

const char* ToString(SynthEngineLayer layer) {
  switch (layer) {
    case SynthEngineLayer::HighOn: return "high_on";
    case SynthEngineLayer::HighOff: return "high_off";
    case SynthEngineLayer::MediumOn: return "medium_on";
    case SynthEngineLayer::MediumOff: return "medium_off";
    case SynthEngineLayer::LowOn: return "low_on";
    case SynthEngineLayer::LowOff: return "low_off";
    case SynthEngineLayer::Idle: return "idle";
  }
  return "?";
}

const std::vector<SynthEngineCharacter>& SynthStockEngines() {
  static const std::vector<SynthEngineCharacter> engines = {
      {4, 0.03f, 13, 20, 34, 55, 210.0f, 0.75f, 0.35f, 0.0f, 0, 0.35f},
      {8, 0.14f, 7, 12, 21, 34, 120.0f, 0.45f, 0.5f, 0.0f, 0, 0.7f},
      {6, 0.04f, 12, 18, 31, 52, 260.0f, 0.9f, 0.25f, 0.3f, 37, 0.2f},
  };
  return engines;
}

SynthBuffer SynthesizeEngineLoop(const SynthEngineCharacter& e, SynthEngineLayer layer, uint64_t seed) {
  const int rate = SynthBuffer::kRate;
  const int n = rate;  // one second
  const bool on = OnLoad(layer);
  const bool idle = layer == SynthEngineLayer::Idle;
  const int cycleHz = CycleHz(e, layer);
  SynthRandom random(seed);

  // The cylinders keep their own timing and strength in every recording of an engine.
  SynthRandom cylinderRandom(static_cast<uint64_t>(e.cylinders * 7919) + static_cast<uint64_t>(e.bodyHz));
  // The seed depends on the engine alone, not on the layer or the caller's seed: the stock eight
  // gives 8 * 7919 + 120 = 63472 for all its layers.
  std::vector<float> offset(static_cast<size_t>(e.cylinders)), strength(static_cast<size_t>(e.cylinders));
  for (int j = 0; j < e.cylinders; ++j) {
    offset[static_cast<size_t>(j)] = e.lope * (idle ? 1.5f : 1.0f) * cylinderRandom.Bipolar();
    strength[static_cast<size_t>(j)] = 1.0f + 0.22f * cylinderRandom.Bipolar();
  }

  // Exhaust pulses: a quick rise and a decay, sharper under load.
  SynthBuffer pulses(1, n);
  SynthBuffer breath(1, n);  // how much combustion noise follows each firing
  const float rise = on ? 0.00025f * rate : 0.0006f * rate;
  const float tau = (on ? 0.0011f : 0.0022f) * rate * (idle ? 1.4f : 1.0f);
  // Seven time constants take the pulse below a thousandth of its peak, so cutting it there is
  // inaudible.
  const int pulseLength = static_cast<int>(rise + tau * 7.0f);
  for (int k = 0; k < cycleHz; ++k) {
    for (int j = 0; j < e.cylinders; ++j) {
      // With four cylinders at 55 cycles a second, cylinder 1 of cycle 0 with no offset fires at
      // 0.25 / 55, or 1/220 of the loop. A negative offset on cylinder 0 can start before sample
      // 0, and late pulses run past the end, hence the wrapping Add.
      const double when = (k + (j + offset[static_cast<size_t>(j)]) / e.cylinders) / cycleHz * n;
      const long start = static_cast<long>(when);
      const float amplitude = strength[static_cast<size_t>(j)] * (1.0f + 0.07f * random.Bipolar()) * (on ? 1.0f : 0.55f);
      for (int i = 0; i < pulseLength; ++i) {
        const float shape = i < rise ? i / rise : std::exp(-(i - rise) / tau);
        pulses.Add(0, start + i, amplitude * shape, true);
        breath.Add(0, start + i, amplitude * std::exp(-i / (tau * 2.5f)), true);
      }
    }
  }

  // The pipe: resonances, then the muffler's roll-off, opened up under load.
  SynthBiquad dc = SynthBiquad::HighPass(rate, 28.0f);
  SynthBiquad body(SynthBiquad::Shape::Peak, rate, e.bodyHz, 1.4f, 9.0f);
  SynthBiquad overtone(SynthBiquad::Shape::Peak, rate, e.bodyHz * 2.7f, 2.0f, on ? 6.0f : 2.0f);
  const float cutoff = on ? 900.0f + 2600.0f * e.brightness : 450.0f + 500.0f * e.brightness;
  SynthBiquad muffler = SynthBiquad::LowPass(rate, cutoff, 0.8f);
  SynthBiquad muffler2 = SynthBiquad::LowPass(rate, cutoff * 1.3f, 0.7f);
  pulses.ProcessLoop(0, kWarmup, [&](float x) { return muffler2.Process(muffler.Process(overtone.Process(body.Process(dc.Process(x))))); });

  // Combustion and intake noise, breathing with the firings.
  SynthBuffer noise(1, n);
  for (float& v : noise.channel(0)) v = random.Bipolar();
  SynthBiquad rasp = SynthBiquad::BandPass(rate, on ? 1400.0f + 1200.0f * e.brightness : 900.0f, 0.9f);
  SynthBiquad intake = SynthBiquad::BandPass(rate, on ? 3200.0f : 2200.0f, 1.2f);
  noise.ProcessLoop(0, kWarmup, [&](float x) { return rasp.Process(x) + 0.35f * intake.Process(x); });

  auto out = pulses.channel(0);
  auto hiss = noise.channel(0);
  auto envelope = breath.channel(0);
  const float rough = e.roughness * (on ? 0.55f : 0.3f);
  const float air = on ? 0.03f : 0.08f;  // coasting: more rushing air than bark
  const float drive = on ? 2.2f : 1.2f;
  float level = 0.0f;
  for (float v : out) level = std::max(level, std::fabs(v));
  // Scaling the peak to 1 gives each engine the same saturation whatever its filters did to the
  // level; silence keeps a factor of 1 to avoid dividing by zero. Under load, half level becomes
  // tanh(1.1) / tanh(2.2), about 0.82, against 0.64 off load.
  const float inv = level > 0.0f ? 1.0f / level : 1.0f;
  for (int i = 0; i < n; ++i) {
    const size_t s = static_cast<size_t>(i);
    const float bark = std::tanh(drive * out[s] * inv) / std::tanh(drive);
    out[s] = bark + hiss[s] * (rough * envelope[s] + air);
  }

  if (e.whine > 0.0f) {
    // A product of whole numbers, so the whine and its octave also close after one second: 52 * 37
    // = 1924 Hz for the six at high revs.
    const float whineHz = static_cast<float>(cycleHz * e.whineRatio);
    const float whineLevel = e.whine * (on ? 0.12f : 0.07f);
    for (int i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / rate;
      out[static_cast<size_t>(i)] += whineLevel * (std::sin(kTwoPi * whineHz * t) + 0.3f * std::sin(kTwoPi * 2.0f * whineHz * t));
    }
  }

  // Unburnt fuel popping in the pipe when the throttle is shut.
  if (!on && !idle && e.crackle > 0.0f) {
    // Truncated: a crackle of 0.7 gives 7 pops, 0.2 gives 3.
    const int pops = static_cast<int>(2 + e.crackle * 8.0f);
    SynthBiquad popTone = SynthBiquad::BandPass(rate, 1700.0f, 1.5f);
    SynthBuffer crackle(1, n);
    for (int p = 0; p < pops; ++p) {
      const long at = random.Int(0, n);
      const float size = random.Range(0.4f, 1.0f) * e.crackle * 2.2f;
      const int length = static_cast<int>(0.004f * rate);
      for (int i = 0; i < length; ++i) crackle.Add(0, at + i, size * random.Bipolar() * std::exp(-i / (0.0008f * rate)), true);
    }
    crackle.ProcessLoop(0, kWarmup, [&](float x) { return popTone.Process(x); });
    auto c = crackle.channel(0);
    for (int i = 0; i < n; ++i) out[static_cast<size_t>(i)] += c[static_cast<size_t>(i)];
  }

  // Saturating a lopsided wave shifts its mean, so the offset is removed again here, before the
  // peak is measured.
  SynthBiquad finalDc = SynthBiquad::HighPass(rate, 25.0f);
  SynthBiquad topEnd = SynthBiquad::LowPass(rate, 9000.0f);
  pulses.ProcessLoop(0, kWarmup, [&](float x) { return topEnd.Process(finalDc.Process(x)); });
  pulses.NormalizePeak(on ? 0.85f : (idle ? 0.7f : 0.6f));
  return pulses;
}

}  // namespace vantor::game
