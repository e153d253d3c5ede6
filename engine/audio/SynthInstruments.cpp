/*
 * Renders single notes and drum hits as mono samples and adds them to a buffer. Play calls an
 * instrument at the buffer's own rate and hands the result to Place, which applies start, gain and
 * pan. The pitched instruments combine oscillators, often a filter, and an envelope, and run past
 * the note's length so its tail can fade. The drums take no Note and shape themselves with falling
 * exponentials.
 */
#include "engine/audio/SynthInstruments.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/SynthBiquad.h"
#include "engine/audio/SynthOscillator.h"

namespace vantor::synth {
namespace {

constexpr float kTwoPi = 6.2831853f;

// Per-sample factor of an exponential fall with this time constant in seconds.
float Decay(float seconds, float rate) { return std::exp(-1.0f / (seconds * rate)); }

// Even a drum hit takes a millisecond to arrive; an instant start would click.
float Onset(int i, float rate) { return std::min(1.0f, static_cast<float>(i) / (0.001f * rate)); }

// One note rendered on its own, centred and at full level.
class Voice {
 public:
  // Holds at least one sample, even for a zero or negative duration.
  Voice(float rate, double seconds) : rate_(rate), samples_(static_cast<size_t>(std::max(1.0, seconds * rate)), 0.0f) {}
  float rate() const { return rate_; }
  int size() const { return static_cast<int>(samples_.size()); }
  float& operator[](int i) { return samples_[static_cast<size_t>(i)]; }
  // Moves the samples out and leaves the voice empty, so it has to be the last call.
  std::vector<float> Take() { return std::move(samples_); }

