#pragma once
// The full-screen cover between screens: closing shrinks the mask to nothing,
// opening grows it to five times its size; it also fills the loading bar.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace vantor {
class AudioSource;
class Image;
class RectTransform;
}  // namespace vantor

namespace vantor::game {

class MaskCanvas : public Component {
 public:
  static inline MaskCanvas* Instance = nullptr;

  RectTransform* mask = nullptr;
  AudioSource* open = nullptr;
  AudioSource* close = nullptr;
  Image* lBar = nullptr;
  RoutineHandle openCloseEnum;

  void Start() override;
  void OnDestroy() override;

  void Open(float duration, float delay, std::function<void()> OnComplate);
  void Close(float duration, float delay, std::function<void()> OnComplate);
  void LoadingBarFull(float duration);

 private:
  void Animate(float duration, float delay, Vec3 target, std::function<void()> onComplete);
  Routine AnimLocalScale(RectTransform* rt, float duration, Vec3 target, float delay, std::function<void()> onComplete);
  Routine LoadingBarAnim(float duration);
};

}  // namespace vantor::game
