#pragma once
// The enemy car templates of the three tiers and the explosion left where one dies.
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Prefab.h"
#include "game/scene/EnemyContent.h"
#include "game/scene/GameAudio.h"

namespace vantor::game {

// A template of one enemy car: driving AI, entity and turret on a kinematic body
// tagged "Enemy", driving the given routes of the arena, with its bar, shield,
// guns and random paint. Its explosion sound is the destroyed effect's, which
// outlives the shrinking car.
Prefab EnemyCarPrefab(const EnemyTemplate& look, const std::vector<std::vector<Vec3>>& arenaRoutes,
                      const GameAudioGroups& audio);

// A burst of sparks with the explosion sound; it removes itself once played.
Prefab EnemyDestroyedEffectPrefab(const GameAudioGroups& audio);

}  // namespace vantor::game
