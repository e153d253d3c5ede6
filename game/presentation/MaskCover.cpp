#include "game/presentation/MaskCover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace vantor::game {

void MaskCover::LateUpdate() {
  RectTransform* coverRect = cover->GetComponent<RectTransform>();
  RectTransform* parent = coverRect->parentRect();
  if (!parent) return;
  const Vec2 screen = parent->size();
  const float diagonal = std::sqrt(screen.x * screen.x + screen.y * screen.y);
  constexpr float kOpenScale = 5.0f;  // the mask's scale when open
  if (authoredSize_ <= 0.0f) authoredSize_ = mask->sizeDelta().x;
  const float maskSize = std::max(authoredSize_, diagonal / kOpenScale * 1.01f);
  if (mask->sizeDelta().x != maskSize) mask->SetSizeDelta(Vec2(maskSize));
  const float hole = mask->size().x * mask->transform().localScale().x;
  const float outer = hole + 2.0f * diagonal;  // always reaches past every corner
  coverRect->SetSizeDelta(Vec2(outer));
  cover->sprite.borderWidth = (outer - hole) / 2.0f;
  const bool open = hole >= diagonal;
  if (cover->enabled() == open) cover->SetEnabled(!open);
  // Only an opening hides it: the loading screen is shown while the mask is still open.
  if (open && !wasOpen_ && hideWhenOpen) hideWhenOpen->SetActive(false);
  wasOpen_ = open;
}

}  // namespace vantor::game
