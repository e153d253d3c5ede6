/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle around the pivot and a
 * local position on the Transform. Sizes are worked out on demand by asking up the parent chain,
 * while positions are written by LayoutTree in one pass downwards. LayoutTree records what it
 * wrote, so a later difference shows that something else moved the Transform. Setters that change
 * part of the state adopt such a move before laying out again; Place and Stretch replace the state
 * and drop the record instead.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace vantor {

RectTransform* UiComponent::rectTransform() const {
  if (!rect_) rect_ = GetComponent<RectTransform>();
  return rect_.get();
}

RectTransform* RectTransform::parentRect() const {
  const Transform* parent = transform().parent();
  // A parent found without a rectangle (a car under its bar) is not searched again.
  if (parent != cachedParent_ || (cachedParentHadRect_ && !cachedParentRect_)) {
    cachedParent_ = parent;
    cachedParentRect_ = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    // Tells a rectangle that was found and has since gone empty, which calls for a new search,
    // from one that was not there.
    cachedParentHadRect_ = cachedParentRect_ != nullptr;
  }
  return cachedParentRect_.get();
}

// With an empty parent the anchors add nothing: the size is the size delta and positions count
// from the parent's origin.
Rect RectTransform::ParentRectOrEmpty() const {
  RectTransform* parent = parentRect();
  return parent ? parent->rect() : Rect{};
}

Vec2 RectTransform::SizeIn(const Rect& parent) const {
  if (driven_) return drivenSize_;
  // A parent 800 wide with anchors 0.25 to 0.75 and a delta of -20 gives 400 - 20 = 380. Where
  // both anchors are equal, the delta is the size itself.
  return Vec2(parent.width, parent.height) * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Vec2 RectTransform::AnchorReference(const Rect& parent) const {
  // The pivot also picks the point between the anchors: with x -400, width 800, anchors 0 to 1 and
  // pivot 0.25, the reference lies at -200.
  Vec2 anchorPoint = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return Vec2(parent.x, parent.y) + Vec2(parent.width, parent.height) * anchorPoint;
}

Rect RectTransform::rect() const {
  // A driven size does not depend on the parent, so the walk up the chain ends here.
  Vec2 s = SizeIn(driven_ ? Rect{} : ParentRectOrEmpty());
  return Rect{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::size() const {
  Rect r = rect();
  return {r.width, r.height};
}

// Someone moved the Transform itself (a tween on the local position, a
// re-parenting that kept the world pose): carry that into the anchored position.
void RectTransform::AdoptTransformMoves() const {
  // Before the first layout there is no written position to compare with, and a driven rectangle
  // gets its pose from elsewhere.
  if (!written_ || driven_) return;
  Vec2 now(transform().localPosition());
  if (transform().parent() != writtenParent_) {
    // Moved to another parent: measure the position from the new parent's anchors.
    writtenParent_ = transform().parent();
    // The last written position was in the old parent's space, so a difference from it would mean
    // nothing here.
    anchoredPosition_ = now - AnchorReference(ParentRectOrEmpty());
    writtenPosition_ = now;
  } else if (now != writtenPosition_) {
    // Only the difference is added: written at 100 and now at 130, an anchored position of 10
    // becomes 40.
    anchoredPosition_ += now - writtenPosition_;
    writtenPosition_ = now;
  }
}

Vec2 RectTransform::anchoredPosition() const {
  AdoptTransformMoves();
  return anchoredPosition_;
}

void RectTransform::LayoutTree(const Rect& parent) {
  Vec2 ownSize = SizeIn(parent);
  if (!driven_) {
    // Must come before the write below, which would otherwise overwrite a move made on the
    // Transform.
    AdoptTransformMoves();
    Vec2 local = AnchorReference(parent) + anchoredPosition_;
    Vec3 current = transform().localPosition();
    // Only x and y belong to the layout; z keeps the value it has on the Transform.
    if (current.x != local.x || current.y != local.y) transform().SetLocalPosition(Vec3(local, current.z));
    written_ = true;
    writtenPosition_ = local;
    writtenParent_ = transform().parent();
  }
  Rect own{-pivot_.x * ownSize.x, -pivot_.y * ownSize.y, ownSize.x, ownSize.y};
  const std::vector<Transform*>& children = transform().children();
  // A changed child count drops the whole cache; a reordered or replaced child is caught by the
  // comparison in the loop.
  if (childRects_.size() != children.size()) childRects_.assign(children.size(), {});
  for (size_t i = 0; i < children.size(); ++i) {
    // What is not shown is laid out when it is shown again (OnEnable).
    if (!children[i]->gameObject().activeInHierarchy()) continue;
    ChildRect& entry = childRects_[i];
    if (entry.transform != children[i] || !entry.rect) {
      entry.transform = children[i];
      entry.rect = children[i]->gameObject().GetComponent<RectTransform>();
    }
    // The pass ends at a child without a rectangle; nothing below that child is reached from here.
    if (RectTransform* rt = entry.rect.get()) rt->LayoutTree(own);
  }
}

void RectTransform::Relayout() { LayoutTree(driven_ ? Rect{} : ParentRectOrEmpty()); }

void RectTransform::SetDrivenSize(Vec2 size) {
  driven_ = true;
  drivenSize_ = size;
}

void RectTransform::SetAnchorMin(Vec2 v) {
  AdoptTransformMoves();
  anchorMin_ = v;
  Relayout();
}
void RectTransform::SetAnchorMax(Vec2 v) {
  AdoptTransformMoves();
  anchorMax_ = v;
  Relayout();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  AdoptTransformMoves();
  anchorMin_ = min;
  anchorMax_ = max;
  Relayout();
}
void RectTransform::SetPivot(Vec2 v) {
  AdoptTransformMoves();
  pivot_ = v;
  Relayout();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
  AdoptTransformMoves();
  anchoredPosition_ = v;
  Relayout();
}
void RectTransform::SetSizeDelta(Vec2 v) {
  AdoptTransformMoves();
  sizeDelta_ = v;
  Relayout();
}

void RectTransform::Place(Vec2 anchorAndPivot, Vec2 position, Vec2 size) {
  // Equal anchors make the size delta the plain size, whatever the parent measures.
  anchorMin_ = anchorMax_ = pivot_ = anchorAndPivot;
  anchoredPosition_ = position;
  sizeDelta_ = size;
  // Without this, LayoutTree would take the old Transform position for an outside move and could
  // add it to the position just set.
  written_ = false;
  Relayout();
}

void RectTransform::Stretch(Vec2 insetMin, Vec2 insetMax) {
  anchorMin_ = Vec2(0.0f);
  anchorMax_ = Vec2(1.0f);
  pivot_ = Vec2(0.5f);
  // Insets of 10 left and 30 right give a delta of -40 and a position of -10: in a parent 800
  // wide, 760 units centred 10 left of the middle.
  sizeDelta_ = -(insetMin + insetMax);
  anchoredPosition_ = (insetMin - insetMax) * 0.5f;
  written_ = false;
  Relayout();
}

// The parent's share of the size cancels out, which leaves the corner's distance from its own
// anchor.
Vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vec2(1.0f) - pivot_); }

void RectTransform::SetOffsetMin(Vec2 v) {
  // Reading the offset also adopts outside moves, so this has to run before the fields change.
  Vec2 change = v - offsetMin();
  sizeDelta_ -= change;
  // Keeps the opposite corner still: a change of 10 with pivot 0.5 takes 10 off the size and moves
  // the pivot by 5.
  anchoredPosition_ += change * (Vec2(1.0f) - pivot_);
  Relayout();
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 change = v - offsetMax();
  sizeDelta_ += change;
  anchoredPosition_ += change * pivot_;
  Relayout();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  int i = axis == RectAxis::Horizontal ? 0 : 1;
  Rect parent = ParentRectOrEmpty();
  float parentSize = i == 0 ? parent.width : parent.height;
  Vec2 delta = sizeDelta_;
  // Solves SizeIn for the delta: parent 800, anchors 0 to 0.5 and a wanted size of 300 give 300 -
  // 400 = -100.
  delta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
  Rect r = rect();
  const Transform& t = transform();
  corners[0] = t.TransformPoint(Vec3(r.x, r.y, 0.0f));
  corners[1] = t.TransformPoint(Vec3(r.x, r.y + r.height, 0.0f));
  corners[2] = t.TransformPoint(Vec3(r.x + r.width, r.y + r.height, 0.0f));
  corners[3] = t.TransformPoint(Vec3(r.x + r.width, r.y, 0.0f));
}

Rect RectTransform::ScreenFraction(float inset) const {
  Vec3 corners[4];
  GetWorldCorners(corners);  // screen pixels on an overlay canvas
  const Vec2 size{corners[2].x - corners[0].x, corners[2].y - corners[0].y};
  // Two opposite corners describe the rectangle only while it is not rotated. An inset of 0.1 on
  // 200 pixels starts 20 further in and leaves 160.
  const Vec2 min = Vec2(corners[0]) + size * inset, extent = size * (1.0f - 2.0f * inset);
  // At least 1, so that a screen without a size does not divide by zero.
  const float w = static_cast<float>(std::max(Screen::width, 1)), h = static_cast<float>(std::max(Screen::height, 1));
  return {min.x / w, min.y / h, extent.x / w, extent.y / h};
}

}  // namespace vantor
