#pragma once
// Click sound and press feedback of a button: it shrinks a little while held
// and springs back on release, keeping a mirrored button mirrored.
#include "engine/core/MathUtil.h"
#include "engine/ui/UiComponent.h"

namespace vantor {
class AudioSource;
class Button;
class RectTransform;
}  // namespace vantor

namespace vantor::game {

class ButtonSound : public UiComponent {
 public:
  Button* m_button = nullptr;
  RectTransform* m_RectTransform = nullptr;
  AudioSource* buttonSound = nullptr;
  Vec3 down{0.9f, 0.9f, 0.9f};
  Vec3 up{1.0f, 1.0f, 1.0f};
  bool anim = true;

  void Start() override;
  bool HandlesPointer(PointerEventKind kind) const override;
  void OnPointerClick(PointerEventData&) override;
  void OnPointerDown(PointerEventData&) override;
  void OnPointerUp(PointerEventData&) override;

 private:
  bool Interactable() const;
  void ScaleTo(const Vec3& target);
};

}  // namespace vantor::game
