#pragma once
// The two music themes, stereo loops of whole bars: notes that ring past the
// last bar sound again over the first, and the room's tail wraps with them.
#include "engine/audio/SynthBuffer.h"

namespace vantor::game {

// Calm and warm, for the title screen and the garage: 12 bars at 80 beats a minute (36 s).
SynthBuffer SynthesizeMenuTheme();
// Driving, for the match: 20 bars at 140 beats a minute (about 34 s).
SynthBuffer SynthesizeBattleTheme();

}  // namespace vantor::game
