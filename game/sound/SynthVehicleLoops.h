#pragma once
// The car's other loops: the boost's rushing jet and the tyres' screech.
// Every modulation runs a whole number of cycles per loop, so they repeat seamlessly.
#include "engine/audio/SynthBuffer.h"

namespace vantor::game {

SynthBuffer SynthesizeBoostLoop();
SynthBuffer SynthesizeDriftLoop();

}  // namespace vantor::game
