/*
 * Maps screen points into a rectangle's own space by turning the point into a ray, moving that ray
 * into local space and cutting it with the plane z = 0. The hit test then compares the result with
 * rect().
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace vantor {

Vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vec3& world) {
  return camera ? Vec2(camera->WorldToScreenPoint(world)) : Vec2(world);
}

Ray RectTransformUtility::ScreenRay(const Camera* camera, Vec2 screen) {
  if (camera) return camera->ScreenPointToRay(Vec3(screen, 0.0f));
  return Ray{Vec3(screen, 0.0f), Vec3(0.0f, 0.0f, 1.0f)};
}

bool RectTransformUtility::ScreenToLocal(const Mat4& elementToWorld, const Ray& ray, Vec2& local) {
  Mat4 inverse = glm::inverse(elementToWorld);
  Vec4 origin = inverse * Vec4(ray.origin, 1.0f);
  // The zero w leaves translation out, as a direction needs.
  Vec4 direction = inverse * Vec4(ray.direction, 0.0f);
  if (std::abs(direction.z) < 1e-6f) return false;
  // Solves origin.z + t * direction.z = 0: 6 and -2 give t = 3. A negative t is accepted too, so
  // the ray counts as a full line.
  float t = -origin.z / direction.z;
  local = Vec2(origin) + Vec2(direction) * t;
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                              const Camera* camera, Vec2& local) {
  return ScreenToLocal(rect.transform().localToWorldMatrix(), ScreenRay(camera, screen), local);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen, const Camera* camera) {
  Vec2 p;
  if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, p)) return false;
  Rect r = rect.rect();
  // Edges belong to the rectangle on all four sides.
  return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

}  // namespace vantor
