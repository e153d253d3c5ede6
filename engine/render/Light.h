#pragma once
// The sun: a directional light shining along its object's forward axis.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace vantor {

enum class LightShadows { None, Hard, Soft };

class Light : public Component {
 public:
  // The first enabled light, or null.
  static Light* sun();

  Color color{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 1.0f;
  LightShadows shadows = LightShadows::Soft;
  float shadowStrength = 0.8f;  // 0: no darkening, 1: only ambient in the shadow
  float shadowDistance = 90.0f; // shadows are drawn this far from the camera
  float shadowBias = 0.0015f;

  Vec3 direction() const;  // the way the light travels

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace vantor
