#pragma once
// Slides a side menu in or out; while it is open its backdrop catches the taps
// meant for what lies behind. A place right of 0 (out, beside the screen) counts from
// the screen's edge rather than the safe area's, and a menu resting there follows
// the edge when the screen changes: it never peeks out beside a notch.
#include <optional>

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
  void Update() override;
  void OnDisable() override;

  void Enable(float value);
  void Disable(float value);

 private:
  void Slide(float value);
  Routine AnimRect(float value);
  // Where the menu's x goes for a place: right of 0 it adds how far the parent's edge
  // stands in from the screen's (in the parent's units).
  float Placed(float value) const;

  std::optional<float> resting_;  // the place asked for last (none yet: where it was made)
  bool sliding_ = false;
};

}  // namespace vantor::game
