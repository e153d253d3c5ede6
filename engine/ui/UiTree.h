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
  // The space of an element somewhere below a root canvas.
  static UiNodeSpace SpaceOf(const Canvas& root, const Transform& element);
  // The root canvas an element is drawn with; none off any canvas.
  static Canvas* RootCanvasOf(const Transform& element);
  // A screen over the others that is up now (engine/ui/Modal.h).
  static bool IsShownModal(const Transform& element);
  static bool InClip(const Vec4& clip, Vec2 screen) {
    return screen.x >= clip.x && screen.y >= clip.y && screen.x <= clip.z && screen.y <= clip.w;
  }
};

}  // namespace vantor
