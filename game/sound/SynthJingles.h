#pragma once
// Short musical cues: pick-up chimes, the level-up, the interface's click, buy,
// spin, win and lose. Mono one-shots that start and end at rest.
#include <string_view>

#include "engine/audio/SynthBuffer.h"

namespace vantor::game {

enum class SynthPickUp { Health, Shield, AttackRange, AttackDamage, AttackSpeed };
inline constexpr SynthPickUp kSynthPickUps[] = {SynthPickUp::Health, SynthPickUp::Shield, SynthPickUp::AttackRange,
                                                SynthPickUp::AttackDamage, SynthPickUp::AttackSpeed};
// "health", "shield", "attack_range", "attack_damage", "attack_speed"
const char* ToString(SynthPickUp kind);

SynthBuffer SynthesizePickUp(SynthPickUp kind);
SynthBuffer SynthesizeLevelUp();
SynthBuffer SynthesizeClick();
SynthBuffer SynthesizeBuy();
// Ratchet ticks of a prize wheel making several turns and easing to a stop
// over about five seconds, then a soft settle.
SynthBuffer SynthesizeSpin();
SynthBuffer SynthesizeWin();
SynthBuffer SynthesizeLose();

}  // namespace vantor::game
