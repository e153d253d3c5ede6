#include "game/presentation/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace vantor::game {

void SafeArea::Awake() {
  rectTransform = GetComponent<RectTransform>();
  safeArea = Screen::safeArea;
  const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
  if (w <= 0.0f || h <= 0.0f) return;
  minAnchor = {safeArea.x / w, safeArea.y / h};
  maxAnchor = {(safeArea.x + safeArea.width) / w, (safeArea.y + safeArea.height) / h};
  if (rectTransform) rectTransform->SetAnchors(minAnchor, maxAnchor);
}

}  // namespace vantor::game
