#pragma once
// A virtual camera that places the rendering camera: it follows a target from a
// fixed offset with a little damping, aims at it, and lends the live camera its
// lens field of view and a noise shake scaled by the amplitude gain.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace vantor {
class Camera;
}

namespace vantor::game {

struct VirtualCameraLens {
  float fieldOfView = 70.0f;  // vertical, degrees
};

struct VirtualCameraNoise {
  float amplitudeGain = 0.0f;  // 0: still; 1: the full shake below
  float frequencyGain = 1.0f;
  float positionAmplitude = 0.35f;  // world units at gain 1
  float rotationAmplitude = 0.8f;   // degrees at gain 1
  float frequency = 9.0f;           // wobbles per second at frequency gain 1
};

class VirtualFollowCamera : public Component {
 public:
  Transform* follow = nullptr;
  Vec3 followOffset{0.0f, 20.0f, -25.0f};
  float positionDamping = 0.12f;  // seconds to close most of a gap
  Camera* liveCamera = nullptr;
  VirtualCameraLens lens;
  VirtualCameraNoise noise;

  void OnEnable() override;
  void LateUpdate() override;
  // Jumps to the goal without damping (a new match, a new target).
  void Snap();

 private:
  void Place(const Vec3& position);
  Vec3 NoiseOffset(float time, float phase) const;
  Vec3 position_{0.0f};
};

}  // namespace vantor::game
