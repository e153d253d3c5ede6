#include "game/car/AutoMeshRendererAssing.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace vantor::game {
namespace {
constexpr float kWheelDegreesPerSecond = 1080.0f;
}

void AutoMeshRendererAssing::LateUpdate() {
  const float degrees = Time::deltaTime * kWheelDegreesPerSecond;
  for (GameObject* wheel :
       {mRearLeftWheelTransform, mRearRightWheelTransform, mFrontRightWheelTransform, mFrontLeftWheelTransform})
    if (wheel) wheel->transform().Rotate(math::kRight, degrees, Space::Self);
}

}  // namespace vantor::game
