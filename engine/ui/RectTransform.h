#pragma once
// An interface rectangle: anchors in the parent's rectangle, a pivot, an
// anchored position and a size delta. It writes its object's local position
// (x, y) so that Transform's world accessors give the rectangle's pivot, in
// screen pixels on an overlay canvas. Local scale and rotation stay on the
// Transform. Moving the Transform directly moves the anchored position with it.
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Screen.h"
#include "engine/ui/UiComponent.h"

namespace vantor {

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public UiComponent {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const;
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);
  // Anchors and pivot at one point with a fixed size: the usual widget set-up.
  void Place(Vec2 anchorAndPivot, Vec2 position, Vec2 size);
  // Stretches over the parent with the given insets (left/bottom, right/top).
  void Stretch(Vec2 insetMin = Vec2(0.0f), Vec2 insetMax = Vec2(0.0f));

  // Corner offsets from the anchors (the stretch form of position and size).
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);

  // The rectangle in this object's own space (origin at the pivot).
  Rect rect() const;
  Vec2 size() const;
  // Bottom-left, top-left, top-right, bottom-right, in world space.
  void GetWorldCorners(Vec3 corners[4]) const;
  // On an overlay canvas: the rectangle as fractions of the screen, shrunk by `inset`
  // of its size on each side (a camera's viewport drawn into it).
  Rect ScreenFraction(float inset = 0.0f) const;
  RectTransform* parentRect() const;

  // Recomputes the position of this rectangle and of everything below it.
  void Relayout();
  // Used by Canvas: a root rectangle whose size and pose the canvas sets.
  void SetDrivenSize(Vec2 size);
  void ClearDriven() { driven_ = false; }
  bool driven() const { return driven_; }
  // One top-down pass with the parent's rectangle already known.
  void LayoutTree(const Rect& parent);

  // The layout is made when something changes, not every frame: here, through the
  // setters above, and by the canvas when its own size changes.
  void Awake() override { Relayout(); }
  // Inactive branches are passed over by the layout until they are shown.
  void OnEnable() override { Relayout(); }
  void OnTransformParentChanged() override { Relayout(); }

 private:
  Rect ParentRectOrEmpty() const;
  Vec2 SizeIn(const Rect& parent) const;
  // Where the anchored position is measured from, in the parent's space.
  Vec2 AnchorReference(const Rect& parent) const;
  void AdoptTransformMoves() const;

  Vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f};
  mutable Vec2 anchoredPosition_{0.0f};
  Vec2 sizeDelta_{100.0f};
  bool driven_ = false;
  Vec2 drivenSize_{0.0f};
  mutable bool written_ = false;
  mutable Vec2 writtenPosition_{0.0f};
  mutable const Transform* writtenParent_ = nullptr;
  mutable const Transform* cachedParent_ = nullptr;
  mutable Ref<RectTransform> cachedParentRect_;
  mutable bool cachedParentHadRect_ = false;
  // The children's rectangles, found once per child rather than every layout.
  struct ChildRect {
    const Transform* transform = nullptr;
    Ref<RectTransform> rect;
  };
  std::vector<ChildRect> childRects_;
};

}  // namespace vantor
