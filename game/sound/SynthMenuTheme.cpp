/*
 * Composes the title theme from fixed tables of chords, melody and arpeggio steps. Pitched notes
 * are collected in a score while drum hits go straight into the output buffer; the score is then
 * rendered over them, reverb is applied to the sum and the peak is set last. Wrapping is requested
 * at each of these stages, so tails crossing the end carry into the start.
 */
#include <array>

#include "engine/audio/SynthInstruments.h"
#include "engine/audio/SynthReverb.h"
#include "engine/audio/SynthScore.h"
#include "game/sound/SynthMusic.h"

namespace vantor::game {
namespace {

using synth::MidiToHz;

constexpr double kBeat = 60.0 / 80.0;
// The chord table needs a row per bar: rows left out would be filled with zeros and play as note 0
// without a compile error. The melody is timed to end at beat 48, 12 * 4.
constexpr int kBars = 12;

// Pitches are MIDI note numbers, with the tones in rising order so that the arpeggio indices climb
// and fall.
struct Chord {
  int bass;
  std::array<int, 4> tones;
};

// Cmaj7 Am7 Fmaj7 G6, twice, then Dm7 Em7 Fmaj7 Gsus4 leading home.
constexpr Chord kChords[kBars] = {
    {36, {60, 64, 67, 71}}, {33, {57, 60, 64, 67}}, {41, {53, 57, 60, 64}}, {43, {55, 59, 62, 64}},
    {36, {60, 64, 67, 71}}, {33, {57, 60, 64, 67}}, {41, {53, 57, 60, 64}}, {43, {55, 59, 62, 64}},
    {38, {53, 57, 60, 62}}, {40, {52, 55, 59, 62}}, {41, {53, 57, 60, 64}}, {43, {55, 60, 62, 67}},
};

// Beats count from the start of the loop: beat 17.5 falls at 17.5 * 0.75 = 13.125 s.
struct MelodyNote {
  double beat, beats;
  int note;
};

// Enters with the second pass of the progression (beat 16).
constexpr MelodyNote kMelody[] = {
    {16, 1.5, 76}, {17.5, 0.5, 74}, {18, 1, 72}, {19, 1, 67},
    {20, 1, 69}, {21, 1, 72}, {22, 1.5, 76}, {23.5, 0.5, 74},
    {24, 1.5, 77}, {25.5, 0.5, 76}, {26, 1, 72}, {27, 1, 69},
    {28, 1, 71}, {29, 1, 74}, {30, 2, 76},
    {32, 1, 77}, {33, 0.5, 76}, {33.5, 0.5, 74}, {34, 2, 69},
    {36, 1, 79}, {37, 1, 76}, {38, 1.5, 71}, {39.5, 0.5, 74},
    {40, 1, 72}, {41, 0.5, 69}, {41.5, 0.5, 72}, {42, 1, 77}, {43, 1, 76},
    {44, 1.5, 74}, {45.5, 0.5, 72}, {46, 2, 71},
};

// One index into the chord's four tones per half beat, so values must stay within 0 to 3.
constexpr int kArpeggio[8] = {0, 1, 2, 3, 2, 1, 0, 2};

}  // namespace

SynthBuffer SynthesizeMenuTheme() {
  SynthBuffer out = SynthBuffer::Seconds(2, kBars * 4 * kBeat);
  const float rate = static_cast<float>(out.rate());
  SynthRandom random("menu_theme");
  SynthScore score;
  const std::vector<float> kick = synth::Kick(rate);
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kChords[bar];
    const double at = bar * 4 * kBeat;
    const bool intro = bar < 4;
    for (int tone : chord.tones) score.Add(synth::Pad, {at, 4 * kBeat - 0.2, MidiToHz(tone), 0.09f, 0.0f});
    score.Add(synth::SoftBass, {at, 2 * kBeat, MidiToHz(chord.bass), 0.5f, 0.0f});
    score.Add(synth::SoftBass, {at + 2 * kBeat, kBeat, MidiToHz(chord.bass + 7), 0.4f, 0.0f});
    score.Add(synth::SoftBass, {at + 3 * kBeat, kBeat * 0.9, MidiToHz(chord.bass + 12), 0.35f, 0.0f});
    for (int step = 0; step < 8; ++step) {
      const int tone = chord.tones[static_cast<size_t>(kArpeggio[step])] + 12;
      const float pan = step % 2 ? 0.35f : -0.35f;
      score.Add(synth::Piano, {at + step * kBeat / 2, kBeat * 0.45, MidiToHz(tone), intro ? 0.13f : 0.1f, pan});
    }
    for (int beat = 0; beat < 4; ++beat) {
      const double when = at + beat * kBeat;
      if (beat % 2 == 0) synth::Place(out, kick, when, intro ? 0.3f : 0.4f, 0.0f, true);
      // Snare and shakers share one generator, so adding or removing a hit alters the noise of
      // those after it.
      if (!intro && beat % 2 == 1) synth::Place(out, synth::Snare(rate, random), when, 0.12f, 0.0f, true);
      synth::Place(out, synth::Shaker(rate, random), when, 0.05f, 0.3f, true);
      synth::Place(out, synth::Shaker(rate, random), when + 0.5 * kBeat, 0.09f, 0.3f, true);
    }
  }
  for (const MelodyNote& m : kMelody)
    score.Add(synth::Flute, {m.beat * kBeat, m.beats * kBeat * 0.95, MidiToHz(m.note), 0.3f, -0.1f});
  score.Render(out, true);
  SynthReverb(0.6f, 0.45f).Apply(out, 0.9f, true);
  out.NormalizePeak(0.8f);
  return out;
}

}  // namespace vantor::game
