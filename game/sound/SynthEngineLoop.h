#pragma once
// Car engine recordings made in code: a train of exhaust pulses through the
// pipe's resonances, with combustion noise, whine and coasting pops. Every
// loop lasts exactly one second and holds a whole number of engine cycles, so
// it repeats without a seam.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/SynthBuffer.h"

namespace vantor::game {

enum class SynthEngineLayer { HighOn, HighOff, MediumOn, MediumOff, LowOn, LowOff, Idle };
inline constexpr SynthEngineLayer kSynthEngineLayers[] = {
    SynthEngineLayer::HighOn, SynthEngineLayer::HighOff, SynthEngineLayer::MediumOn, SynthEngineLayer::MediumOff,
    SynthEngineLayer::LowOn,  SynthEngineLayer::LowOff,  SynthEngineLayer::Idle};

// "high_on", "medium_off", "idle", ...
const char* ToString(SynthEngineLayer layer);

struct SynthEngineCharacter {
  int cylinders;      // firings per engine cycle (two crank turns)
  float lope;         // how unevenly the cylinders fire, as a fraction of one interval
  int idleHz, lowHz, mediumHz, highHz;  // engine cycles per second in each recording
  float bodyHz;       // main exhaust resonance
  float brightness;   // 0 muffled .. 1 raspy
  float roughness;    // combustion noise, 0..1
  float whine;        // supercharger whine, 0..1
  int whineRatio;     // whine frequency over the cycle rate
  float crackle;      // pops from the exhaust while coasting, 0..1
};

// The stock engines: a buzzy four, a lumpy eight, a supercharged six.
const std::vector<SynthEngineCharacter>& SynthStockEngines();

SynthBuffer SynthesizeEngineLoop(const SynthEngineCharacter& engine, SynthEngineLayer layer, uint64_t seed);

}  // namespace vantor::game
