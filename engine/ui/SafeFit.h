#pragma once
// Keeps a screen's content whole on any screen: its rectangle covers the screen
// exactly (so a backdrop on it or stretched in it dims everything), and when
// the content (contentSize, in the parent's units, centred) would not fit in
// the safe area, the rectangle is scaled down about the screen's centre until
// it does. Follows every change of the screen's size, its safe area or the content's size. The element
// is meant to sit on an overlay canvas, directly or under stretched panels.
#include "engine/core/Screen.h"
#include "engine/ui/UiComponent.h"

namespace vantor {

class SafeFit : public UiComponent {
 public:
  Vec2 contentSize{0.0f};
  // Cover the safe area instead of the whole screen: for a full-screen card whose
  // corner buttons must stay clear of a notch (its own backdrop then covers the rest).
  bool fillSafeArea = false;

  void OnEnable() override { Fit(); }
  void Start() override { Fit(); }
  void LateUpdate() override { Fit(); }
  // The scale now applied (1 when the content fits as it is).
  float fitScale() const { return scale_; }

 private:
  void Fit();
  float scale_ = 1.0f;
  int width_ = 0, height_ = 0;
  Rect safe_{};
  Rect parentPixels_{};
  Vec2 fittedContent_{0.0f};
};

}  // namespace vantor
