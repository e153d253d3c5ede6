#pragma once
// Scales an overlay canvas so that its units are those of a reference
// resolution: blending the width and height ratios in log space, or expanding
// so that the whole reference rectangle fits on every screen shape.
#include "engine/ui/UiComponent.h"

namespace vantor {

enum class ScreenMatchMode {
  MatchWidthOrHeight,  // blend of the two ratios by matchWidthOrHeight
  Expand,              // the smaller ratio: the canvas is at least the reference in both directions
};

class CanvasScaler : public UiComponent {
 public:
  Vec2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.5f;  // 0: match width, 1: match height
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  // A screen taller than wide measures against the reference turned upright
  // (1080x1920 for 1920x1080), so a phone held upright is not laid out as a
  // sliver of a landscape screen.
  bool followOrientation = false;

  float ScaleFactorFor(Vec2 screenSize) const;
  // The reference for a screen of this shape.
  Vec2 ReferenceFor(Vec2 screenSize) const;
};

}  // namespace vantor
