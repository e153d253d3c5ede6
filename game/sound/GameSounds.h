#pragma once
// The game's sound set, synthesised at start-up from engine/audio's blocks:
//
//   engine_<i>_<layer>   seven loops per engine (high_on, high_off, medium_on,
//                        medium_off, low_on, low_off, idle), i < EngineSoundCount()
//   boost, drift         loops
//   shot_0 .. shot_4     light gun, machine gun, cannon, blaster, rocket
//   hit_0 .. hit_2       metal clank, dull thud, ricochet
//   explosion
//   pickup_health, pickup_shield, pickup_attack_range, pickup_attack_damage, pickup_attack_speed
//   level_up, click, buy, spin, win, lose
//   menu_theme, battle_theme   stereo loops of more than 30 s
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundBank.h"
#include "game/sound/SynthEngineLoop.h"

namespace vantor {
class AudioClip;
}

namespace vantor::game {

// Longest first, so the music starts at once and the short sounds fill the other cores.
std::vector<SoundRecipe> GameSoundRecipes();
// Kept for the whole process; each clip is synthesised when first needed, or
// beforehand in the background once SynthesizeGameSounds has been called.
const SoundBank& GameSounds();
// Starts making every clip on worker threads; for a run that will be heard.
void SynthesizeGameSounds();
// The clip of that name; throws std::out_of_range naming it when there is none.
std::shared_ptr<AudioClip> GameSound(std::string_view name);

int EngineSoundCount();
std::string EngineClipName(int engine, SynthEngineLayer layer);

}  // namespace vantor::game
