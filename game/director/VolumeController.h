#pragma once
// The screen mood: a short colour-fringe flash on a hit, a dark drained picture
// after damage that fades back in a second, grey at death, and the normal look.
#include <memory>

#include "engine/core/Component.h"

namespace vantor {
struct ChromaticAberration;
struct ColorAdjustments;
struct PostProcessProfile;
}  // namespace vantor

namespace vantor::game {

class VolumeController : public Component {
 public:
  static inline VolumeController* instance = nullptr;

  std::shared_ptr<PostProcessProfile> profile;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Shake(float intensity, float time);
  void HealtEffect(float value);
  void DieEffect();
  void NormalEffect();

 private:
  Routine ToNormal(float duration);
  void SetMood(float postExposure, float saturation);

  ColorAdjustments* colorAdjustments = nullptr;
  ChromaticAberration* myChromaticAberration = nullptr;
  float shakeTimer = 0.0f;
};

}  // namespace vantor::game
