#pragma once
// A box of the scene that a camera sees through: lit surfaces inside it are thinned
// out to the box's opacity with a fine screen-space dither. Needs no sorting and works
// on meshes merged from many objects, since it goes by where a surface lies.
#include "engine/core/MathUtil.h"

namespace vantor {

struct FadeVolume {
  Mat4 worldToBox{1.0f};  // the box is the unit cube around the origin in this space
  float opacity = 1.0f;   // 0: unseen, 1: drawn as usual
};

// A camera passes at most this many boxes to the renderer; later ones are ignored.
constexpr int kMaxFadeVolumes = 8;

}  // namespace vantor
