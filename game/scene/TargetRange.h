#pragma once
// Test range for scripts and tests until real enemies and the power-up spawner
// exist: places target dummies (still or shooting at the player) and pick-ups
// under the player's car.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace vantor::game {

class TargetDummy;

class TargetRange : public Component {
 public:
  float shooterInterval = 0.4f;

  void Awake() override;

  TargetDummy* PlaceDummy(const Vec3& position, float shootInterval);
  // A pick-up volume of this tag at the player's car, counted like a spawned one.
  GameObject* PlacePickUp(std::string_view tag);
  void ClearDummies();
  int dummyCount() const;

 private:
  void RegisterOperations();
  static Vec3 ReadPoint(const std::string& text);
};

}  // namespace vantor::game
