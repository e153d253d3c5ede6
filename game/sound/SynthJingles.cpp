/*
 * Renders each cue into a fresh mono buffer, either by playing notes on the shared instruments or
 * by computing samples directly from oscillators, filtered noise and decaying envelopes. Most cues
 * then go through a common finishing step that fades the edges and sets the peak, while the click
 * does this itself with shorter times. Noise comes from generators seeded with a fixed name per
 * cue, and the order of draws within a cue is part of its sound. Buffer lengths are chosen by hand
 * to leave room for the last note to die away.
 */
#include "game/sound/SynthJingles.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SynthBiquad.h"
#include "engine/audio/SynthInstruments.h"
#include "engine/audio/SynthRandom.h"

namespace vantor::game {
namespace {

using synth::MidiToHz;
using synth::Note;
constexpr float kTwoPi = 6.2831853f;

// Fades before normalising, so the peak is measured on what will be heard. The fade-out is a fifth
// of the length, capped at 50 ms; the cap applies from 0.25 s upward.
SynthBuffer Finish(SynthBuffer out, float peak) {
  out.FadeEdges(0.0005, std::min(0.05, out.seconds() * 0.2));
  out.NormalizePeak(peak);
  return out;
}

// Notes in semitones from a root, spaced evenly in time.
void Arpeggio(SynthBuffer& out, synth::Instrument instrument, float root,
              std::initializer_list<int> steps, double start, double spacing, double length, float gain) {
  // Length is independent of spacing, so notes may overlap: Health starts one every 0.06 s and
  // holds each for 0.45 s.
  double t = start;
  for (int s : steps) {
    synth::Play(out, instrument, {t, length, MidiToHz(root + s), gain, 0.0f});
    t += spacing;
  }
}

SynthBuffer Health() {
  SynthBuffer out = SynthBuffer::Seconds(1, 0.8);
  Arpeggio(out, synth::Bell, 79.0f, {0, 4, 7, 12}, 0.0, 0.06, 0.45, 0.6f);  // G major rising: mended
  synth::Play(out, synth::Pad, {0.0, 0.35, MidiToHz(67.0f), 0.25f, 0.0f});
  return Finish(std::move(out), 0.8f);
}

SynthBuffer Shield() {
  SynthBuffer out = SynthBuffer::Seconds(1, 0.95);
  const float rate = static_cast<float>(out.rate());
  SynthRandom random("pickup_shield");
  SynthBiquad sweep;
  float a = 0.0f, b = 0.0f, c = 0.0f;
  auto x = out.channel(0);
  for (int i = 0; i < out.frames(); ++i) {
    const float t = i / rate;
    // Retuning once per 32 samples saves recomputing the coefficients each time. Sample 0 is
    // included, so the filter is set before its first use. The centre climbs from 300 to 3500 Hz
    // in 0.45 s.
    if (i % 32 == 0) sweep.Set(SynthBiquad::Shape::BandPass, rate, 300.0f + 3200.0f * std::min(1.0f, t / 0.45f), 4.0f);
    const float env = std::min(1.0f, t * 12.0f) * std::exp(-t * 3.5f);
    // A force field powering up: a rising sweep of air over a beating, shimmering chord.
    a += 440.0f / rate;
    b += 443.0f * 1.5f / rate;
    c += 880.0f * 1.003f / rate;
    // The tones sit at 440, 664.5 and 882.64 Hz, just off a 2:3:4 ratio, so their phases keep
    // drifting and the chord never settles into a fixed waveform.
    const float hum = std::sin(kTwoPi * a) + 0.7f * std::sin(kTwoPi * b) + 0.5f * std::sin(kTwoPi * c);
    x[static_cast<size_t>(i)] = env * (0.35f * hum * std::min(1.0f, t * 4.0f) + 1.5f * sweep.Process(random.Bipolar()));
  }
  return Finish(std::move(out), 0.8f);
}

SynthBuffer AttackRange() {
  SynthBuffer out = SynthBuffer::Seconds(1, 0.9);
  // A sonar ping reaching out, answered twice.
  for (int echo = 0; echo < 3; ++echo)
    synth::Play(out, synth::Bell, {0.19 * echo, 0.35, MidiToHz(81.0f), std::pow(0.45f, static_cast<float>(echo)), 0.0f});
  // An octave above the ping, on the first strike only; the echoes stay plain, at gains of 0.45
  // and about 0.2.
  synth::Play(out, synth::Bell, {0.0, 0.2, MidiToHz(93.0f), 0.2f, 0.0f});
  return Finish(std::move(out), 0.8f);
}

SynthBuffer AttackDamage() {
  SynthBuffer out = SynthBuffer::Seconds(1, 0.75);
  const float rate = static_cast<float>(out.rate());
  auto x = out.channel(0);
  float phase[3] = {0, 0, 0};
  const float notes[3] = {40.0f, 47.0f, 52.0f};  // E power chord, low and heavy
  SynthBiquad tone = SynthBiquad::LowPass(rate, 2200.0f, 1.0f);
  for (int i = 0; i < out.frames(); ++i) {
    const float t = i / rate;
    // The exponent runs from -5 semitones to 0 over 0.12 s, so the frequency starts at about 0.75
    // of its target and then holds.
    const float rise = std::pow(2.0f, (std::min(t, 0.12f) / 0.12f * 5.0f - 5.0f) / 12.0f);  // slides up a fourth into place
    float v = 0.0f;
    for (int k = 0; k < 3; ++k) {
      phase[k] += MidiToHz(notes[k]) * rise / rate;
      // Keeping the phase within 0 to 1 is what makes the next line a sawtooth: 0.25 gives -0.5.
      // Adding up the phase, rather than multiplying by time, keeps the wave unbroken while the
      // pitch slides.
      phase[k] -= std::floor(phase[k]);
      v += 2.0f * phase[k] - 1.0f;
    }
    const float env = std::min(1.0f, t * 80.0f) * std::exp(-t * 3.0f);
    x[static_cast<size_t>(i)] = env * std::tanh(2.5f * tone.Process(v / 3.0f));
  }
  synth::Place(out, synth::Kick(rate), 0.0, 0.8f, 0.0f);
  return Finish(std::move(out), 0.85f);
}

SynthBuffer AttackSpeed() {
  SynthBuffer out = SynthBuffer::Seconds(1, 0.55);
  Arpeggio(out, synth::Pluck, 76.0f, {0, 4, 7, 12, 16, 19, 24}, 0.0, 0.035, 0.05, 0.6f);  // a quick run up
  return Finish(std::move(out), 0.8f);
}

}  // namespace

const char* ToString(SynthPickUp kind) {
  switch (kind) {
    case SynthPickUp::Health: return "health";
    case SynthPickUp::Shield: return "shield";
    case SynthPickUp::AttackRange: return "attack_range";
    case SynthPickUp::AttackDamage: return "attack_damage";
    case SynthPickUp::AttackSpeed: return "attack_speed";
  }
  return "?";
}

// A value outside the enum falls back to the health cue instead of failing.
SynthBuffer SynthesizePickUp(SynthPickUp kind) {
  switch (kind) {
    case SynthPickUp::Health: return Health();
    case SynthPickUp::Shield: return Shield();
    case SynthPickUp::AttackRange: return AttackRange();
    case SynthPickUp::AttackDamage: return AttackDamage();
    case SynthPickUp::AttackSpeed: return AttackSpeed();
  }
  return Health();
}

SynthBuffer SynthesizeLevelUp() {
  SynthBuffer out = SynthBuffer::Seconds(1, 1.3);
  Arpeggio(out, synth::Brass, 72.0f, {0, 4, 7}, 0.0, 0.09, 0.08, 0.5f);
  // The run's three notes are 0.09 s apart, so the chord at 0.27 s lands where a fourth would.
  // Changing the spacing means moving these starts too.
  for (int s : {0, 4, 7, 12}) synth::Play(out, synth::Brass, {0.27, 0.55, MidiToHz(72.0f + s), 0.35f, 0.0f});
  synth::Play(out, synth::Bell, {0.27, 0.6, MidiToHz(96.0f), 0.2f, 0.0f});
  return Finish(std::move(out), 0.85f);
}

SynthBuffer SynthesizeClick() {
  SynthBuffer out = SynthBuffer::Seconds(1, 0.04);
  const float rate = static_cast<float>(out.rate());
  SynthRandom random("click");
  SynthBiquad snap = SynthBiquad::HighPass(rate, 4000.0f);
  auto x = out.channel(0);
  for (int i = 0; i < out.frames(); ++i) {
    const float t = i / rate;
    x[static_cast<size_t>(i)] = std::exp(-t * 160.0f) * std::sin(kTwoPi * 1900.0f * t) +
                                0.4f * std::exp(-t * 350.0f) * std::sin(kTwoPi * 3800.0f * t) +
                                0.5f * std::exp(-t * 1500.0f) * snap.Process(random.Bipolar());
  }
  // At 40 ms the cue is too short for the shared finish to suit it: that would fade out over 8 ms,
  // where this takes 10.
  out.FadeEdges(0.0003, 0.01);
  out.NormalizePeak(0.7f);
  return out;
}

SynthBuffer SynthesizeBuy() {
  SynthBuffer out = SynthBuffer::Seconds(1, 0.9);
  const float rate = static_cast<float>(out.rate());
  SynthRandom random("buy");
  // The till drawer's rattle, then two bright coin chimes.
  SynthBiquad rattle = SynthBiquad::BandPass(rate, 5200.0f, 1.5f);
  auto x = out.channel(0);
  // Just the first 80 ms carry the rattle, which has decayed to about 3 percent by then. The first
  // chime enters at 0.03 s, while it still sounds.
  for (int i = 0; i < static_cast<int>(0.08f * rate); ++i) {
    const float t = i / rate;
    x[static_cast<size_t>(i)] += 0.8f * std::exp(-t * 45.0f) * rattle.Process(random.Bipolar());
  }
  synth::Play(out, synth::Bell, {0.03, 0.3, MidiToHz(83.0f), 0.7f, 0.0f});
  synth::Play(out, synth::Bell, {0.12, 0.6, MidiToHz(88.0f), 0.8f, 0.0f});
  return Finish(std::move(out), 0.85f);
}

SynthBuffer SynthesizeSpin() {
  SynthBuffer out = SynthBuffer::Seconds(1, 5.6);
  const float rate = static_cast<float>(out.rate());
  SynthRandom random("spin");
  // The wheel turns 44 segments in five seconds, fast at first and easing out
  // (1 - (1 - t)^5); a tick sounds as each peg passes the pointer.
  const double wait = 0.25, turning = 5.0;
  const int segments = 44;
  // Rendered once and mixed in for each peg, so all ticks share the same noise and differ in level
  // alone.
  SynthBuffer tick = SynthBuffer::Seconds(1, 0.03);
  {
    SynthBiquad wood = SynthBiquad::BandPass(rate, 2600.0f, 2.5f);
    auto t = tick.channel(0);
    for (int i = 0; i < tick.frames(); ++i) {
      const float s = i / rate;
      t[static_cast<size_t>(i)] = std::exp(-s * 220.0f) * (2.0f * wood.Process(random.Bipolar()) + 0.6f * std::sin(kTwoPi * 1400.0f * s));
    }
  }
  for (int k = 1; k <= segments; ++k) {
    const double progress = static_cast<double>(k) / segments;  // 1 - (1 - u)^5 = progress
    // Inverts the easing curve to find when a peg passes. Peg 1 gives u of about 0.0046, 23 ms
    // into the turn; peg 43 gives 0.53, about 2.65 s; peg 44 gives 1, the full 5 s. Early ticks
    // are closer together than the 30 ms tick is long, so they overlap.
    const double u = 1.0 - std::pow(1.0 - progress, 0.2);
    out.Mix(tick, std::lround((wait + u * turning) * rate), 0.5f + 0.5f * static_cast<float>(1.0 - u));
  }
  // A faint whirr that slows with the wheel.
  SynthBiquad whirr = SynthBiquad::BandPass(rate, 700.0f, 0.8f);
  auto x = out.channel(0);
  for (int i = 0; i < out.frames(); ++i) {
    const double t = i / static_cast<double>(rate) - wait;
    if (t < 0.0 || t > turning) continue;
    // The slope of the easing curve, scaled to start at 1, so the whirr follows the same motion as
    // the ticks: halfway through the time it is down to 0.0625.
    const float speed = static_cast<float>(std::pow(1.0 - t / turning, 4.0));
    x[static_cast<size_t>(i)] += 0.12f * speed * std::min(1.0f, static_cast<float>(t) * 20.0f) * whirr.Process(random.Bipolar());
  }
  return Finish(std::move(out), 0.75f);
}

SynthBuffer SynthesizeWin() {
  SynthBuffer out = SynthBuffer::Seconds(1, 1.9);
  SynthRandom random("win");
  Arpeggio(out, synth::Pluck, 72.0f, {0, 4, 7, 12}, 0.0, 0.085, 0.09, 0.6f);
  // Starts at 0.34 s, four steps of 0.085 s, so the chord follows straight on from the run.
  for (int s : {0, 4, 7, 12, 16}) synth::Play(out, synth::Bell, {0.34, 1.1, MidiToHz(72.0f + s), 0.3f, 0.0f});
  synth::Play(out, synth::Brass, {0.34, 0.8, MidiToHz(60.0f), 0.35f, 0.0f});
  // Steps of a major pentatonic scale, so random picks agree with the C major chord. The bound 5
  // passed to Int below matches the number of entries and must change with it.
  const int sparkle[] = {0, 2, 4, 7, 9};
  for (int k = 0; k < 9; ++k)  // glitter on top
    synth::Play(out, synth::Bell, {0.4 + 0.1 * k, 0.25, MidiToHz(96.0f + sparkle[random.Int(0, 5)]), 0.12f, 0.0f});
  return Finish(std::move(out), 0.85f);
}

SynthBuffer SynthesizeLose() {
  SynthBuffer out = SynthBuffer::Seconds(1, 2.2);
  // Three falling steps and a long sagging last note.
  const float steps[] = {67.0f, 66.0f, 65.0f};
  for (int k = 0; k < 3; ++k) synth::Play(out, synth::Brass, {0.32 * k, 0.26, MidiToHz(steps[k]), 0.6f, 0.0f});
  const float rate = static_cast<float>(out.rate());
  SynthBuffer last = SynthBuffer::Seconds(1, 1.3);
  {
    float phase = 0.0f;
    SynthBiquad mute = SynthBiquad::LowPass(rate, 900.0f, 1.4f);
    auto x = last.channel(0);
    for (int i = 0; i < last.frames(); ++i) {
      const float t = i / rate;
      // A drop of 3 percent over 1.1 s is about half a semitone, from roughly 330 to 320 Hz.
      const float bend = 1.0f - 0.03f * std::min(1.0f, t / 1.1f);  // sags a little
      const float wobble = 1.0f + 0.012f * std::sin(kTwoPi * 5.5f * t) * std::min(1.0f, t * 2.0f);
      phase += MidiToHz(64.0f) * bend * wobble / rate;
      phase -= std::floor(phase);
      x[static_cast<size_t>(i)] = synth::Adsr(t, 1.0f, 0.03f, 0.3f, 0.8f, 0.3f) * mute.Process(2.0f * phase - 1.0f);
    }
  }
  // The short notes start 0.32 s apart, so 0.96 s is the next step in the same rhythm, and its
  // pitch, 64, continues the fall by semitones.
  out.Mix(last, std::lround(0.96 * rate), 0.7f);
  return Finish(std::move(out), 0.8f);
}

}  // namespace vantor::game
