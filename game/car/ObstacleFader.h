#pragma once
// Sits on the match camera: each frame it finds the static obstacles (buildings,
// props, walls) on the line from the camera to the player's car and has the camera
// see through them, fading them out and back in. Drawing only: nothing physical changes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"

namespace vantor {
class BoxCollider;
class Camera;
}  // namespace vantor

namespace vantor::game {

class ObstacleFader : public Component {
 public:
  Transform* target = nullptr;  // the player's car
  float fadedOpacity = 0.3f;
  float fadePerSecond = 4.0f;     // opacity change per second, both ways
  float sightRadius = 1.6f;       // the car's size around the line of sight
  float aimHeight = 0.8f;         // above the car's origin

  void Awake() override;
  void LateUpdate() override;
  // Obstacles seen through this frame (opacity below 1).
  int fadedCount() const;

 private:
  struct Obstacle {
    Ref<BoxCollider> box;
    float opacity = 1.0f;
  };
  void CollectObstacles();
  bool Blocks(const BoxCollider& box, const Vec3& from, const Vec3& to) const;
  Camera* camera_ = nullptr;
  std::vector<Obstacle> obstacles_;
  bool collected_ = false;
};

}  // namespace vantor::game
