#pragma once
// The crown ornament that floats over the car in first place.
namespace vantor {
class GameObject;
class World;
}  // namespace vantor

namespace vantor::game {

GameObject* BuildCrownOrnament(World& world, GameObject& playerCar);

}  // namespace vantor::game
