#pragma once
// Fits its own interface rectangle into the screen's safe area (clear of notches
// and rounded corners), and again whenever the screen's size or safe area changes.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Screen.h"

namespace vantor {
class RectTransform;
}

namespace vantor::game {

class SafeArea : public Component {
 public:
  RectTransform* rectTransform = nullptr;
  Rect safeArea;
  Vec2 minAnchor{0.0f}, maxAnchor{1.0f};

  void Awake() override;
  void Update() override;

 private:
  void Apply();
  int appliedWidth_ = 0, appliedHeight_ = 0;
};

}  // namespace vantor::game
