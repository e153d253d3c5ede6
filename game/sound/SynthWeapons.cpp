/*
 * Synthesises gunshots, impacts and the explosion as mono one-shots, mostly from decaying sines
 * with falling pitch plus filtered noise. The shot and hit entry points choose a recipe by number,
 * pass it a generator seeded from that number, then fade the edges and normalise; the explosion
 * does all of this in one function. Pitches that glide are tracked by adding up phase in cycles,
 * so the wave stays continuous as the frequency changes. Fades come before normalising, so the
 * final peak is exact.
 */
#include "game/sound/SynthWeapons.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/audio/SynthBiquad.h"
#include "engine/audio/SynthRandom.h"

namespace vantor::game {
namespace {

constexpr float kTwoPi = 6.2831853f;

// A gunshot: the muzzle's crack, the low thump of the blast, a ring of metal and a tail of echo.
struct Blast {
  float seconds;
  // The decay fields are time constants in seconds, the time to fall to about 37 percent. They are
  // divisors and must not be zero, even for a part whose level is zero.
  float crack, crackDecay, crackHz;
  float thump, thumpFrom, thumpTo, thumpDecay;
  float ring, ringHz, ringDecay;
  float tail, tailDecay, tailHz;
};

SynthBuffer Render(const Blast& b, SynthRandom& random) {
  SynthBuffer out = SynthBuffer::Seconds(1, b.seconds);
  const float rate = static_cast<float>(out.rate());
  SynthBiquad crackFilter = SynthBiquad::HighPass(rate, b.crackHz, 0.8f);
  SynthBiquad tailFilter = SynthBiquad::LowPass(rate, b.tailHz, 0.7f);
  SynthBiquad tailFilter2 = SynthBiquad::LowPass(rate, b.tailHz, 0.7f);
  float phase = 0.0f, ringPhase = 0.0f;
  auto x = out.channel(0);
  for (int i = 0; i < out.frames(); ++i) {
    const float t = i / rate;
    const float noise = random.Bipolar();
    // The pitch falls twice as fast as the loudness. For shot 0 it starts at 190 Hz and after 0.02
    // s is at 70 + 120 * 0.37, about 114 Hz, heading for 70.
    const float f = b.thumpTo + (b.thumpFrom - b.thumpTo) * std::exp(-t / (b.thumpDecay * 0.5f));
    phase += f / rate;
    ringPhase += b.ringHz / rate;
    float v = b.crack * std::exp(-t / b.crackDecay) * crackFilter.Process(noise);
    v += b.thump * std::exp(-t / b.thumpDecay) * std::sin(kTwoPi * phase);
    v += b.ring * std::exp(-t / b.ringDecay) * std::sin(kTwoPi * ringPhase);
    // Crack and tail filter the same noise sample, so the generator advances once per frame. The
    // tail fades in over 5 ms to leave the crack's onset clear.
    v += b.tail * std::exp(-t / b.tailDecay) * tailFilter2.Process(tailFilter.Process(noise)) * std::min(1.0f, t * 200.0f);
    // Squashes loud moments to within 1, so overlapping parts thicken the sound instead of
    // producing stray peaks that would make normalising turn the rest down.
    x[static_cast<size_t>(i)] = std::tanh(1.6f * v);
  }
  return out;
}

SynthBuffer Blaster(SynthRandom& random) {
  SynthBuffer out = SynthBuffer::Seconds(1, 0.32);
  const float rate = static_cast<float>(out.rate());
  auto x = out.channel(0);
  float phase = 0.0f, sub = 0.0f;
  SynthBiquad shimmer = SynthBiquad::HighPass(rate, 4000.0f);
  for (int i = 0; i < out.frames(); ++i) {
    const float t = i / rate;
    const float f = 240.0f + 1700.0f * std::exp(-t * 22.0f);  // the zap falls fast
    phase += f / rate;
    sub += f * 0.5f / rate;
    // The modulation depth dies away, taking the tone from harsh to nearly a pure sine. Leave the
    // phase unwrapped: it is also used times 1.5, so wrapping it at 1 would make the modulator
    // jump half a cycle.
    const float fm = std::sin(kTwoPi * phase + 2.5f * std::exp(-t * 10.0f) * std::sin(kTwoPi * phase * 1.5f));
    // The square runs at half the frequency, an octave below, and its faster decay confines it to
    // the attack.
    const float square = std::sin(kTwoPi * sub) > 0.0f ? 0.3f : -0.3f;
    x[static_cast<size_t>(i)] = std::exp(-t * 11.0f) * (fm + square * std::exp(-t * 30.0f)) +
                                0.2f * std::exp(-t * 60.0f) * shimmer.Process(random.Bipolar());
  }
  return out;
}

SynthBuffer Rocket(SynthRandom& random) {
  SynthBuffer out = SynthBuffer::Seconds(1, 0.9);
  const float rate = static_cast<float>(out.rate());
  auto x = out.channel(0);
  SynthBiquad hiss;
  float phase = 0.0f;
  for (int i = 0; i < out.frames(); ++i) {
    const float t = i / rate;
    // Sets the filter at sample 0, before its first use, then every 32 samples; the hiss climbs
    // from 700 to 3300 Hz over half a second.
    if (i % 32 == 0) hiss.Set(SynthBiquad::Shape::BandPass, rate, 700.0f + 2600.0f * std::min(1.0f, t / 0.5f), 1.3f);
    const float f = 50.0f + 60.0f * std::exp(-t * 25.0f);
    phase += f / rate;
    const float thump = std::exp(-t * 14.0f) * std::sin(kTwoPi * phase);
    const float burn = std::min(1.0f, t * 40.0f) * std::exp(-t * 3.2f) * hiss.Process(random.Bipolar()) * 2.5f;
    x[static_cast<size_t>(i)] = std::tanh(1.4f * (thump + burn));
  }
  return out;
}

// Struck metal: a few inharmonic modes ringing down after a bright tick.
SynthBuffer Clank(SynthRandom& random) {
  SynthBuffer out = SynthBuffer::Seconds(1, 0.45);
  const float rate = static_cast<float>(out.rate());
  const float ratios[] = {1.0f, 2.76f, 5.40f, 8.93f};
  const float levels[] = {1.0f, 0.65f, 0.4f, 0.25f};
  const float decays[] = {0.16f, 0.1f, 0.06f, 0.035f};
  SynthBiquad tick = SynthBiquad::HighPass(rate, 3000.0f);
  auto x = out.channel(0);
  for (int i = 0; i < out.frames(); ++i) {
    const float t = i / rate;
    float v = 0.8f * std::exp(-t * 400.0f) * tick.Process(random.Bipolar());
    // The modes keep a fixed pitch, so the sine can be computed from time directly. The second
    // sits at 620 * 2.76, about 1711 Hz, and higher ones die sooner. The count of 4 must match all
    // three tables.
    for (int k = 0; k < 4; ++k) v += levels[k] * std::exp(-t / decays[k]) * std::sin(kTwoPi * 620.0f * ratios[k] * t);
    x[static_cast<size_t>(i)] = v;
  }
  return out;
}

SynthBuffer Thud(SynthRandom& random) {
  SynthBuffer out = SynthBuffer::Seconds(1, 0.25);
  const float rate = static_cast<float>(out.rate());
  SynthBiquad body = SynthBiquad::LowPass(rate, 700.0f, 0.8f);
  auto x = out.channel(0);
  float phase = 0.0f;
  for (int i = 0; i < out.frames(); ++i) {
    const float t = i / rate;
    // The pitch drops from 130 towards 60 Hz, with a time constant of about 33 ms.
    phase += (60.0f + 70.0f * std::exp(-t * 30.0f)) / rate;
    x[static_cast<size_t>(i)] = std::exp(-t * 18.0f) * std::sin(kTwoPi * phase) +
                                0.9f * std::exp(-t * 30.0f) * body.Process(random.Bipolar());
  }
  return out;
}

SynthBuffer Ricochet(SynthRandom& random) {
  SynthBuffer out = SynthBuffer::Seconds(1, 0.45);
  const float rate = static_cast<float>(out.rate());
  SynthBiquad sparks = SynthBiquad::HighPass(rate, 4500.0f);
  auto x = out.channel(0);
  float phase = 0.0f;
  for (int i = 0; i < out.frames(); ++i) {
    const float t = i / rate;
    phase += (1350.0f + 2100.0f * std::exp(-t * 9.0f)) / rate;  // the whine of a bullet glancing off
    x[static_cast<size_t>(i)] = 0.7f * std::min(1.0f, t * 300.0f) * std::exp(-t * 7.0f) * std::sin(kTwoPi * phase) +
                                0.6f * std::exp(-t * 45.0f) * sparks.Process(random.Bipolar());
  }
  return out;
}

}  // namespace

// Accepts kinds 0 to 4 and throws for others. Seeding by kind gives each weapon its own noise,
// independent of the order in which shots are made.
SynthBuffer SynthesizeShot(int kind) {
  SynthRandom random("shot_" + std::to_string(kind));
  SynthBuffer out = [&] {
    switch (kind) {
      case 0: return Render({0.35f, 1.0f, 0.018f, 1500.0f, 0.8f, 190.0f, 70.0f, 0.04f, 0.12f, 2600.0f, 0.03f, 0.35f, 0.1f, 2500.0f}, random);
      case 1: return Render({0.22f, 1.0f, 0.01f, 2200.0f, 0.6f, 230.0f, 90.0f, 0.025f, 0.1f, 3400.0f, 0.02f, 0.25f, 0.05f, 4000.0f}, random);
      // This shot has no ring, but its decay stays at 1: a zero would give 0 / 0 at the first
      // sample and put NaN in the output.
      case 2: return Render({1.4f, 0.8f, 0.04f, 600.0f, 1.2f, 110.0f, 36.0f, 0.3f, 0.0f, 1.0f, 1.0f, 0.7f, 0.4f, 900.0f}, random);
      case 3: return Blaster(random);
      case 4: return Rocket(random);
      default: throw std::out_of_range("shot kind " + std::to_string(kind));
    }
  }();
  // Short shots get a proportionate fade: 0.22 s gives 66 ms, while anything from about 0.27 s up
  // gets the full 80 ms.
  out.FadeEdges(0.0005, std::min(0.08, out.seconds() * 0.3));
  out.NormalizePeak(0.9f);
  return out;
}

// Accepts kinds 0 to 2 and throws for others. The fixed 50 ms fade fits because the shortest
// recipe lasts 0.25 s.
SynthBuffer SynthesizeHit(int kind) {
  SynthRandom random("hit_" + std::to_string(kind));
  SynthBuffer out = [&] {
    switch (kind) {
      case 0: return Clank(random);
      case 1: return Thud(random);
      case 2: return Ricochet(random);
      default: throw std::out_of_range("hit kind " + std::to_string(kind));
    }
  }();
  out.FadeEdges(0.0005, 0.05);
  out.NormalizePeak(0.85f);
  return out;
}

SynthBuffer SynthesizeExplosion() {
  SynthRandom random("explosion");
  SynthBuffer out = SynthBuffer::Seconds(1, 2.8);
  const float rate = static_cast<float>(out.rate());
  SynthBiquad rumble = SynthBiquad::LowPass(rate, 320.0f, 0.8f), rumble2 = SynthBiquad::LowPass(rate, 320.0f, 0.8f);
  SynthBiquad bodyBand = SynthBiquad::BandPass(rate, 900.0f, 0.9f);
  SynthBiquad debrisBand = SynthBiquad::HighPass(rate, 2500.0f);
  auto x = out.channel(0);
  float phase = 0.0f, swell = 0.0f, swellTarget = 1.0f;
  for (int i = 0; i < out.frames(); ++i) {
    const float t = i / rate;
    const float noise = random.Bipolar();
    if (i % 2048 == 0) swellTarget = random.Range(0.55f, 1.0f);  // the fireball billows unevenly
    // Moves 0.2 percent of the remaining distance per sample, covering about 98 percent before the
    // next target is drawn 2048 samples later, so the level billows without steps.
    swell += (swellTarget - swell) * 0.002f;
    phase += (28.0f + 45.0f * std::exp(-t * 4.0f)) / rate;
    float v = 1.2f * std::exp(-t * 70.0f) * noise;                                       // the crack
    v += 1.1f * std::exp(-t * 2.2f) * std::min(1.0f, t * 150.0f) * std::sin(kTwoPi * phase);  // the boom
    v += 3.2f * swell * std::exp(-t * 1.3f) * std::min(1.0f, t * 60.0f) * rumble2.Process(rumble.Process(noise));
    v += 0.8f * std::exp(-t * 5.0f) * bodyBand.Process(noise);
    x[static_cast<size_t>(i)] = v;
  }
  // Debris falling back: short bright grains, fewer and softer as it settles.
  for (int g = 0; g < 28; ++g) {
    // The exponent crowds grains towards the start: a draw of 0.5 lands at about 0.81 s rather
    // than 1.15 s. The latest possible start is 2.15 s, well inside the buffer.
    const float when = 0.15f + 2.0f * std::pow(random.Uniform(), 1.6f);
    const float size = 0.35f * std::exp(-when * 1.2f) * random.Range(0.4f, 1.0f);
    const int length = static_cast<int>(random.Range(0.004f, 0.02f) * rate);
    const long start = static_cast<long>(when * rate);
    for (int i = 0; i < length; ++i)
      out.Add(0, start + i, size * std::exp(-static_cast<float>(i) / (length * 0.3f)) * debrisBand.Process(random.Bipolar()));
  }
  // Saturates after the debris is added, so blast and grains are squeezed together; x views the
  // same samples that Add wrote to.
  for (float& v : x) v = std::tanh(1.3f * v);
  out.FadeEdges(0.0005, 0.4);
  out.NormalizePeak(0.9f);
  return out;
}

}  // namespace vantor::game
