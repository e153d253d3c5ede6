/*
 * Picks the main camera and converts points between world, camera, viewport and screen space.
 * Matrices and rectangles are computed afresh on each call from the transform, the public fields
 * and the screen size. Camera space has +Z forward while the projection expects OpenGL's -Z, so z
 * is negated between the two. OnEnable and OnDisable keep the camera in the RenderSystem list that
 * main() searches.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace vantor {

Camera* Camera::main() {
  World* world = World::Current();
  RenderSystem* system = world ? world->GetSystem<RenderSystem>() : nullptr;
  if (!system) return nullptr;
  Camera* best = nullptr;
  auto better = [](Camera* a, Camera* b) {
    bool aMain = a->gameObject().CompareTag("MainCamera"), bMain = b->gameObject().CompareTag("MainCamera");
    if (aMain != bMain) return aMain;
    return a->depth < b->depth;
  };
  // Only a strictly better camera replaces the best so far, so a tie keeps the one listed first.
  for (Camera* c : system->cameras())
    if (!best || better(c, best)) best = c;
  return best;
}

Rect Camera::pixelRect() const {
  auto w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Mat4 Camera::worldToCameraMatrix() const {
  // Scale is left out, so a scaled object does not distort the view.
  Mat4 cameraToWorld = glm::translate(Mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(cameraToWorld);
}

Mat4 Camera::viewMatrix() const { return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * worldToCameraMatrix(); }

Mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * aspect();
    return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspective(fieldOfView * math::kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  Vec3 c = Vec3(worldToCameraMatrix() * Vec4(world, 1.0f));
  Vec4 clip = projectionMatrix() * Vec4(c.x, c.y, -c.z, 1.0f);
  // In perspective w equals the distance in front, so it is negative behind the camera; the
  // returned z shows that case.
  float w = orthographic ? 1.0f : clip.w;
  if (w == 0.0f) w = 1e-6f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, c.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  Vec3 v = WorldToViewportPoint(world);
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec2 Camera::ScreenToNdc(const Vec3& screen) const {
  Rect r = pixelRect();
  return {(screen.x - r.x) / r.width * 2.0f - 1.0f, (screen.y - r.y) / r.height * 2.0f - 1.0f};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  Vec2 ndc = ScreenToNdc(screen);
  // Half the view's height at that distance: with a 60 degree field of view and z = 10 it is about
  // 5.77.
  float halfH = orthographic ? orthographicSize : screen.z * std::tan(fieldOfView * math::kDeg2Rad * 0.5f);
  Vec3 c{ndc.x * halfH * aspect(), ndc.y * halfH, screen.z};
  return transform().position() + transform().rotation() * c;
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const {
  Vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  // Orthographic rays run parallel; perspective rays lead from the eye through the near-plane
  // point.
  Vec3 direction = orthographic ? transform().forward()
                                : math::Normalize(nearPoint - transform().position());
  return {nearPoint, direction};
}

void Camera::OnEnable() { RenderSystem::Of(world()).Register(this); }
void Camera::OnDisable() { RenderSystem::Of(world()).Unregister(this); }

}  // namespace vantor
