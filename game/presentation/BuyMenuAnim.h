#pragma once
// Slides a side menu in or out; while it is open its backdrop catches the taps
// meant for what lies behind.
#include "engine/core/Component.h"

namespace vantor {
class AudioSource;
class Image;
class RectTransform;
}  // namespace vantor

namespace vantor::game {

class BuyMenuAnim : public Component {
 public:
  RectTransform* targetTransform = nullptr;
  Image* panel = nullptr;
  AudioSource* audioSource = nullptr;

  void Awake() override;

  void Enable(float value);
  void Disable(float value);

 private:
  void Slide(float value);
  Routine AnimRect(float value);
};

}  // namespace vantor::game
