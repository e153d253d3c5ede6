#pragma once
// Opens and closes a pop-up: its window grows or shrinks and its backdrop fades,
// on real time so a paused game still sees it. Open or closed is simply the
// current scale and colour; a new call starts from wherever the last one got to.
// Every pop-up is a screen over the others (engine/ui/Modal.h) while its window is
// up and not closing: it dims what lies behind it and takes every tap and key.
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
  // The window is up (or growing) and has not been asked to close.
  bool isShown() const;

 private:
  void Animate(float target, bool keepScrollAtTop);
  Routine AnimPanel(bool open);
  bool closing_ = false;
};

}  // namespace vantor::game
