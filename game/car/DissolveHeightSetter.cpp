#include "game/car/DissolveHeightSetter.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace vantor::game {

void DissolveHeightSetter::Start() {
  if (!_rend) _rend = GetComponent<MeshRenderer>();
}

void DissolveHeightSetter::Update() {
  if (_rend) _rend->material().SetFloat("_DissolveStartHeight", transform().position().y);
}

}  // namespace vantor::game
