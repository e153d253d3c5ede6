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
  Vec3 gunMount{0.0f};           // on the roof, where the turret sits
};

CarMeshes BuildCarMeshes(const CarBodyLook& look);

// A car object tree: "Body" (painted with `paint`), the steering pivots
// "FrontLeftPivot"/"FrontRightPivot" each holding a "Wheel", the rear wheels
// "RearLeftWheel"/"RearRightWheel", "LeftSmokePoint"/"RightSmokePoint" behind them
// with their smoke emitters, and "GunPivot" on the roof.
GameObject* BuildCarObject(World& world, const std::string& name, const CarMeshes& meshes,
                           const std::shared_ptr<Material>& paint);

// The layer of a car's drawn parts (body, wheels, their smoke, the gun): the minimap
// leaves them out, since its markers stand for the cars. No collider lives on it.
inline constexpr int kCarPartsLayer = 15;

// The body used in a match: the car object with wheel streaks ("LeftStreak",
// "RightStreak") and the component that wires it into the player car.
GameObject* BuildMatchCarBody(World& world, const std::string& name, const CarMeshes& meshes,
                              const std::shared_ptr<Material>& paint, VantorCar& record);
// The body of an enemy car: the car object with a light wheel smoke, drawn simpler afar.
GameObject* BuildEnemyCarBody(World& world, const std::string& name, const CarMeshes& meshes,
                              const std::shared_ptr<Material>& paint);
// The body shown in the garage: the car object with idle smoke and turning wheels.
GameObject* BuildDisplayCarBody(World& world, const std::string& name, const CarMeshes& meshes,
                                const std::shared_ptr<Material>& paint);

}  // namespace vantor::game
