#pragma once
// A screen over the others: a pop-up, a side menu, a question, an ad card. Put on
// the root of its subtree. While shown, the subtree draws above everything else on
// its canvas, a dim covers the whole screen behind it, every pointer that misses its
// own buttons stops at the dim, and only its buttons take the keys and the pad. The
// topmost shown one (in drawing order) is the one in charge.
#include <functional>

#include "engine/ui/Graphic.h"

namespace vantor {

class Modal : public Graphic {
 public:
  // Whether the screen is up; none: whenever the object is active. A closing pop-up
  // should say false at once, so the screen behind is live as soon as it is answered.
  std::function<bool()> shown;
  // A tap on the dim (outside the screen's own elements); none: the tap does nothing.
  std::function<void()> onTapOutside;
  // Going back (Escape, a controller's east button) while this screen is in charge and
  // no text field has the keyboard; none: the screen handles going back itself, if at all.
  std::function<void()> onBack;
  float fadeSeconds = 0.2f;  // the dim fades in and out over this, on real time

  Modal();
  bool IsShown() const;
  // 0..1: how far the dim has faded in.
  float presence() const { return presence_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Populate(UiMesh& mesh, const UiDrawContext& context) override;
  bool HitTestLocal(Vec2 local) const override;
  bool HandlesPointer(PointerEventKind kind) const override;
  void OnPointerClick(PointerEventData& data) override;

 private:
  float presence_ = 0.0f;
};

}  // namespace vantor
