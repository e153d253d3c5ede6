#pragma once
// Opens and closes a pop-up: its window grows or shrinks and its backdrop fades,
// on real time so a paused game still sees it. Open or closed is simply the
// current scale and colour; a new call starts from wherever the last one got to.
#include "engine/core/Component.h"

namespace vantor {
class Image;
class RectTransform;
class ScrollRect;
}  // namespace vantor

namespace vantor::game {

class PopUpAnim : public Component {
 public:
  RectTransform* targetTransform = nullptr;
  Image* panel = nullptr;
  ScrollRect* scrollRect = nullptr;

  void Awake() override;

  void Enable();
  void Disable();
  void EnablePrivacy();
  void SetTime0();
  void SetTime1();

 private:
  void Animate(float target, bool keepScrollAtTop);
  Routine AnimPanel(bool open);
};

}  // namespace vantor::game
