/*
 * Turns the screen's safe area into anchor fractions for the RectTransform on the same object.
 * Awake applies it once, and Update calls Apply again when the screen differs from the values
 * Apply last recorded.
 */
#include "game/presentation/SafeArea.h"

#include "engine/app/Automation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace vantor::game {

void SafeArea::Awake() {
  const auto pair = [](Vec2 v) { return Automation::FormatFloat(v.x) + " " + Automation::FormatFloat(v.y); };
  Automation::RegisterField("SafeArea", "minAnchor", this, [this, pair] { return pair(minAnchor); });
  Automation::RegisterField("SafeArea", "maxAnchor", this, [this, pair] { return pair(maxAnchor); });
  rectTransform = GetComponent<RectTransform>();
  Apply();
}

void SafeArea::Update() {
  if (Screen::safeArea != safeArea || Screen::width != appliedWidth_ || Screen::height != appliedHeight_) Apply();
}

void SafeArea::Apply() {
  safeArea = Screen::safeArea;
  appliedWidth_ = Screen::width;
  appliedHeight_ = Screen::height;
  const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
  // The values are already recorded, so a screen without a size is not tried again until something
  // changes.
  if (w <= 0.0f || h <= 0.0f) return;
  minAnchor = {safeArea.x / w, safeArea.y / h};
  // On a screen 2000 high, a safe area from y 100 with height 1800 gives anchors 0.05 and 0.95.
  maxAnchor = {(safeArea.x + safeArea.width) / w, (safeArea.y + safeArea.height) / h};
  if (rectTransform) rectTransform->SetAnchors(minAnchor, maxAnchor);
}

}  // namespace vantor::game
