#pragma once
// The sound-effects and music switches: each pair shows the control that flips
// the current state, registered with the sound manager, which shows one of each.
#include "engine/core/MathUtil.h"

namespace vantor {
class Transform;
class World;
}  // namespace vantor

namespace vantor::game {

class MasterSoundManager;

// Effects at `effects`, music at `music`, both anchored at the parent's top right.
void AddSoundSwitches(World& world, Transform& parent, MasterSoundManager& sound, Vec2 effects, Vec2 music);

}  // namespace vantor::game
