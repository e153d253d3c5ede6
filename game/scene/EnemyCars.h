#pragma once
// The enemy car templates of the three tiers and the explosion left where one dies.
#include <memory>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Prefab.h"
#include "game/scene/EnemyContent.h"

namespace vantor {
class AudioMixerGroup;
}

namespace vantor::game {

// A template of one enemy car: driving AI, entity and turret on a kinematic body
// tagged "Enemy", driving the given routes of the arena. Its explosion sound is
// the destroyed effect's, which outlives the shrinking car.
Prefab EnemyCarPrefab(const EnemyTemplate& look, const std::vector<std::vector<Vec3>>& arenaRoutes);

// A burst of sparks with the explosion sound; it removes itself once played.
Prefab EnemyDestroyedEffectPrefab(std::shared_ptr<AudioMixerGroup> sounds);

}  // namespace vantor::game
