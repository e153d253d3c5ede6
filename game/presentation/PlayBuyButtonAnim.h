#pragma once
// Swaps the garage's play button for its buy button and back: the button going
// away drops out first, then the other one rises into place.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "game/presentation/Tween.h"

namespace vantor {
class RectTransform;
}

namespace vantor::game {

class PlayBuyButtonAnim : public Component {
 public:
  static constexpr Vec2 kShownPosition{10.0f, 32.0f};
  static constexpr Vec2 kHiddenPosition{10.0f, -196.0f};

  RectTransform* playButton = nullptr;
  RectTransform* buyButton = nullptr;
  bool isPlay = true;

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

  void OpenPlayButton();
  void OpenBuyButon();

 private:
  Routine Swap(RectTransform* leaving, RectTransform* arriving, Easing ease);
  // Where the hidden button rests: below the edge, and below a safe area's bottom
  // inset too, which the buttons' panel leaves out but the screen still shows.
  Vec2 HiddenPosition() const;
  bool swapping_ = false;
};

}  // namespace vantor::game
