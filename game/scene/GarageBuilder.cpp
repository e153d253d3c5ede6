/*
 * Assembles the garage set around one stand point: a single studio mesh, an empty parent for the
 * display car and a separate camera. The studio and the car parent hang under the map object and
 * use coordinates local to the stand, while the camera is a root object placed in world space, so
 * hiding the map leaves it on.
 */
#include "game/scene/GarageBuilder.h"

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace vantor::game {

GarageParts BuildGarage(World& world, const Vec3& stand) {
  GarageParts parts;
  parts.map = world.CreateObject("GarageMap");
  parts.map->transform().SetPosition(stand);

  MeshBuilder studio;
  studio.SetPainted(false);
  const Color floor{0.2f, 0.22f, 0.27f}, tile{0.25f, 0.27f, 0.33f}, wall{0.16f, 0.18f, 0.23f};
  const Color glow{0.2f, 0.85f, 1.0f}, standTop{0.33f, 0.35f, 0.4f};
  studio.Cylinder({0, -0.05f, 0}, 26.0f, 0.1f, 48, floor);
  for (int ring = 1; ring <= 4; ++ring) studio.Cylinder({0, -0.04f + 0.001f * ring, 0}, 6.0f * ring, 0.02f, 48, ring % 2 ? tile : floor);
  studio.Cylinder({0, 0.2f, 0}, 4.2f, 0.4f, 40, standTop);
  studio.Cylinder({0, 0.41f, 0}, 4.25f, 0.04f, 40, glow);  // lit rim of the turntable
  // Slightly narrower than the glowing disc below, so a thin lit ring stays visible. Its top is at
  // 0.43 + 0.02 / 2 = 0.44, the height at which the display parent stands; change both together.
  studio.Cylinder({0, 0.43f, 0}, 3.9f, 0.02f, 40, {0.27f, 0.29f, 0.34f});
  // A curved backdrop behind the stand, away from the camera.
  for (int i = -7; i <= 7; ++i) {
    // Fifteen panels, 12 degrees apart, cover -84 to 84 degrees on a circle of radius 20.
    // Neighbours stand about 4.2 apart, so their 5.4 width overlaps and leaves no gaps.
    float a = static_cast<float>(i) * 12.0f * math::kDeg2Rad;
    Vec3 at{std::sin(a) * 20.0f, 6.0f, -std::cos(a) * 20.0f};
    studio.Box(at, {5.4f, 12.0f, 0.5f}, wall, {0, -static_cast<float>(i) * 12.0f, 0});
    studio.Box(at + Vec3(0, -5.2f, 0.3f), {5.4f, 0.15f, 0.1f}, glow, {0, -static_cast<float>(i) * 12.0f, 0});
  }
  GameObject* mesh = world.CreateObject("Studio", &parts.map->transform());
  mesh->AddComponent<MeshFilter>(studio.Build("Studio"));
  mesh->AddComponent<MeshRenderer>(Material::Create(ShaderKind::Lit, Color(1, 1, 1), "Studio"));

  parts.displayParent = world.CreateObject("DisplayCarParent", &parts.map->transform());
  parts.displayParent->transform().SetLocalPosition({0, 0.44f, 0});
  parts.displayParent->transform().SetLocalRotation(math::Euler(0, -35, 0));  // front three-quarter view toward the camera

  GameObject* cameraObject = world.CreateObject("MenuCamera");
  cameraObject->transform().SetPosition(stand + Vec3(0, 3.2f, 9.5f));
  cameraObject->transform().LookAt(stand + Vec3(0, 0.9f, 0));
  parts.camera = cameraObject->AddComponent<Camera>();
  parts.camera->fieldOfView = 40.0f;
  parts.camera->backgroundColor = {0.1f, 0.11f, 0.15f, 1.0f};
  cameraObject->AddComponent<AudioListener>();
  return parts;
}

}  // namespace vantor::game
