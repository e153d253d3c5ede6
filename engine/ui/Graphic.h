#pragma once
// Something an interface element draws (an image, a label). Graphics are what
// pointers hit: the topmost enabled graphic with raycastTarget under a pointer.
#include "engine/ui/UiComponent.h"
#include "engine/ui/UiMesh.h"

namespace vantor {

class Graphic : public UiComponent {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  // Added to the mesh in element space; nothing for an empty rectangle.
  virtual void Populate(UiMesh& mesh, const UiDrawContext& context) = 0;
  // Whether a point in element space hits this graphic (its rectangle by default).
  virtual bool HitTestLocal(Vec2 local) const;

  // Set by a Button's transition; multiplies the colour without changing it.
  Color tint{1, 1, 1, 1};
  Color drawColor() const { return Multiply(color, tint); }
};

}  // namespace vantor
