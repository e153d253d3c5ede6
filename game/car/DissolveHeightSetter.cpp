/*
 * Writes the object's current world height into its material every frame, unless the render system
 * reports that it never draws.
 */
#include "game/car/DissolveHeightSetter.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace vantor::game {

void DissolveHeightSetter::Start() {
  // A renderer assigned beforehand is kept.
  if (!_rend) _rend = GetComponent<MeshRenderer>();
  drawn_ = !RenderSystem::Of(world()).neverDrawn();
}

void DissolveHeightSetter::Update() {
  if (drawn_ && _rend) _rend->material().SetFloat("_DissolveStartHeight", transform().position().y);
}

}  // namespace vantor::game
