#pragma once
// Paints a new enemy car with a random body material and a random wheel-smoke
// colour, so cars of one template differ.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace vantor {
class Material;
class MeshRenderer;
class ParticleSystem;
}  // namespace vantor

namespace vantor::game {

class EnemyRandomizer : public Component {
 public:
  MeshRenderer* carMeshRenderer = nullptr;
  std::vector<std::shared_ptr<Material>> carColors;
  std::vector<Color> smokeColors;
  ParticleSystem* leftWheelSmoke = nullptr;
  ParticleSystem* rightWheelSmoke = nullptr;

  void Start() override;
  void SetRandomBodyColor();
  void SetRandomSmokeColor();
};

}  // namespace vantor::game
