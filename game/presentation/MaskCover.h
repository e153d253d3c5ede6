#pragma once
// Draws the screen cover around the transition mask: the mask's size and scale
// are the hole through which the game shows, so a mask at scale 0 covers the
// whole screen and one at scale 5 leaves it clear. Hides the loading screen once
// the hole has opened past the screen's corners. The mask grows beyond its
// authored size where a screen's diagonal needs it (an ultra-wide or a tall
// phone's canvas), so scale 5 always clears every corner.
#include "engine/core/Component.h"

namespace vantor {
class GameObject;
class Image;
class RectTransform;
}  // namespace vantor

namespace vantor::game {

class MaskCover : public Component {
 public:
  RectTransform* mask = nullptr;
  Image* cover = nullptr;             // a ring image centred on the mask
  GameObject* hideWhenOpen = nullptr;

  void LateUpdate() override;

 private:
  bool wasOpen_ = true;
  float authoredSize_ = 0.0f;
};

}  // namespace vantor::game
