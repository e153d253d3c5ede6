#pragma once
// The garage's studio: a turntable stand under the display car, a floor and a
// backdrop, and the garage camera facing them.
#include "engine/core/MathUtil.h"

namespace vantor {
class Camera;
class GameObject;
class World;
}  // namespace vantor

namespace vantor::game {

struct GarageParts {
  GameObject* map = nullptr;            // the studio (shown with the garage)
  GameObject* displayParent = nullptr;  // display bodies are created under it
  Camera* camera = nullptr;
};

GarageParts BuildGarage(World& world, const Vec3& standPosition);

}  // namespace vantor::game
