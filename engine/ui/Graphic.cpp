/*
 * Tests a point against the element's rectangle, edges included; without a RectTransform nothing
 * is hit.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace vantor {

bool Graphic::HitTestLocal(Vec2 p) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return false;
  Rect r = rt->rect();
  return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

}  // namespace vantor
