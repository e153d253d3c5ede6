#pragma once
// Low-poly car bodies built in code, one silhouette per body style, so every car
// of the catalogue reads differently at a glance. The car faces +Z, stands on y = 0.
#include <memory>

#include "game/economy/CarCatalogue.h"

namespace vantor {
class GameObject;
class Material;
class Mesh;
class World;
}  // namespace vantor

namespace vantor::game {

struct CarMeshes {
  std::shared_ptr<Mesh> body;    // painted shell plus fixed details (glass, lights, trim)
  std::shared_ptr<Mesh> wheel;   // one wheel, axle along X
  float wheelRadius = 0.4f;
  Vec3 frontWheel{0.0f};         // front right wheel centre; the others mirror it
  Vec3 rearWheel{0.0f};
};

CarMeshes BuildCarMeshes(const CarBodyLook& look);

// A car object tree: "Body" (painted with `paint`), the steering pivots
// "FrontLeftPivot"/"FrontRightPivot" each holding a "Wheel", the rear wheels
// "RearLeftWheel"/"RearRightWheel", and "LeftSmokePoint"/"RightSmokePoint" behind them.
GameObject* BuildCarObject(World& world, const std::string& name, const CarMeshes& meshes,
                           const std::shared_ptr<Material>& paint);

}  // namespace vantor::game
