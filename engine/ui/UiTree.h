#pragma once
// Walks of an interface tree shared by drawing and hit-testing: the element's
// matrices and the clip rectangle inherited from RectMasks above it.
#include "engine/core/MathUtil.h"

namespace vantor {

class Canvas;
class Transform;

struct UiNodeSpace {
  Mat4 world{1.0f};             // element space to world (screen pixels on screen-space canvases)
  Vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};  // screen pixels: min x, min y, max x, max y
};

class UiTree {
 public:
  // A child's space from its parent's.
  static UiNodeSpace Child(const UiNodeSpace& parent, const Transform& child, bool screenSpace);
  // The space of a root canvas.
  static UiNodeSpace Root(const Canvas& canvas);
  static bool InClip(const Vec4& clip, Vec2 screen) {
    return screen.x >= clip.x && screen.y >= clip.y && screen.x <= clip.z && screen.y <= clip.w;
  }
};

}  // namespace vantor
