#pragma once
// Conversions between screen pixels and interface rectangles. A null camera
// means a screen-space canvas, whose world space is screen pixels.
#include "engine/core/MathUtil.h"
#include "engine/render/Ray.h"

namespace vantor {

class Camera;
class RectTransform;

class RectTransformUtility {
 public:
  static Vec2 WorldToScreenPoint(const Camera* camera, const Vec3& world);
  // The line through a screen point: along +Z without a camera, the camera's ray with one.
  static Ray ScreenRay(const Camera* camera, Vec2 screen);
  // Where the screen point meets the rectangle's plane, in its own space; false when
  // the plane is seen edge-on.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, const Camera* camera,
                                                 Vec2& local);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen, const Camera* camera);
  // The same for any element-to-world matrix.
  static bool ScreenToLocal(const Mat4& elementToWorld, const Ray& ray, Vec2& local);
};

}  // namespace vantor
