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
  if (!camera || !rect || Screen::width <= 0 || Screen::height <= 0) return;
  Vec3 corners[4];
  rect->GetWorldCorners(corners);  // screen pixels on an overlay canvas
  const Vec2 size{corners[2].x - corners[0].x, corners[2].y - corners[0].y};
  const Vec2 min = Vec2(corners[0]) + size * inset, extent = size * (1.0f - 2.0f * inset);
  const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
  camera->rect = {min.x / w, min.y / h, extent.x / w, extent.y / h};
}

}  // namespace vantor::game
