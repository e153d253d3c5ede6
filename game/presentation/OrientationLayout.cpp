/*
 * Keeps a wide and a tall placement per element and applies one set when the window's shape
 * changes. Add and AddAnchor record entries, and Update hands a new shape to Apply.
 */
#include "game/presentation/OrientationLayout.h"

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace vantor::game {

void OrientationLayout::Add(RectTransform* rect, Placement tall) {
  entries.push_back({rect, {rect->anchorMin(), rect->anchoredPosition(), rect->sizeDelta()}, tall, false});
}

void OrientationLayout::AddAnchor(RectTransform* rect, Vec2 tallAnchor) {
  entries.push_back({rect, {rect->anchorMin(), Vec2(0.0f)}, {tallAnchor, Vec2(0.0f)}, true});
}

void OrientationLayout::Start() { Update(); }

void OrientationLayout::Update() {
  const bool tall = Screen::height > Screen::width;
  // The initial -1 matches neither shape, so the first call places everything; entries added later
  // wait for the next change.
  if (shape_ == static_cast<int>(tall)) return;
  Apply(tall);
}

void OrientationLayout::Apply(bool tall) {
  shape_ = static_cast<int>(tall);
  for (const Entry& e : entries) {
    const Placement& p = tall ? e.tall : e.wide;
    // Read before the anchors change, so a tweened element gets its own position back.
    const Vec2 position = e.anchorOnly ? e.rect->anchoredPosition() : p.position;
    e.rect->SetAnchors(p.anchor, p.anchor);
    if (!e.anchorOnly) e.rect->SetPivot(p.anchor);
    e.rect->SetAnchoredPosition(position);
    if (p.size != Vec2(0.0f)) e.rect->SetSizeDelta(p.size);
  }
  if (camera) camera->fieldOfView = tall ? tallFieldOfView : wideFieldOfView;
  if (onShape) onShape(tall);
}

}  // namespace vantor::game
