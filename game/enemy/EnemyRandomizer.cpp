/*
 * Gives a car its random look once, in Start: a shared body material from one list and a smoke
 * colour from another, each drawn independently.
 */
#include "game/enemy/EnemyRandomizer.h"

#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace vantor::game {

void EnemyRandomizer::Start() {
  SetRandomBodyColor();
  SetRandomSmokeColor();
}

// An empty list leaves the template's own look.
void EnemyRandomizer::SetRandomBodyColor() {
  if (carColors.empty() || !carMeshRenderer) return;
  const int i = Random::Range(0, static_cast<int>(carColors.size()));
  carMeshRenderer->SetSharedMaterial(carColors[static_cast<size_t>(i)]);
}

void EnemyRandomizer::SetRandomSmokeColor() {
  if (smokeColors.empty()) return;
  // A reference, so the full opacity is written into the list entry as well. One draw serves both
  // wheels, which keeps their smoke alike.
  Color& c = smokeColors[static_cast<size_t>(Random::Range(0, static_cast<int>(smokeColors.size())))];
  c.a = 1.0f;
  if (leftWheelSmoke) leftWheelSmoke->main.startColor = c;
  if (rightWheelSmoke) rightWheelSmoke->main.startColor = c;
}

}  // namespace vantor::game
