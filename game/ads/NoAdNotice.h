#pragma once
// The short "No ad available" line that a caller shows when the ad it asked for
// is not ready, instead of silently doing nothing. It shows on real time, so it
// also reads over a paused pop-up.
#include "engine/core/Component.h"

namespace vantor {
class Image;
class Text;
}  // namespace vantor

namespace vantor::game {

class NoAdNotice : public Component {
 public:
  static inline NoAdNotice* Instance = nullptr;  // the later notice wins

  Image* background = nullptr;  // scene: the pill shown and hidden
  Text* label = nullptr;        // scene: on the pill
  float showSeconds = 1.6f;
  float fadeSeconds = 0.4f;

  void Awake() override;
  void OnDestroy() override;
  void Show();
  bool shown() const;

 private:
  Routine ShowRoutine();
  RoutineHandle routine_;
  float pillAlpha_ = 1.0f;  // the pill's authored opacity
};

}  // namespace vantor::game
