#include "game/presentation/OrientationLayout.h"

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace vantor::game {

void OrientationLayout::Add(RectTransform* rect, Placement tall) {
  entries.push_back({rect, {rect->anchorMin(), rect->anchoredPosition()}, tall});
}

void OrientationLayout::Start() { Update(); }

void OrientationLayout::Update() {
  const bool tall = Screen::height > Screen::width;
  if (shape_ == static_cast<int>(tall)) return;
  Apply(tall);
}

void OrientationLayout::Apply(bool tall) {
  shape_ = static_cast<int>(tall);
  for (const Entry& e : entries) {
    const Placement& p = tall ? e.tall : e.wide;
    e.rect->SetAnchors(p.anchor, p.anchor);
    e.rect->SetPivot(p.anchor);
    e.rect->SetAnchoredPosition(p.position);
  }
  if (camera) camera->fieldOfView = tall ? tallFieldOfView : wideFieldOfView;
}

}  // namespace vantor::game
