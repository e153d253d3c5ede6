/*
 * Moves the content's anchored position up and down, with measurements taken in the viewport's
 * space. A drag places the content relative to where the drag began and tracks a velocity; after
 * release LateUpdate lets that velocity fade while it moves the content. Clamp follows both kinds
 * of movement and ends the glide when it has to correct the position.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"

namespace vantor {

bool ScrollRect::HandlesPointer(PointerEventKind kind) const {
  return kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag || kind == PointerEventKind::EndDrag;
}

RectTransform* ScrollRect::view() const {
  if (RectTransform* v = viewport.get()) return v;
  return rectTransform();
}

// The content's vertical extent and the viewport's, in the viewport's space.
bool ScrollRect::ContentBounds(Bounds& b) const {
  RectTransform* c = content.get();
  RectTransform* v = view();
  if (!c || !v) return false;
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  b.contentMin = 1e30f;
  b.contentMax = -1e30f;
  // Takes the extremes of all four corners, so a rotated or flipped content still gives a proper
  // range.
  for (const Vec3& corner : corners) {
    float y = v->transform().InverseTransformPoint(corner).y;
    b.contentMin = std::min(b.contentMin, y);
    b.contentMax = std::max(b.contentMax, y);
  }
  Rect r = v->rect();
  b.viewMin = r.y;
  b.viewMax = r.y + r.height;
  return true;
}

float ScrollRect::verticalNormalizedPosition() const {
  Bounds b;
  if (!ContentBounds(b)) return 0.0f;
  float hidden = (b.contentMax - b.contentMin) - (b.viewMax - b.viewMin);
  if (hidden <= 0.0f) return b.viewMin > b.contentMin ? 1.0f : 0.0f;
  // Content 1000 high in a view of 400 hides 600; with its bottom 300 below the view's, the result
  // is 0.5.
  return std::clamp((b.viewMin - b.contentMin) / hidden, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  Bounds b;
  if (!ContentBounds(b)) return;
  float hidden = std::max(0.0f, (b.contentMax - b.contentMin) - (b.viewMax - b.viewMin));
  // The reverse of the reading above: 1 puts the content's bottom the full hidden height below the
  // view's, so the tops meet.
  float wantedMin = b.viewMin - std::clamp(value, 0.0f, 1.0f) * hidden;
  MoveContent(wantedMin - b.contentMin);
  velocity_ = 0.0f;
}

void ScrollRect::MoveContent(float dy) {
  RectTransform* c = content.get();
  if (!c || dy == 0.0f) return;
  // Viewport units to the content parent's units (they differ only under scaling).
  float scale = c->transform().parent() ? c->transform().parent()->lossyScale().y : 1.0f;
  float viewScale = view()->transform().lossyScale().y;
  // A view scale of 2 and a parent scale of 0.5 turn a move of 10 into 40. A zero scale falls back
  // to 1 to avoid the division.
  float factor = scale != 0.0f ? viewScale / scale : 1.0f;
  c->SetAnchoredPosition(c->anchoredPosition() + Vec2(0.0f, dy * factor));
}

// Keeps the content covering the viewport; short content stays at the top.
void ScrollRect::Clamp() {
  Bounds b;
  if (!ContentBounds(b)) return;
  float height = b.contentMax - b.contentMin, view = b.viewMax - b.viewMin;
  float dy = 0.0f;
  // Long content moves only when it leaves a gap: with a view from 0 to 400 and content from -550
  // to 390, it goes up by 10.
  if (height <= view) dy = b.viewMax - b.contentMax;
  else if (b.contentMax < b.viewMax) dy = b.viewMax - b.contentMax;
  else if (b.contentMin > b.viewMin) dy = b.viewMin - b.contentMin;
  // The tolerance keeps rounding noise from ending a glide.
  if (std::abs(dy) > 1e-4f) {
    MoveContent(dy);
    velocity_ = 0.0f;
  }
}

bool ScrollRect::PointerLocalY(const PointerEventData& e, float& y) const {
  RectTransform* v = view();
  if (!v) return false;
  // Screen-space canvases: world space is screen pixels.
  Vec3 local = v->transform().InverseTransformPoint(Vec3(e.position, v->transform().position().z));
  y = local.y;
  return true;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!vertical || !content) return;
  float y;
  if (!PointerLocalY(e, y)) return;
  dragging_ = true;
  velocity_ = 0.0f;
  // The viewport does not move with the content, so pointer heights taken in its space stay
  // comparable during the drag.
  dragStartPointer_ = lastY_ = y;
  Bounds b;
  dragStartContent_ = ContentBounds(b) ? b.contentMin : 0.0f;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  float y;
  if (!dragging_ || !PointerLocalY(e, y)) return;
  Bounds b;
  if (!ContentBounds(b)) return;
  // Aims at a position counted from the start, so errors do not add up: start -100, pointer up by
  // 30 and bottom now at -90 give a move of 20.
  MoveContent(dragStartContent_ + (y - dragStartPointer_) - b.contentMin);
  float dt = Time::unscaledDeltaTime;
  // Blends in the newest pointer speed, with weight 0.2 at a step of 0.02 s, so one uneven frame
  // does not decide the glide.
  if (dt > 0.0f) velocity_ = math::Lerp(velocity_, (y - lastY_) / dt, std::min(1.0f, dt * 10.0f));
  lastY_ = y;
  Clamp();
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
  // With inertia the velocity is kept here for LateUpdate to use up.
  if (!inertia) velocity_ = 0.0f;
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  float dt = Time::unscaledDeltaTime;
  if (!dragging_ && inertia && std::abs(velocity_) > 1.0f && dt > 0.0f) {
    // The power makes the decay independent of frame rate: at 0.135 per second, half a second
    // keeps about 0.37.
    velocity_ *= std::pow(decelerationRate, dt);
    MoveContent(velocity_ * dt);
  } else if (!dragging_) {
    velocity_ = 0.0f;
  }
  // Runs during drags and at rest too, so a content or viewport that changed size is brought back
  // within its ends.
  Clamp();
}

}  // namespace vantor
