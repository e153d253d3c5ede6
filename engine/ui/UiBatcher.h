#pragma once
// Builds the interface geometry of a frame: every canvas in drawing order,
// every element depth first in sibling order, so later siblings draw on top.
#include <vector>

#include "engine/ui/UiMesh.h"
#include "engine/ui/UiTree.h"

namespace vantor {

class Canvas;
class Transform;

class UiBatcher {
 public:
  // Canvases bottom first; the screen size is Screen::width x Screen::height.
  void Build(const std::vector<Canvas*>& canvases, UiMesh& mesh);

 private:
  void Visit(const Transform& t, const UiNodeSpace& space, UiMesh& mesh);
  Mat4 worldToClip_{1.0f};
  float pixelsPerUnit_ = 1.0f;
  bool screenSpace_ = true;
};

}  // namespace vantor
