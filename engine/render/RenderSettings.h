/*
 * Holds ambient light and fog as process-wide values, so a change lasts until they are set again
 * or Reset() runs.
 */
#pragma once
// Scene-wide lighting values: ambient light and distance fog.
#include "engine/core/MathUtil.h"

namespace vantor {

struct RenderSettings {
  static inline Color ambientLight{0.42f, 0.45f, 0.52f, 1.0f};
  static inline bool fog = false;
  static inline Color fogColor{0.55f, 0.62f, 0.72f, 1.0f};
  static inline float fogStartDistance = 60.0f;
  static inline float fogEndDistance = 250.0f;

  // Repeats the initialisers above; a new default must be changed in both places.
  static void Reset() {
    ambientLight = {0.42f, 0.45f, 0.52f, 1.0f};
    fog = false;
    fogColor = {0.55f, 0.62f, 0.72f, 1.0f};
    fogStartDistance = 60.0f;
    fogEndDistance = 250.0f;
  }
};

}  // namespace vantor
