/*
 * Each frame projects the object's position through the main camera and hands the result to the
 * material, so the lens follows the bubble across the screen.
 */
#include "game/car/ShieldMagnifyingObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace vantor::game {

void ShieldMagnifyingObject::Start() {
  if (!_renderer) _renderer = GetComponent<MeshRenderer>();
  drawn_ = !RenderSystem::Of(world()).neverDrawn();
}

void ShieldMagnifyingObject::Update() {
  if (!drawn_ || !_renderer) return;
  Camera* cam = Camera::main();
  if (!cam) return;
  // Pixels are divided by the screen size, so x at 960 on a 1920-wide screen becomes 0.5; z goes
  // through unscaled.
  const Vec3 s = cam->WorldToScreenPoint(transform().position());
  _renderer->material().SetVector("_ObjScreenPos", Vec4(s.x / static_cast<float>(Screen::width),
                                                        s.y / static_cast<float>(Screen::height), s.z, 0.0f));
}

}  // namespace vantor::game