 private:
  float rate_;
  std::vector<float> samples_;
};

}  // namespace

// Uses the same pan law as SynthBuffer::Mix, so a centred note keeps its gain on both sides. A
// mono buffer ignores pan.
void Place(SynthBuffer& out, std::span<const float> samples, double start, float gain, float pan, bool wrap) {
  const long offset = std::lround(start * out.rate());
  if (out.channels() == 1) {
    out.AddSpan(0, offset, samples, gain, wrap);
    return;
  }
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
  out.AddSpan(0, offset, samples, gain * std::cos(angle) * 1.41421356f, wrap);
  out.AddSpan(1, offset, samples, gain * std::sin(angle) * 1.41421356f, wrap);
}

void Play(SynthBuffer& out, Instrument instrument, const Note& note, bool wrap) {
  Place(out, instrument(note, static_cast<float>(out.rate())), note.start, note.gain, note.pan, wrap);
}

// Note 69 is 440 Hz and each 12 notes double it, so 81 gives 880 Hz; fractions fall between the
// keys.
float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// Takes all times in seconds. The release starts from the level reached at length, so a short note
// does not jump: with an attack of 0.1 and a length of 0.05 it falls from 0.5, and halfway through
// the release it is at 0.125. An attack or decay of 0 is skipped, but release is divided by and
// must be above zero.
float Adsr(float t, float length, float attack, float decay, float sustain, float release) {
  if (t < 0.0f) return 0.0f;
  auto held = [&](float u) {
    if (u < attack) return u / attack;
    u -= attack;
    return u < decay ? 1.0f - (1.0f - sustain) * (u / decay) : sustain;
  };
  if (t < length) return held(t);
  const float atRelease = held(length);
  const float r = (t - length) / release;
  return r >= 1.0f ? 0.0f : atRelease * (1.0f - r) * (1.0f - r);
}

// Sums up to five decaying sines, the higher ones quieter and shorter-lived, and those from the
// third up slightly off whole multiples, which gives the metallic colour. Notes under 0.3 s still
// ring as if they lasted that long.
std::vector<float> Bell(const Note& note, float rate) {
  const float ratios[] = {1.0f, 2.0f, 3.01f, 4.17f, 5.43f};
  const float levels[] = {1.0f, 0.5f, 0.28f, 0.16f, 0.08f};
  const float decays[] = {1.0f, 0.6f, 0.35f, 0.22f, 0.14f};
  const float ring = static_cast<float>(std::max(note.length, 0.3));
  Voice v(rate, ring * 1.2 + 0.05);
  for (int k = 0; k < 5; ++k) {
    // Partials near half the rate would fold back as false tones. The ratios rise, so the first
    // one too high ends the loop: at 44100 Hz the limit is 19845 Hz, and a 4000 Hz note keeps four
    // partials.
    if (note.frequency * ratios[k] > v.rate() * 0.45f) break;
    SynthOscillator osc(note.frequency * ratios[k], v.rate());
    const float fall = Decay(ring * decays[k] * 0.45f, v.rate());
    float level = levels[k];
    for (int i = 0; i < v.size(); ++i) {
      // The level climbs over 1/400 s, or 2.5 ms, to avoid a click.
      v[i] += level * std::min(1.0f, i * (400.0f / v.rate())) * osc.Sine();
      level *= fall;
    }
  }
  return v.Take();
}

// Bends the phase of a sine with a second sine an octave up and lets that bending die away. The
// extra 0.6 s of samples covers the 0.5 s release.
std::vector<float> Piano(const Note& note, float rate) {
  const float len = static_cast<float>(note.length);
  Voice v(rate, len + 0.6);
  SynthOscillator modulator(note.frequency * 2.0f, v.rate()), octave(note.frequency * 2.0f, v.rate(), 0.25f);
  const float increment = note.frequency / v.rate();
  const float fall = Decay(1.0f / 6.0f, v.rate());
  // Phase counts in turns, not radians, hence the division of the index by two pi.
  float phase = 0.0f, index = 1.2f / kTwoPi;  // the bark of the hammer fades into a round tone
  for (int i = 0; i < v.size(); ++i) {
    const float env = Adsr(i / v.rate(), len, 0.004f, 1.4f, 0.35f, 0.5f);
    v[i] = env * (SynthOscillator::FastSine(phase + index * modulator.Sine()) + 0.15f * octave.Sine());
    phase += increment;
    // Keeping the phase below 1 stops a long note from losing float precision.
    phase -= std::floor(phase);
    index *= fall;
  }
  return v.Take();
}

// Two slightly detuned saws go through a low-pass that closes quickly. Sustain is 0, so the sound
// is gone about a quarter of a second in, however long the note is.
std::vector<float> Pluck(const Note& note, float rate) {
  const float len = static_cast<float>(note.length);
  Voice v(rate, len + 0.25);
  SynthOscillator saw(note.frequency, v.rate()), detuned(note.frequency * 1.006f, v.rate(), 0.3f);
  SynthBiquad filter;
  for (int i = 0; i < v.size(); ++i) {
    const float t = i / v.rate();
    // Coefficients are renewed every 32 samples to save work, and Set keeps the filter's state, so
    // the sweep runs on without a break. A 440 Hz note starts at 5060 Hz and settles towards 660.
    if (i % 32 == 0)
      filter.Set(SynthBiquad::Shape::LowPass, v.rate(), note.frequency * (1.5f + 10.0f * std::exp(-t * 18.0f)), 1.2f);
    const float env = Adsr(t, len, 0.002f, 0.25f, 0.0f, 0.2f);
    v[i] = env * filter.Process(0.5f * (saw.Saw() + detuned.Saw()));
  }
  return v.Take();
}

// The saws sit 0.4 percent either side of the note and beat slowly, twice a second at 250 Hz. The
// attack lasts 0.7 s, so a 0.35 s note reaches just half level before its release.
std::vector<float> Pad(const Note& note, float rate) {
  const float len = static_cast<float>(note.length);
  const float release = 1.2f;
  Voice v(rate, len + release);
  SynthOscillator a(note.frequency * 0.996f, v.rate()), b(note.frequency * 1.004f, v.rate(), 0.5f);
  SynthBiquad filter = SynthBiquad::LowPass(v.rate(), std::min(note.frequency * 4.0f, 2200.0f), 0.6f);
  for (int i = 0; i < v.size(); ++i) {
    const float t = i / v.rate();
    const float env = Adsr(t, len, 0.7f, 0.5f, 0.8f, release);
    v[i] = env * filter.Process(0.5f * (a.Saw() + b.Saw()));
  }
  return v.Take();
}

// The filter falls from 2380 Hz towards 180 whatever the pitch. The square an octave below
// bypasses it, so the low end stays when the saw has turned dull.
std::vector<float> Bass(const Note& note, float rate) {
  const float len = static_cast<float>(note.length);
  Voice v(rate, len + 0.05);
  SynthOscillator saw(note.frequency, v.rate()), sub(note.frequency * 0.5f, v.rate());
  SynthBiquad filter;
  for (int i = 0; i < v.size(); ++i) {
    const float t = i / v.rate();
    // This sweep is faster than the one in Pluck, so it is renewed twice as often.
    if (i % 16 == 0)
      filter.Set(SynthBiquad::Shape::LowPass, v.rate(), 180.0f + 2200.0f * std::exp(-t * 30.0f), 2.0f);
    const float env = Adsr(t, len, 0.003f, 0.08f, 0.7f, 0.04f);
    v[i] = env * (filter.Process(saw.Saw()) + 0.5f * sub.Square());
  }
  return v.Take();
}

std::vector<float> SoftBass(const Note& note, float rate) {
  const float len = static_cast<float>(note.length);
  Voice v(rate, len + 0.2);
  SynthOscillator sine(note.frequency, v.rate()), tri(note.frequency, v.rate());
  for (int i = 0; i < v.size(); ++i) {
    const float t = i / v.rate();
    v[i] = Adsr(t, len, 0.01f, 0.4f, 0.6f, 0.15f) * (0.8f * sine.Sine() + 0.3f * tri.Triangle());
  }
  return v.Take();
}

std::vector<float> Lead(const Note& note, float rate) {
  const float len = static_cast<float>(note.length);
  Voice v(rate, len + 0.15);
  SynthOscillator square, saw, vibrato(5.5f, v.rate());
  SynthBiquad filter = SynthBiquad::LowPass(v.rate(), std::min(note.frequency * 6.0f, 6000.0f), 0.9f);
  for (int i = 0; i < v.size(); ++i) {
    const float t = i / v.rate();
    // Vibrato waits 0.18 s and is at full depth by 0.43 s, so short notes stay steady.
    const float depth = 0.006f * std::clamp((t - 0.18f) * 4.0f, 0.0f, 1.0f);
    const float f = note.frequency * (1.0f + depth * vibrato.Sine());
    square.SetFrequency(f, v.rate());
    saw.SetFrequency(f * 1.003f, v.rate());
    const float env = Adsr(t, len, 0.006f, 0.12f, 0.75f, 0.1f);
    v[i] = env * filter.Process(0.55f * square.Square(0.4f) + 0.45f * saw.Saw());
  }
  return v.Take();
}

std::vector<float> Flute(const Note& note, float rate) {
  const float len = static_cast<float>(note.length);
  Voice v(rate, len + 0.3);
  SynthOscillator tone, vibrato(4.8f, v.rate());
  // Seeding from pitch and length gives the same note the same breath on each render, without a
  // generator shared between notes.
  SynthRandom breath(static_cast<uint64_t>(note.frequency * 1000.0f) ^ static_cast<uint64_t>(note.length * 1e6));
  SynthBiquad air = SynthBiquad::BandPass(v.rate(), note.frequency * 2.0f, 3.0f);
  for (int i = 0; i < v.size(); ++i) {
    const float t = i / v.rate();
    const float depth = 0.005f * std::clamp((t - 0.25f) * 3.0f, 0.0f, 1.0f);
    tone.SetFrequency(note.frequency * (1.0f + depth * vibrato.Sine()), v.rate());
    const float env = Adsr(t, len, 0.06f, 0.2f, 0.8f, 0.25f);
    const float s = tone.Sine();
    // Cubing a sine adds a little of its third harmonic, which thickens the tone without another
    // oscillator.
    v[i] = env * (s + 0.12f * s * s * s + 0.08f * air.Process(breath.Bipolar()));
  }
  return v.Take();
}

std::vector<float> Brass(const Note& note, float rate) {
  const float len = static_cast<float>(note.length);
  Voice v(rate, len + 0.2);
  SynthOscillator a(note.frequency, v.rate()), b(note.frequency * 1.005f, v.rate(), 0.4f),
      c(note.frequency * 0.995f, v.rate(), 0.7f);
  SynthBiquad filter;
  for (int i = 0; i < v.size(); ++i) {
    const float t = i / v.rate();
    if (i % 32 == 0) {
      // The filter opens as the note speaks, the reverse of Pluck: from 1.2 times the pitch
      // towards 6.2 times.
      const float swell = 1.0f - std::exp(-t * 14.0f);
      filter.Set(SynthBiquad::Shape::LowPass, v.rate(), note.frequency * (1.2f + 5.0f * swell), 1.1f);
    }
    const float env = Adsr(t, len, 0.03f, 0.2f, 0.85f, 0.15f);
    v[i] = env * filter.Process((a.Saw() + b.Saw() + c.Saw()) / 3.0f);
  }
  return v.Take();
}

// A sine drops from 155 Hz towards 45 while it fades. The click is a plain offset that dies within
// milliseconds, not a tone. The phase is left unwrapped, as it stays under 20 turns in 0.35 s.
std::vector<float> Kick(float rate) {
  Voice v(rate, 0.35);
  const float sweepFall = Decay(1.0f / 28.0f, v.rate()), bodyFall = Decay(1.0f / 9.0f, v.rate()),
              clickFall = Decay(1.0f / 600.0f, v.rate());
  float phase = 0.0f, sweep = 110.0f, body = 1.0f, click = 0.4f;
  for (int i = 0; i < v.size(); ++i) {
    phase += (45.0f + sweep) / v.rate();
    v[i] = Onset(i, rate) * (body * SynthOscillator::FastSine(phase) + click);
    sweep *= sweepFall;
    body *= bodyFall;
    click *= clickFall;
  }
  return v.Take();
}

std::vector<float> Snare(float rate, SynthRandom& random) {
  Voice v(rate, 0.22);
  SynthOscillator body(190.0f, v.rate());
  SynthBiquad rattle = SynthBiquad::BandPass(v.rate(), 2200.0f, 0.8f);
  SynthBiquad bright = SynthBiquad::HighPass(v.rate(), 5000.0f);
  const float toneFall = Decay(1.0f / 35.0f, v.rate()), noiseFall = Decay(1.0f / 22.0f, v.rate());
  float tone = 0.6f, noise = 1.0f;
  for (int i = 0; i < v.size(); ++i) {
    // One draw feeds both filters, so rattle and brightness come from the same noise. The
    // generator is the caller's and moves on with every sample, so the order of hits decides how
    // each one sounds.
    const float n = random.Bipolar();
    v[i] = Onset(i, rate) * (tone * body.Sine() + noise * (rattle.Process(n) * 1.6f + 0.3f * bright.Process(n)));
    tone *= toneFall;
    noise *= noiseFall;
  }
  return v.Take();
}

std::vector<float> Hat(float rate, SynthRandom& random, bool open) {
  Voice v(rate, open ? 0.3 : 0.06);
  SynthBiquad hp = SynthBiquad::HighPass(v.rate(), 7000.0f, 0.9f);
  // Length and fall go together: an open hat is down to about 3 percent when its 0.3 s run out, a
  // closed one to under 1 percent after 0.06 s.
  const float fall = Decay(open ? 1.0f / 12.0f : 1.0f / 90.0f, v.rate());
  float level = 1.0f;
  for (int i = 0; i < v.size(); ++i) {
    v[i] = Onset(i, rate) * level * hp.Process(random.Bipolar());
    level *= fall;
  }
  return v.Take();
}

std::vector<float> Shaker(float rate, SynthRandom& random) {
  Voice v(rate, 0.09);
  SynthBiquad bp = SynthBiquad::BandPass(v.rate(), 5500.0f, 1.5f);
  const float fall = Decay(1.0f / 45.0f, v.rate());
  float level = 1.0f;
  for (int i = 0; i < v.size(); ++i) {
    // The rise takes 1/120 s, about 8 ms against the 1 ms of Onset, so the grains swell in rather
    // than strike.
    v[i] = std::min(1.0f, i * (120.0f / v.rate())) * level * bp.Process(random.Bipolar());
    level *= fall;
  }
  return v.Take();
}

}  // namespace vantor::synth
