#pragma once
// Post effects of a volume. A parameter counts only while its override switch is
// on; Override() turns the switch on and sets the value in one step.
#include "engine/core/MathUtil.h"

namespace vantor {

template <class T>
struct VolumeParameter {
  bool overrideState = false;
  T value;
  void Override(const T& v) {
    overrideState = true;
    value = v;
  }
};

struct ColorAdjustments {
  bool active = true;
  VolumeParameter<float> postExposure{false, 0.0f};  // stops: each +1 doubles the light
  VolumeParameter<float> contrast{false, 0.0f};      // -100..100
  VolumeParameter<float> saturation{false, 0.0f};    // -100 (grey)..100
  VolumeParameter<Color> colorFilter{false, Color(1, 1, 1, 1)};
};

struct ChromaticAberration {
  bool active = true;
  VolumeParameter<float> intensity{false, 0.0f};  // 0..1
};

struct Vignette {
  bool active = true;
  VolumeParameter<float> intensity{false, 0.0f};  // 0..1
  VolumeParameter<Color> color{false, Color(0, 0, 0, 1)};
};

struct PostProcessProfile {
  ColorAdjustments colorAdjustments;
  ChromaticAberration chromaticAberration;
  Vignette vignette;
};

// What the renderer applies after blending every volume.
struct PostProcessSettings {
  float postExposure = 0.0f;
  float contrast = 0.0f;
  float saturation = 0.0f;
  Color colorFilter{1, 1, 1, 1};
  float chromaticAberration = 0.0f;
  float vignette = 0.0f;
  Color vignetteColor{0, 0, 0, 1};

  bool neutral() const;
};

}  // namespace vantor
