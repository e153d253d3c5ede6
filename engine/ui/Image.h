#pragma once
// A procedural sprite in an element's rectangle, tinted by its colour, with an
// optional fill (bars, gauges, radial timers).
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace vantor {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  Sprite sprite;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.0f;  // 0..1
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;

  void Populate(UiMesh& mesh, const UiDrawContext& context) override;
};

}  // namespace vantor
