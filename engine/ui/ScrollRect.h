#pragma once
// A vertical scroll view: dragging moves the content inside the viewport,
// held within its ends, with a short glide after release. Put a RectMask on
// the viewport to clip the content to it.
#include "engine/ui/RectTransform.h"

namespace vantor {

class ScrollRect : public UiComponent {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // own rectangle when unset
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second

  // 1 at the top of the content, 0 at its bottom.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  float velocity() const { return velocity_; }
  void StopMovement() { velocity_ = 0.0f; }

  bool HandlesPointer(PointerEventKind kind) const override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;

 private:
  struct Bounds {
    float contentMin, contentMax, viewMin, viewMax;
  };
  RectTransform* view() const;
  bool ContentBounds(Bounds& b) const;
  bool PointerLocalY(const PointerEventData& e, float& y) const;
  void MoveContent(float dy);
  void Clamp();

  bool dragging_ = false;
  float dragStartPointer_ = 0.0f, dragStartContent_ = 0.0f;
  float velocity_ = 0.0f, lastY_ = 0.0f;
};

}  // namespace vantor
