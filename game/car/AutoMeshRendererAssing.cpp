/*
 * Registers a garage body's renderer and smoke with the player profile on waking, and spins its
 * wheels each frame.
 */
#include "game/car/AutoMeshRendererAssing.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/economy/MasterPlayerManager.h"

namespace vantor::game {
namespace {
constexpr float kWheelDegreesPerSecond = 1080.0f;
}

void AutoMeshRendererAssing::Awake() {
  MasterPlayerManager* profile = MasterPlayerManager::Instance;
  if (!profile) return;
  profile->CurrentCarMeshRenderer = mMeshRenderer;
  profile->currentRightWheelSmoke = mRightWheelSmoke;
  profile->currentLeftWheelSmoke = mLeftWheelSmoke;
  // Repaints only after all three pointers are stored, so the profile already refers to this body.
  profile->RepaintDisplay();
}

void AutoMeshRendererAssing::LateUpdate() {
  // At 60 frames a second this is 18 degrees a frame.
  const float degrees = Time::deltaTime * kWheelDegreesPerSecond;
  for (GameObject* wheel :
       {mRearLeftWheelTransform, mRearRightWheelTransform, mFrontRightWheelTransform, mFrontLeftWheelTransform})
    if (wheel) wheel->transform().Rotate(math::kRight, degrees, Space::Self);
}

}  // namespace vantor::game
