#pragma once
// The instruments the jingles and the music are played on. An instrument
// renders one note alone (full level, centred) and is a pure function of the
// note's pitch and length, so a score can render a repeated note once.
// Place and Play put the samples into a buffer; with wrap set, a tail that
// runs past the end of a looping buffer sounds again at its start.
#include <span>
#include <vector>

#include "engine/audio/SynthBuffer.h"
#include "engine/audio/SynthRandom.h"

namespace vantor::synth {

struct Note {
  double start = 0.0;   // seconds
  double length = 0.0;  // seconds held; most instruments ring on a little after
  float frequency = 440.0f;
  float gain = 1.0f;
  float pan = 0.0f;     // -1 left .. 1 right
};

using Instrument = std::vector<float> (*)(const Note& note, float rate);

float MidiToHz(float note);
// Attack, decay to a sustain level, release after the note's length; t in seconds.
float Adsr(float t, float length, float attack, float decay, float sustain, float release);

void Place(SynthBuffer& out, std::span<const float> samples, double start, float gain, float pan, bool wrap = false);
void Play(SynthBuffer& out, Instrument instrument, const Note& note, bool wrap = false);

std::vector<float> Bell(const Note& note, float rate);      // struck, bright partials, rings out
std::vector<float> Piano(const Note& note, float rate);     // soft electric piano
std::vector<float> Pluck(const Note& note, float rate);     // short saw, filter closing fast
std::vector<float> Pad(const Note& note, float rate);       // two detuned saws, slow swell
std::vector<float> Bass(const Note& note, float rate);      // saw and sub, filter snap
std::vector<float> SoftBass(const Note& note, float rate);  // round sine and triangle
std::vector<float> Lead(const Note& note, float rate);      // square and saw with late vibrato
std::vector<float> Flute(const Note& note, float rate);     // breathy sine lead
std::vector<float> Brass(const Note& note, float rate);     // saw stack, filter swell

std::vector<float> Kick(float rate);
std::vector<float> Snare(float rate, SynthRandom& random);
std::vector<float> Hat(float rate, SynthRandom& random, bool open);
std::vector<float> Shaker(float rate, SynthRandom& random);

}  // namespace vantor::synth
