#pragma once
// A view of the world. Cameras draw in ascending depth; each clears its own
// viewport rectangle. Screen points are pixels with the origin bottom-left, y up,
// and z the distance in front of the camera along its forward axis.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Screen.h"
#include "engine/render/Ray.h"

namespace vantor {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
 public:
  // The camera game code means by "the camera": among enabled cameras, those
  // tagged "MainCamera" first, then the lowest depth, then the one enabled first.
  static Camera* main();

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in world units
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  float depth = 0.0f;
  Rect rect{0, 0, 1, 1};  // viewport as fractions of the screen
  uint32_t cullingMask = 0xffffffffu;
  bool postProcessing = true;
  // Drawn after the interface, into its viewport only: a 3D picture on a full-screen card.
  bool overInterface = false;
  // Draws only inside the ellipse inscribed in the viewport (a round minimap, a scope).
  bool roundViewport = false;

  Rect pixelRect() const;
  float aspect() const;

  // OpenGL conventions: the left-handed world is mirrored into GL's right-handed eye space.
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;
  // Left-handed camera space: +X right, +Y up, +Z forward.
  Mat4 worldToCameraMatrix() const;

  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;  // screen.z: distance in front of the camera
  Vec3 WorldToViewportPoint(const Vec3& world) const;  // x, y as fractions of the viewport
  Ray ScreenPointToRay(const Vec3& screen) const;      // starts on the near plane

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec2 ScreenToNdc(const Vec3& screen) const;
};

}  // namespace vantor
