/*
 * Turns a screen size into a canvas scale factor. ScaleFactorFor picks the reference through
 * ReferenceFor, then either takes the smaller ratio or blends both.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace vantor {

Vec2 CanvasScaler::ReferenceFor(Vec2 screenSize) const {
  const bool upright = followOrientation && screenSize.y > screenSize.x;
  return upright ? Vec2(referenceResolution.y, referenceResolution.x) : referenceResolution;
}

float CanvasScaler::ScaleFactorFor(Vec2 screenSize) const {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  // A 1x1 window still gets a positive, finite factor so layout never divides by zero.
  float w = std::max(screenSize.x, 1.0f), h = std::max(screenSize.y, 1.0f);
  const Vec2 reference = ReferenceFor({w, h});
  if (screenMatchMode == ScreenMatchMode::Expand) return std::min(w / reference.x, h / reference.y);
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Averaging logarithms makes doubling and halving cancel out: width ratio 2 and height ratio 0.5
  // at match 0.5 give 2^0 = 1, where a plain average gives 1.25.
  float logWidth = std::log2(w / reference.x);
  float logHeight = std::log2(h / reference.y);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace vantor
