#pragma once
// The title sequence on the menu camera. Placeholder until the full intro is
// built: the logo grows in, the tap-to-play label pulses, and a tap closes the
// screen mask, swaps the welcome panel for the garage and opens the mask again.
#include "engine/core/Component.h"

namespace vantor {
class Button;
class GameObject;
class RectTransform;
}  // namespace vantor

namespace vantor::game {

class FirstMenuCamera : public Component {
 public:
  RectTransform* taptoplay = nullptr;
  RectTransform* logo = nullptr;
  float uiDuration = 1.0f;
  Button* tapButton = nullptr;
  bool tapAnim = true;
  GameObject* welPanel = nullptr;
  GameObject* customPanel = nullptr;

  void Start() override;
  void TapToPlay(bool value) { tapAnim = value; }

 private:
  Routine Intro();
  Routine Grow(RectTransform* rect);
  void Finish();
};

}  // namespace vantor::game
