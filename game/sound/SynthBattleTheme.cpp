/*
 * Composes the battle music from note tables and renders it into one stereo buffer. Drums are
 * placed straight into the buffer bar by bar, while bass, arpeggio, pads and lead are collected in
 * a score and rendered after the loop. Reverb then covers both, and the peak is set last. The
 * chord table and the lead phrases are separate, so a change to the bar plan has to be made in
 * both.
 */
#include <array>

#include "engine/audio/SynthInstruments.h"
#include "engine/audio/SynthReverb.h"
#include "engine/audio/SynthScore.h"
#include "game/sound/SynthMusic.h"

namespace vantor::game {
namespace {

using synth::MidiToHz;

// At 140 beats a minute a beat lasts about 0.43 s, and 20 bars of four beats come to about 34.3 s.
constexpr double kBeat = 60.0 / 140.0;
constexpr double kStep = kBeat / 4;  // sixteenths
constexpr int kBars = 20;

// Notes are MIDI numbers; the bass is kept apart from the three upper tones.
struct Chord {
  int bass;
  std::array<int, 3> tones;
};

constexpr Chord kAm{33, {57, 60, 64}}, kF{29, {53, 57, 60}}, kG{31, {55, 59, 62}}, kEm{28, {52, 55, 59}},
    kDm{38, {50, 53, 57}}, kE{28, {52, 56, 59}};

// Intro, the riff twice, a darker bridge, and a climb back to the top.
constexpr Chord kChords[kBars] = {kAm, kAm, kF, kG, kAm, kF, kG, kEm, kAm, kF,
                                  kG,  kEm, kDm, kF, kAm, kE, kAm, kF, kG, kE};

// Semitones above the chord's bass, one per sixteenth: 12 is the octave, 7 the fifth.
constexpr int kBassSteps[16] = {0, 0, 12, 0, 0, 12, 0, 0, 0, 0, 12, 0, 0, 12, 0, 7};

// Beats count from the start of the phrase, not of the piece.
struct MelodyNote {
  double beat, beats;
  int note;
};

// Covers beats 0 to 12 only; one of the two endings below fills beats 12 to 16.
constexpr MelodyNote kRiff[] = {
    {0, 0.5, 69}, {0.5, 0.5, 72}, {1, 0.5, 76}, {1.5, 1, 81}, {2.5, 0.5, 79}, {3, 1, 76},
    {4, 0.5, 77}, {4.5, 0.5, 76}, {5, 0.5, 72}, {5.5, 0.5, 69}, {6, 1, 72}, {7, 1, 77},
    {8, 0.75, 79}, {8.75, 0.25, 77}, {9, 0.5, 76}, {9.5, 0.5, 74}, {10, 1, 71}, {11, 1, 74},
};
constexpr MelodyNote kRiffEndFirst[] = {{12, 1.5, 76}, {13.5, 0.5, 71}, {14, 0.5, 76}, {14.5, 0.5, 79}, {15, 1, 83}};
constexpr MelodyNote kRiffEndSecond[] = {{12, 0.5, 76}, {12.5, 0.5, 79}, {13, 1, 83}, {14, 0.5, 81}, {14.5, 0.5, 79}, {15, 1, 76}};
constexpr MelodyNote kBridge[] = {{0, 2, 74}, {2, 2, 77}, {4, 3, 81}, {7, 1, 79}, {8, 2, 76}, {10, 2, 72}, {12, 2, 71}, {14, 2, 68}};
constexpr MelodyNote kClimb[] = {
    {0, 1, 81}, {1, 0.5, 76}, {1.5, 0.5, 81}, {2, 1, 84}, {3, 1, 83}, {4, 1.5, 81}, {5.5, 0.5, 77}, {6, 2, 84},
    {8, 1, 83}, {9, 1, 79}, {10, 1, 86}, {11, 1, 83}, {12, 2, 80}, {14, 1, 76}, {15, 1, 71},
};

// Notes sound for nine tenths of their length, so repeated ones stay apart. With fromBeat 16, a
// note at beat 12 falls on beat 28, which is 12 s into the piece.
template <size_t N>
void AddLead(SynthScore& score, const MelodyNote (&notes)[N], double fromBeat, float gain) {
  for (const MelodyNote& m : notes)
    score.Add(synth::Lead, {(fromBeat + m.beat) * kBeat, m.beats * kBeat * 0.9, MidiToHz(m.note), gain, 0.05f});
}

}  // namespace

SynthBuffer SynthesizeBattleTheme() {
  SynthBuffer out = SynthBuffer::Seconds(2, kBars * 4 * kBeat);
  const float rate = static_cast<float>(out.rate());
  SynthRandom random("battle_theme");
  SynthScore score;
  const std::vector<float> kick = synth::Kick(rate);
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kChords[bar];
    const double at = bar * 4 * kBeat;
    // The first two bars go without pads and snare.
    const bool full = bar >= 2;
    for (int step = 0; step < 16; ++step) {
      const double when = at + step * kStep;
      score.Add(synth::Bass, {when, kStep * 0.7, MidiToHz(chord.bass + kBassSteps[step]), step % 4 == 0 ? 0.55f : 0.42f, 0.0f});
      if (bar >= 12) {  // the bridge and the climb ride on a sixteenth arpeggio
        // Three tones cycle against groups of four steps, so the accent keeps shifting. The second
        // half of the bar is an octave higher: a tone of 50 is played as 62, then as 74.
        const int tone = chord.tones[static_cast<size_t>(step % 3)] + 12 * (1 + step / 8);
        score.Add(synth::Pluck, {when, kStep * 0.6, MidiToHz(tone), 0.09f, step % 2 ? 0.45f : -0.45f});
      }
    }
    if (full)
      for (int tone : chord.tones) score.Add(synth::Pad, {at, 4 * kBeat - 0.05, MidiToHz(tone), 0.09f, 0.0f});
    for (int beat = 0; beat < 4; ++beat) {
      const double when = at + beat * kBeat;
      synth::Place(out, kick, when, 0.85f, 0.0f, true);
      if (full && beat % 2 == 1) synth::Place(out, synth::Snare(rate, random), when, 0.5f, 0.0f, true);
      synth::Place(out, synth::Hat(rate, random, false), when, 0.16f, 0.25f, true);
      synth::Place(out, synth::Hat(rate, random, bar >= 4), when + kBeat / 2, bar >= 4 ? 0.1f : 0.16f, 0.25f, true);
    }
    if (bar == 4 || bar == 12 || bar == 16)  // a crash into each new section
      synth::Place(out, synth::Hat(rate, random, true), at, 0.35f, -0.2f, true);
    // The gain climbs from 0.2 at step 8 to 0.55 at step 15.
    if (bar == kBars - 1)  // a snare roll back to the top
      for (int step = 8; step < 16; ++step)
        synth::Place(out, synth::Snare(rate, random), at + step * kStep, 0.2f + 0.05f * static_cast<float>(step - 8), 0.0f, true);
  }
  // Start beats are bar numbers times four: 16 is bar 4, where the riff enters, and 64 is bar 16,
  // where the climb begins.
  AddLead(score, kRiff, 16, 0.22f);
  AddLead(score, kRiffEndFirst, 16, 0.22f);
  AddLead(score, kRiff, 32, 0.22f);
  AddLead(score, kRiffEndSecond, 32, 0.22f);
  AddLead(score, kBridge, 48, 0.2f);
  AddLead(score, kClimb, 64, 0.22f);
  score.Render(out, true);
  SynthReverb(0.45f, 0.5f).Apply(out, 0.6f, true);
  // Comes after the reverb, which changes the peak.
  out.NormalizePeak(0.8f);
  return out;
}

}  // namespace vantor::game
