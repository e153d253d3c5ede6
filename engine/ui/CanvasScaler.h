#pragma once
// Scales an overlay canvas so that its units are those of a reference
// resolution, blending the width and height ratios in log space.
#include "engine/ui/UiComponent.h"

namespace vantor {

class CanvasScaler : public UiComponent {
 public:
  Vec2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.5f;  // 0: match width, 1: match height

  float ScaleFactorFor(Vec2 screenSize) const;
};

}  // namespace vantor
