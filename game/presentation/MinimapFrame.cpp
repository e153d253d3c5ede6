/*
 * Ties a camera's active state and viewport to this component: enabling or disabling it switches
 * the camera's object, and each LateUpdate rewrites the viewport from the component's own
 * rectangle.
 */
#include "game/presentation/MinimapFrame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace vantor::game {

void MinimapFrame::OnEnable() {
  if (Camera* camera = minimapCamera.get()) camera->gameObject().SetActive(true);
}

void MinimapFrame::OnDisable() {
  if (Camera* camera = minimapCamera.get()) camera->gameObject().SetActive(false);
}

void MinimapFrame::LateUpdate() {
  Camera* camera = minimapCamera.get();
  auto* rect = GetComponent<RectTransform>();
  // A screen without a size leaves the last viewport standing.
  if (!camera || !rect || Screen::width <= 0 || Screen::height <= 0) return;
  camera->rect = rect->ScreenFraction(inset);
}

}  // namespace vantor::game
