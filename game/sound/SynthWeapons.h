#pragma once
// Gunfire, impacts and the big bang, as one-shots that start and end at rest.
#include "engine/audio/SynthBuffer.h"

namespace vantor::game {

inline constexpr int kSynthShotCount = 5;  // light gun, machine gun, cannon, blaster, rocket
inline constexpr int kSynthHitCount = 3;   // metal clank, dull thud, ricochet

SynthBuffer SynthesizeShot(int kind);
SynthBuffer SynthesizeHit(int kind);
SynthBuffer SynthesizeExplosion();

}  // namespace vantor::game
