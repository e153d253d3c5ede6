#pragma once
// The crown ornament over the leading car: it bobs on a curve, spins a degree a
// frame about its own forward axis and glows between two colours.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace vantor {
class MeshRenderer;
}

namespace vantor::game {

class CrownAnim : public Component {
 public:
  static inline CrownAnim* instance = nullptr;

  AnimationCurve upCurve;
  AnimationCurve emissionCurve;
  float Scale = 1.0f;
  Color startColor{0, 0, 0, 1};
  Color endColor{1, 1, 1, 1};
  Vec3 targetOffset{0.0f};

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void SetTarget(Transform& t);

 private:
  Vec3 startPos{0.0f};
  MaterialPropertyBlock propBlock;
  MeshRenderer* renderer = nullptr;
  float t = 0.0f;
};

}  // namespace vantor::game
