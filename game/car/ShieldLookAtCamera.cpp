/*
 * Turns the object each frame to face the main camera; without one it keeps its last rotation.
 */
#include "game/car/ShieldLookAtCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace vantor::game {

void ShieldLookAtCamera::Update() {
  if (Camera* cam = Camera::main()) transform().SetForward(cam->transform().position() - transform().position());
}

}  // namespace vantor::game
