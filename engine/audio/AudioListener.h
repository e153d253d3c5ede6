#pragma once
// The ears of the scene, on the active camera's object. The pause flag and the
// volume are global, as the game expects of its one listener.
#include "engine/core/Component.h"

namespace vantor {

class AudioListener : public Component {
 public:
  // Holds every source's clock and output still, except sources that ignore it.
  static inline bool pause = false;
  static inline float volume = 1.0f;  // 0..1, on top of every mixer group
  static void ResetGlobals() {
    pause = false;
    volume = 1.0f;
  }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace vantor
